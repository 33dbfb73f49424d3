// The page's blurred layers on screen: each one makes the web view blur what lies under it on
// every frame the shop draws, so the frame benchmark lays the same over its bare scene. The
// largest few only: the host takes a note of at most 500 characters.
const most = 8;

export function blurredLayers(doc: Document, win: Window): string[] {
  const found: number[][] = [];
  for (const el of doc.body.querySelectorAll<HTMLElement>('*')) {
    const style = win.getComputedStyle(el);
    const filter = style.backdropFilter || style.getPropertyValue('-webkit-backdrop-filter');
    if (!filter || filter === 'none' || style.visibility === 'hidden' || style.display === 'none') continue;
    const box = el.getBoundingClientRect();
    const left = Math.max(0, box.left);
    const top = Math.max(0, box.top);
    const width = Math.min(win.innerWidth, box.right) - left;
    const height = Math.min(win.innerHeight, box.bottom) - top;
    if (width < 1 || height < 1 || (typeof el.checkVisibility === 'function' && !el.checkVisibility())) continue;
    found.push([left, top, width, height].map((v) => Math.round(v)));
  }
  return found.sort((a, b) => b[2]! * b[3]! - a[2]! * a[3]!).slice(0, most).map((r) => r.join(','));
}
