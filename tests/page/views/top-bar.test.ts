// @vitest-environment happy-dom
// The main view's controls around the shop, wired to a stage that records what it is asked:
// the numbers, the sound button, arrange mode and its bar, the floor switch, the flight of a
// new piece and the panel layout.
import { afterEach, describe, expect, it } from 'vitest';
import type { MakeStage } from '../../../web/app/page-context';
import type { PersonLike } from '../../../web/app/stage-events';
import type { ShopperEvent } from '../../../web/service/events';
import type { Stage } from '../../../web/stage/core/stage';
import { event, visitor } from '../ui/fixtures';
import { bootedPagePerTest } from './start-view';

function recordingStage() {
  const asked: string[] = [];
  let events: Parameters<MakeStage>[1] | null = null;
  const stage = {
    people: new Map<string, PersonLike>(), maxPeople: 0, storeType: '', store: null, look: 'soft-clay',
    hasUpstairs: true, level: 0, street: false, streetRoom: 0,
    selected: null as PersonLike | null,
    select(person: PersonLike | null) {
      stage.selected = person;
      events?.onSelect(person);
    },
    staffNear: () => 0,
    build: async () => {},
    setStoreType: () => {},
    ingest(e: ShopperEvent) {
      const person = { visitor: e.visitor, history: [e] } as PersonLike;
      stage.people.set(e.visitor.id, person);
      events?.onActivity(e, person);
    },
    arrange: (on: boolean) => asked.push(`arrange ${on}`),
    turnPicked: () => asked.push('turn'),
    removePicked: () => { asked.push('remove'); return true; },
    carryPicked: () => asked.push('carry'),
    resetLayout: () => asked.push('reset'),
    setLevel(level: number) {
      asked.push(`level ${level}`);
      stage.level = level;
      events?.onLevel(level);
    },
    addAccessory: async (id: string, hidden: boolean) => { asked.push(`add ${id} hidden=${hidden}`); return { x: 10, y: 10 }; },
    land: () => asked.push('land'),
    catalogue: () => [],
    stop() {},
  };
  const make: MakeStage = (_host, given) => {
    events = given;
    return stage as unknown as Stage;
  };
  return { make, stage, asked, events: () => events! };
}

const byId = (id: string) => document.getElementById(id) as HTMLElement;

async function bootMain() {
  const shop = recordingStage();
  await booted.start('?selftest', { makeStage: shop.make });
  return shop;
}

const booted = bootedPagePerTest();

describe('the top bar', () => {
  it('shows the numbers of what the shoppers did', async () => {
    const shop = await bootMain();
    expect(byId('s-visitors').textContent).toBe('0');
    shop.stage.ingest(event(visitor('a'), 'add_to_cart'));
    shop.stage.ingest(event(visitor('b'), 'order', { amount: 2500 }));
    expect([byId('s-visitors'), byId('s-carts'), byId('s-orders'), byId('s-revenue')].map((e) => e.textContent))
      .toEqual(['2', '1', '1', '$2,500']);
  });

  it('the sound button follows the sound switch', async () => {
    await bootMain();
    const sound = byId('sound');
    expect([sound.getAttribute('aria-pressed'), sound.dataset.tip]).toEqual(['true', 'Sound is on']);
    sound.click();
    expect(booted.page?.context.settings.get().sound).toBe(false);
    expect([sound.getAttribute('aria-pressed'), sound.dataset.tip]).toEqual(['false', 'Sound is off']);
  });
});

describe('arrange mode', () => {
  it('turns on and off with its bar, and the bar acts on the picked thing', async () => {
    const shop = await bootMain();
    const bar = byId('arrange-bar');
    expect(bar.hidden).toBe(true);
    byId('arrange').click();
    expect([bar.hidden, byId('arrange').getAttribute('aria-pressed')]).toEqual([false, 'true']);
    expect((byId('arrange-turn') as HTMLButtonElement).disabled).toBe(true);
    shop.events().onPicked({ name: 'Stool', removable: true, turnable: true, carry: 'up' });
    expect(byId('arrange-name').textContent).toBe('Stool');
    expect(byId('arrange-carry-tx').textContent).toBe('Move upstairs');
    for (const id of ['arrange-turn', 'arrange-remove', 'arrange-carry', 'arrange-reset']) byId(id).click();
    shop.events().onPicked({ name: 'Shop sign', removable: false, turnable: false, carry: null });
    expect(bar.classList.contains('fixed')).toBe(true);
    expect(byId('arrange-carry-wrap').dataset.tip).toBe('This one stays where it is: the sign on the roof, the assistants on the shop floor');
    byId('arrange-done').click();
    expect(bar.hidden).toBe(true);
    expect(shop.asked).toEqual(['arrange true', 'turn', 'remove', 'carry', 'reset', 'arrange false']);
  });
});

describe('the floor switch', () => {
  it('names the floor shown and picks the other from its menu', async () => {
    const shop = await bootMain();
    expect(byId('floor-wrap').hidden).toBe(false);
    expect(byId('floor-name').textContent).toBe('Shop floor');
    byId('floor').click();
    expect(byId('floor-menu').hidden).toBe(false);
    document.querySelector<HTMLElement>('#floor-menu [data-level="1"]')?.click();
    expect(shop.asked).toEqual(['level 1']);
    expect(byId('floor-menu').hidden).toBe(true);
    expect(byId('floor-name').textContent).toBe('Upstairs');
    expect(document.querySelector('#floor-menu [data-level="1"]')?.getAttribute('aria-checked')).toBe('true');
    byId('floor').click();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    expect(byId('floor-menu').hidden).toBe(true);
  });
});

describe('a new piece from the Shop drawer', () => {
  it('lands at once when its card picture does not show', async () => {
    const shop = await bootMain();
    const outcome = await booted.page?.need('fly')?.fly('cactus', null);
    expect(outcome).toBe('landed');
    expect(shop.asked).toEqual(['add cactus hidden=false', 'land']);
  });
});

describe('the panel layout', () => {
  const resizeTo = (width: number) => {
    Object.defineProperty(window, 'innerWidth', { value: width, configurable: true });
    window.dispatchEvent(new Event('resize'));
  };
  afterEach(() => {
    delete (window as { innerWidth?: number }).innerWidth;
  });

  it('slides the shop as the profile opens and closes, and collapses the feed in a narrow window', async () => {
    const shop = await bootMain();
    const shift = () => byId('stage').style.getPropertyValue('--shift');
    const collapsed = () => byId('feed').classList.contains('collapsed');
    resizeTo(1200);
    expect(shift()).toBe('96px');
    shop.stage.ingest(event(visitor('a'), 'enter'));
    shop.stage.select(shop.stage.people.get('a')!);
    expect([shift(), collapsed()]).toEqual(['-12px', false]);
    resizeTo(1000);
    expect([shift(), collapsed()]).toEqual(['-108px', true]);
    shop.stage.select(null);
    expect([shift(), collapsed()]).toEqual(['96px', false]);
    booted.page?.context.settings.set({ feedOpen: false });
    expect([shift(), collapsed()]).toEqual(['0px', true]);
  });
});
