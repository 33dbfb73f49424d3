// The page's blurred layers on screen: each one makes the web view blur what lies under it on
// every frame the shop draws, so the frame benchmark lays the same over its bare scene.
export function blurredLayers(doc: Document, win: Window): string[] {
  const found: string[] = [];
  for (const el of doc.body.querySelectorAll<HTMLElement>('*')) {
    const style = win.getComputedStyle(el);
    const filter = style.backdropFilter || style.getPropertyValue('-webkit-backdrop-filter');
    if (!filter || filter === 'none' || style.visibility === 'hidden' || style.display === 'none') continue;
    const box = el.getBoundingClientRect();
    const left = Math.max(0, box.left);
    const top = Math.max(0, box.top);
    const width = Math.min(win.innerWidth, box.right) - left;
    const height = Math.min(win.innerHeight, box.bottom) - top;
    if (width < 1 || height < 1 || !el.checkVisibility()) continue;
    found.push([left, top, width, height].map((v) => Math.round(v)).join(','));
  }
  return found;
}
