// The settings dialog as other features reach it through the page's services.
import type { SettingsTab } from '../../settings/settings-tabs';

export interface SettingsPanelService {
  readonly isOpen: boolean;
  /** The tab shown while open, else null. */
  readonly showing: SettingsTab | null;
  /** Opens on a tab, else on the one shown last; `at` scrolls to a heading of that tab. */
  open(tab?: SettingsTab, at?: string): void;
  close(): void;
  refresh(): void;
  refreshUpdate(): void;
  markUpdates(flag: boolean): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    'settings-panel': SettingsPanelService;
  }
}
