// The main view's keyboard: what Escape and Cmd or Ctrl with "," do, given what is open.
/** The parts of a key press the handler reads. */
export type KeyPress = Pick<KeyboardEvent, 'key' | 'metaKey' | 'ctrlKey' | 'altKey' | 'shiftKey'>;

/** What is open when a key arrives in the main view. */
export interface OpenPanels {
  notice: boolean;
  welcome: boolean;
  settings: boolean;
  floorMenu: boolean;
  storeDrawer: boolean;
  jobs: boolean;
  shop: boolean;
  profile: boolean;
}

export type MainKeyAction =
  | 'open-settings' | 'close-floor-menu' | 'close-store-drawer' | 'close-jobs' | 'close-shop' | 'close-profile';

/** The main keyboard handler's choice; null leaves the key alone. */
export function mainKeyAction(e: KeyPress, open: OpenPanels): MainKeyAction | null {
  if (open.notice || open.welcome) return null;
  if ((e.metaKey || e.ctrlKey) && e.key === ',') return 'open-settings';
  if (e.key !== 'Escape' || open.settings) return null;
  if (open.floorMenu) return 'close-floor-menu';
  if (open.storeDrawer) return 'close-store-drawer';
  if (open.jobs) return 'close-jobs';
  if (open.shop) return 'close-shop';
  if (open.profile) return 'close-profile';
  return null;
}
