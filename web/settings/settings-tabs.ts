// The settings dialog's tabs, in order, with their labels, pictures and headings.

export const settingsTabs = [
  { id: 'speed', label: 'Speed', picture: 'rabbit.png', heading: 'Speed' },
  { id: 'credits', label: 'Credits', picture: 'coin.svg', heading: 'Credits and stamps' },
  { id: 'shoppers', label: 'Shoppers', picture: 'stat-visitors.png', heading: 'Shoppers on screen' },
  { id: 'notifications', label: 'Notifications', picture: 'back_in_stock.png', heading: 'Notifications' },
  { id: 'sounds', label: 'Sounds', picture: 'enter.png', heading: 'Sounds' },
  { id: 'look', label: 'Look', picture: 'variant_preview.png', heading: 'Look' },
  { id: 'assistant', label: 'Assistant', picture: 'best_sellers.png', heading: 'Assistant' },
  { id: 'updates', label: 'Updates', picture: 'update.png', heading: 'Updates' },
] as const;

export type SettingsTab = (typeof settingsTabs)[number]['id'];

/** The heading shown over a tab. */
export function tabTitle(tab: SettingsTab): string {
  return settingsTabs.find((t) => t.id === tab)?.heading ?? 'Settings';
}
