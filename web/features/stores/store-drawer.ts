// The store drawer: a sheet on the left listing the connected stores. It draws its markup
// only when it changed, keeps the focus and the list's scroll across a rewrite, and moves
// the focus with the arrow keys.
import type { StoreRecord } from '../../service/account';
import { drawerMarkup } from './drawer-markup';
import type { Seen } from './street-counts';

export interface StoreDrawerHooks {
  stores(): StoreRecord[];
  active(): string | null;
  seen(store: StoreRecord): Seen;
  village(): boolean;
  onStreet(): boolean;
  pick(handle: string): void;
  remove(handle: string): void;
  add(): void;
  street(on: boolean): void;
  toggled(open: boolean): void;
}

export interface StoreDrawer {
  readonly open: boolean;
  setOpen(open: boolean): void;
  refresh(): void;
}

export function createStoreDrawer(host: HTMLElement, hooks: StoreDrawerHooks, signal?: AbortSignal): StoreDrawer {
  const doc = host.ownerDocument;
  let open = false;
  let last = '';
  let keyboard = false;

  const draw = () => {
    const html = drawerMarkup({ stores: hooks.stores(), active: hooks.active(), seen: hooks.seen, village: hooks.village(), onStreet: hooks.onStreet() });
    if (html === last) return;
    const focused = doc.activeElement instanceof HTMLElement && host.contains(doc.activeElement) ? doc.activeElement.dataset.key : undefined;
    const list = host.querySelector('.st-list');
    const scroll = list ? list.scrollTop : 0;
    host.innerHTML = html;
    last = html;
    const again = host.querySelector('.st-list');
    if (again) again.scrollTop = scroll;
    if (focused !== undefined) items().find((el) => el.dataset.key === focused)?.focus({ preventScroll: true });
  };

  const items = (): HTMLElement[] => Array.from(host.querySelectorAll<HTMLElement>('.st-street, .st-pick, .st-add'));

  host.addEventListener('click', (e) => {
    const target = (e.target as Element).closest<HTMLElement>('button');
    if (!target || !host.contains(target)) return;
    if (target.classList.contains('st-close')) drawer.setOpen(false);
    else if (target.dataset.remove !== undefined) hooks.remove(target.dataset.remove);
    else if (target.classList.contains('st-street')) hooks.street(!hooks.onStreet());
    else if (target.classList.contains('st-add')) hooks.add();
    else if (target.dataset.pick !== undefined) hooks.pick(target.dataset.pick);
  }, { signal });
  host.addEventListener('keydown', (e) => {
    keyboard = true;
    const keys = ['ArrowDown', 'ArrowUp', 'Home', 'End'];
    if (!keys.includes(e.key)) return;
    const list = items();
    if (!list.length) return;
    const at = list.indexOf(doc.activeElement as HTMLElement);
    let next: number;
    if (e.key === 'Home') next = 0;
    else if (e.key === 'End') next = list.length - 1;
    else if (at < 0) next = e.key === 'ArrowDown' ? 0 : list.length - 1;
    else next = (at + (e.key === 'ArrowDown' ? 1 : -1) + list.length) % list.length;
    e.preventDefault();
    list[next]!.focus({ preventScroll: true });
  }, { signal });
  host.addEventListener('pointerdown', () => { keyboard = false; }, { signal });

  const drawer: StoreDrawer = {
    get open() { return open; },
    setOpen(next: boolean) {
      if (next === open) return;
      if (next) draw();
      open = next;
      host.classList.toggle('open', next);
      host.inert = !next;
      hooks.toggled(next);
      if (next) {
        const here = host.querySelector<HTMLElement>('.st-card.here .st-pick') ?? items()[0];
        here?.focus({ preventScroll: true });
      } else if (host.contains(doc.activeElement)) {
        if (keyboard) doc.getElementById('store')?.focus({ preventScroll: true });
        else (doc.activeElement as HTMLElement).blur();
      }
    },
    refresh() {
      if (open) draw();
    },
  };
  return drawer;
}
