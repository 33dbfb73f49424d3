// Where the panels leave room for the shop: the feed collapses when it is switched off or a
// sheet crowds a narrow window, and the shop slides towards the free side by less than a
// third of the width the panels take.

/** Width the rail of the feed takes on the left. */
export const railRoom = 320;
/** Width a side sheet takes. */
export const sheetRoom = 360;
/** The stage's host overhangs the window by this much on each side. */
export const largestShift = 110;
/** Below this width an open sheet collapses the feed. */
export const narrowWindow = 1080;
const shiftShare = 0.3;
const streetGap = 8;

export interface PanelState {
  feedOpen: boolean;
  windowWidth: number;
  profileOpen: boolean;
  shopOpen: boolean;
  jobsOpen: boolean;
  storeDrawerOpen: boolean;
  street: boolean;
  /** The store drawer's right edge in pixels. */
  storeDrawerRight: number;
}

export interface PanelLayout {
  feedCollapsed: boolean;
  /** The stage's sideways shift in pixels. */
  shift: number;
  /** Room on the left of the street for the store drawer, in pixels. */
  streetRoom: number;
}

export function panelLayout(s: PanelState): PanelLayout {
  const sheetOpen = s.profileOpen || s.shopOpen || s.jobsOpen;
  const feedCollapsed = !s.feedOpen || (s.windowWidth < narrowWindow && sheetOpen);
  const leftRoom = s.storeDrawerOpen ? sheetRoom : feedCollapsed || s.street ? 0 : railRoom;
  const raw = s.street ? 0 : shiftShare * (leftRoom - (sheetOpen ? sheetRoom : 0));
  const shift = Math.min(largestShift, Math.max(-largestShift, raw));
  const streetRoom = s.street && s.storeDrawerOpen ? s.storeDrawerRight + streetGap : 0;
  // Rounded to a tenth of a pixel, so that -12 reads as -12 and not -12.000000000000002.
  return { feedCollapsed, shift: Math.round(shift * 10) / 10 || 0, streetRoom };
}
