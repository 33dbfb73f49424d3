// Panels rewrite their markup only when it changed, and keep the keyboard focus on the
// element with the same data-key across the rewrite.

const lastMarkup = new WeakMap<Element, string>();

/** Sets the host's markup unless it is what was written last; answers whether it wrote. */
export function rewrite(host: HTMLElement, html: string): boolean {
  if (lastMarkup.get(host) === html) return false;
  const active = document.activeElement;
  const key = active instanceof HTMLElement && host.contains(active) ? active.dataset.key : undefined;
  host.innerHTML = html;
  lastMarkup.set(host, html);
  if (key !== undefined) {
    const again = Array.from(host.querySelectorAll<HTMLElement>('[data-key]')).find((el) => el.dataset.key === key);
    again?.focus();
  }
  return true;
}
