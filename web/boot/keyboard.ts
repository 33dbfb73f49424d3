// Which keys the page stops, and what the main view's keyboard does.

export interface KeyPress {
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

/** Reload, developer tools, view source, print and save shortcuts: the page is no web page to the merchant. */
export function isBlockedShortcut(e: KeyPress): boolean {
  const key = e.key.toLowerCase();
  if (key === 'f5' || key === 'f12') return true;
  if (!e.metaKey && !e.ctrlKey) return false;
  if (key === 'r' || key === 'u' || key === 'p' || key === 's') return true;
  return (e.altKey || e.shiftKey) && (key === 'i' || key === 'j' || key === 'c');
}

/** Installed on the window in the capture phase, in both views. */
export function installKeyboardGuard(win: Window, signal?: AbortSignal): void {
  win.addEventListener('keydown', (e) => {
    if (isBlockedShortcut(e)) e.preventDefault();
  }, { capture: true, ...(signal ? { signal } : {}) });
}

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
