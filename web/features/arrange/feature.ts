// Arrange mode: the top bar's `arrange` button, the arrange bar with its texts for the thing
// picked in the shop, and its buttons acting on that thing or on the whole layout.
import type { Feature } from '../../app/page-context';
import { interactionOf } from '../../app/stage-interaction';
import { arrangeBarLook, pickedThing, type ArrangeButton } from './arrange-texts';

export interface ArrangeService {
  readonly arranging: boolean;
  arrange(on: boolean): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    arrange: ArrangeService;
  }
}

export const arrange: Feature = {
  name: 'arrange',
  element: 'arrange-bar',
  start(ctx) {
    const { element: bar, doc, bus, services, life } = ctx;
    if (!bar) return;
    const byId = (id: string) => doc.getElementById(id);
    const toggle = byId('arrange');
    const stand = () => interactionOf(services.need('shop')?.stage ?? null);
    const hideThingTip = () => bus.emit('thing', { thing: null, point: null });
    let arranging = false;

    const setArranging = (on: boolean): void => {
      arranging = on;
      stand().arrange?.(on);
      toggle?.setAttribute('aria-pressed', String(on));
      bar.hidden = !on;
      if (on) bus.emit('select', null);
      else hideThingTip();
    };

    const showButton = (name: string, look: ArrangeButton): void => {
      const button = byId(`arrange-${name}`);
      if (button instanceof HTMLButtonElement) button.disabled = !look.enabled;
      const wrap = byId(`arrange-${name}-wrap`);
      if (wrap) wrap.dataset.tip = look.tip;
    };
    const showArrangeThing = (value: unknown): void => {
      const look = arrangeBarLook(pickedThing(value));
      const name = byId('arrange-name');
      const note = byId('arrange-note');
      const carry = byId('arrange-carry-tx');
      if (name) name.textContent = look.name;
      if (note) note.textContent = look.note;
      if (carry) carry.textContent = look.carry.label;
      bar.classList.toggle('fixed', look.fixed);
      showButton('turn', look.turn);
      showButton('remove', look.remove);
      showButton('carry', look.carry);
    };

    showArrangeThing(null);
    ctx.on('picked', showArrangeThing);
    const click = (id: string, fn: () => void) => {
      const el = byId(id);
      if (el) life.listen(el, 'click', fn);
    };
    click('arrange', () => setArranging(!arranging));
    click('arrange-done', () => setArranging(false));
    click('arrange-reset', () => stand().resetLayout?.());
    click('arrange-turn', () => stand().turnPicked?.());
    click('arrange-remove', () => stand().removePicked?.());
    click('arrange-carry', () => stand().carryPicked?.());
    // While arranging, the tip over a shop thing goes once the pointer leaves the shop.
    const stageHost = byId('stage');
    life.listen(doc, 'pointerover', (e) => {
      if (arranging && stageHost && e.target instanceof Node && !stageHost.contains(e.target)) hideThingTip();
    });
    life.listen(doc.documentElement, 'mouseleave', () => {
      if (arranging) hideThingTip();
    });
    life.onStop(services.provide('arrange', {
      get arranging() { return arranging; },
      arrange: setArranging,
    }));
  },
};
