// The floor switch in the top bar: shown when the shop has an upper floor, naming the floor
// shown, with a menu to pick the other. A press outside it, Escape and the store button
// close its menu.
import type { Feature } from '../../app/page-context';
import { interactionOf } from '../../app/stage-interaction';
import { floorLook } from './floor-look';

export interface FloorService {
  readonly menuOpen: boolean;
  /** Closes the menu; `refocus` puts the focus back on the switch. */
  closeMenu(refocus?: boolean): void;
  /** Redraws the switch from the stage's floors. */
  showFloor(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    floor: FloorService;
  }
}

export const floorSwitch: Feature = {
  name: 'floor-switch',
  element: 'floor-wrap',
  start(ctx) {
    const { element: wrap, doc, services, life } = ctx;
    if (!wrap) return;
    const button = doc.getElementById('floor');
    const menu = doc.getElementById('floor-menu');
    const name = doc.getElementById('floor-name');
    const carryWrap = doc.getElementById('arrange-carry-wrap');
    const items = menu ? Array.from(menu.querySelectorAll<HTMLElement>('[data-level]')) : [];
    const stand = () => interactionOf(services.need('shop')?.stage ?? null);

    const setMenu = (open: boolean): void => {
      if (menu) menu.hidden = !open;
      button?.setAttribute('aria-expanded', String(open));
    };
    const closeMenu = (refocus = false): void => {
      setMenu(false);
      if (refocus) button?.focus();
    };
    const showFloor = (): void => {
      const stage = stand();
      const look = floorLook(stage.hasUpstairs === true, stage.level ?? 0);
      wrap.hidden = !look.shown;
      if (carryWrap) carryWrap.hidden = !look.shown;
      if (name) name.textContent = look.name;
      for (const item of items) item.setAttribute('aria-checked', String(Number(item.dataset.level) === look.checked));
    };

    showFloor();
    ctx.on('level', showFloor);
    // The shop's code comes after this switch, with the saved layout's upper floor.
    ctx.on('shop-ready', showFloor);
    if (button) {
      life.listen(button, 'click', (e) => {
        // The document's press-outside rule must not see this click.
        e.stopPropagation();
        setMenu(menu?.hidden ?? false);
      });
    }
    for (const item of items) {
      life.listen(item, 'click', () => {
        stand().setLevel?.(Number(item.dataset.level));
        closeMenu();
        showFloor();
      });
    }
    life.listen(doc, 'pointerdown', (e) => {
      if (!(e.target instanceof Node) || !wrap.contains(e.target)) closeMenu();
    }, { capture: true });
    const store = doc.getElementById('store');
    if (store) life.listen(store, 'click', () => closeMenu());
    life.onStop(services.provide('floor', {
      get menuOpen() { return menu !== null && !menu.hidden; },
      closeMenu,
      showFloor,
    }));
  },
};
