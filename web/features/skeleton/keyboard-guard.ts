// The keys the page stops in both views: the page is no web page to the merchant.

/** The parts of a key press the guard reads. */
export type KeyPress = Pick<KeyboardEvent, 'key' | 'metaKey' | 'ctrlKey' | 'altKey' | 'shiftKey'>;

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
  }, { capture: true, signal });
}
