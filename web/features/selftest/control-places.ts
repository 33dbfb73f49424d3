// Where the controls of the merchant's arrange journey stand in the main window, for a test of
// the whole application that clicks them as a merchant does: the middle of each one, in CSS
// pixels, while it can be clicked (shown, enabled, its middle inside the window and inside the
// list it scrolls in). The Shop drawer's list is named too while the drawer is open, with how far
// it is scrolled, for the test to scroll it with the mouse wheel.

export const journeyControls: ReadonlyArray<readonly [name: string, selector: string]> = [
  ['shop', '#open-shop'],
  ['drawer', '#accessories.open .acc-body'],
  ['plant', '#accessories.open .acc-item[data-id="plant"] .acc-entry'],
  ['turn', '#arrange-bar:not([hidden]) #arrange-turn:not(:disabled)'],
  ['done', '#arrange-bar:not([hidden]) #arrange-done'],
];

interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** "name=x,y[@scrolled] …" for every control that can be clicked now, in the list's order; "none" when none can. */
export function controlPlaces(doc: Document, win: Window): string {
  const places: string[] = [];
  for (const [name, selector] of journeyControls) {
    const el = doc.querySelector<HTMLElement>(selector);
    if (!el || (typeof el.checkVisibility === 'function' && !el.checkVisibility())) continue;
    const box = el.getBoundingClientRect();
    const x = (box.left + box.right) / 2;
    const y = (box.top + box.bottom) / 2;
    const list = el.parentElement?.closest<HTMLElement>('.acc-body');
    const clip: Box = list ? list.getBoundingClientRect() : { left: 0, top: 0, right: win.innerWidth, bottom: win.innerHeight };
    const inside = (b: Box) => x >= b.left && x < b.right && y >= b.top && y < b.bottom;
    if (box.width < 1 || box.height < 1 || !inside(clip) || !inside({ left: 0, top: 0, right: win.innerWidth, bottom: win.innerHeight })) continue;
    // A list that scrolls says how far, so a turn of the wheel is told even before a new control shows.
    const scrolled = el.matches('.acc-body') ? `@${Math.round(el.scrollTop)}` : '';
    places.push(`${name}=${Math.round(x)},${Math.round(y)}${scrolled}`);
  }
  return places.length ? places.join(' ') : 'none';
}

/**
 * Looks every `ms` and tells each new set of places once it has held still for one look, so a
 * drawer sliding in is told where it comes to rest. Answers how to stop looking.
 */
export function watchControlPlaces(look: () => string, every: (ms: number, fn: () => void) => () => void, tell: (places: string) => void, ms = 400): () => void {
  let previous: string | null = null;
  let told: string | null = null;
  return every(ms, () => {
    const now = look();
    if (now === previous && now !== told) {
      told = now;
      tell(now);
    }
    previous = now;
  });
}
