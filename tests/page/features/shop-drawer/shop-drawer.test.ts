// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import type { CatalogueEntry } from '../../../../web/features/shop-drawer/drawer-entries';
import { paymentPatienceMs, ShopDrawer, type ShopDrawerHooks } from '../../../../web/features/shop-drawer/shop-drawer';

const armchair: CatalogueEntry = { id: 'armchair', name: 'Regulars’ bench', group: 'Shop front', price: 15, currency: 'stamps', owned: false };
const plant: CatalogueEntry = { id: 'plant', name: 'Greenery: potted plant', group: 'Character and comfort', price: 0, currency: 'stamps', owned: true };
const van: CatalogueEntry = { id: 'van', name: 'Delivery van', group: 'Shop front', price: 80, currency: 'credits', owned: false };
const balloons: CatalogueEntry = { id: 'balloons', name: 'Record balloons', group: 'Records and milestones', price: 0, currency: 'stamps', owned: false, earned: 'Have a record day' };

/** A shop of 14 × 11 tiles whose building work the test can grow and take out. */
function setUp(options: { stamps?: number; credits?: number; spend?: ShopDrawerHooks['spend']; width?: number } = {}) {
  document.body.innerHTML = '<button id="open-shop"></button><aside id="accessories" inert></aside>';
  const host = document.getElementById('accessories')!;
  const state = { width: options.width ?? 14, stamps: options.stamps ?? 14, credits: options.credits ?? 100, bought: new Set<string>() };
  const calls: string[] = [];
  const timers: Array<{ at: number; fn: () => void }> = [];
  let clock = 0;
  const wide = (): CatalogueEntry => state.width >= 18
    ? { id: 'tiles-wide', name: 'Floor tiles: wider shop', group: 'Building', price: 0, currency: 'credits', owned: false, building: true, done: 'Largest size', note: `The shop is ${state.width} × 11 tiles.`, remove: { label: 'Remove a strip', ask: 'Take out 11 tiles?', note: 'Laying them again is free.' } }
    : { id: 'tiles-wide', name: 'Floor tiles: wider shop', group: 'Building', price: 44, currency: 'credits', owned: false, building: true, note: `11 tiles, 4 credits each. Makes the shop ${state.width + 1} × 11.` };
  const hooks: ShopDrawerHooks = {
    catalogue: () => [wide(), armchair, van, balloons, plant].map((e) => (state.bought.has(e.id) ? { ...e, owned: true } : e)),
    thumbnail: (id) => `data:image/png;base64,${id}`,
    note: (group) => (group === 'Seasonal' ? 'season words' : null),
    credits: () => state.credits,
    stamps: () => state.stamps,
    spend: options.spend ?? ((price, currency, id) => {
      calls.push(`spend ${price} ${currency} ${id}`);
      const key = currency === 'stamps' ? 'stamps' : 'credits';
      if (state[key] < price) return false;
      state[key] -= price;
      return true;
    }),
    howToEarn: () => calls.push('how to earn'),
    buyCredits: () => calls.push('buy credits'),
    unlock: (id) => {
      calls.push(`unlock ${id}`);
      state.bought.add(id);
    },
    add: (id) => calls.push(`add ${id}`),
    build: async (id) => {
      calls.push(`build ${id}`);
      state.width += 1;
      return true;
    },
    canBuild: () => state.width < 18,
    unbuild: async (id) => {
      calls.push(`unbuild ${id}`);
      state.width -= 1;
      return true;
    },
    toggled: (open) => calls.push(`toggled ${open}`),
    after: (ms, fn) => void timers.push({ at: clock + ms, fn }),
    signal: new AbortController().signal,
  };
  const drawer = new ShopDrawer(host, hooks);
  /** Moves the drawer's own clock on, running what falls due. */
  const pass = (ms: number) => {
    clock += ms;
    for (let due = timers.filter((t) => t.at <= clock); due.length > 0; due = timers.filter((t) => t.at <= clock)) {
      for (const t of due) timers.splice(timers.indexOf(t), 1);
      for (const t of due) t.fn();
    }
  };
  const item = (id: string) => host.querySelector<HTMLElement>(`.acc-item[data-id="${id}"]`)!;
  const entry = (id: string) => item(id).querySelector<HTMLButtonElement>('.acc-entry')!;
  const badge = (id: string) => item(id).querySelector<HTMLElement>('.acc-badge')!.textContent;
  const ask = (id: string) => item(id).querySelector<HTMLElement>('.acc-ask')!;
  const press = (id: string, act: string) => item(id).querySelector<HTMLButtonElement>(`[data-act="q-${act}"]`)!.click();
  const settle = () => new Promise((r) => setTimeout(r, 0));
  return { drawer, host, state, calls, pass, item, entry, badge, ask, press, settle };
}

describe('the Shop drawer', () => {
  it('renders on first opening: header, lead and groups in order with counts', () => {
    const { drawer, host, calls, pass } = setUp();
    expect(host.innerHTML).toBe('');
    drawer.setOpen(true);
    expect(host.classList.contains('open')).toBe(true);
    expect(host.inert).toBe(false);
    expect(host.querySelector('#acc-title')!.textContent).toBe('Shop');
    expect(host.querySelector('#acc-stamps')!.textContent).toBe('14');
    expect(host.querySelector('#acc-left')!.textContent).toBe('100');
    expect([...host.querySelectorAll('.acc-group-title')].map((h) => h.textContent)).toEqual([
      'Building 1', 'Records and milestones 1', 'Shop front 2', 'Character and comfort 1',
    ]);
    expect(host.querySelector('.acc-group[data-group="Building"] .acc-list')!.classList.contains('one-col')).toBe(true);
    expect(calls).toEqual(['toggled true']);
    for (let i = 0; i < 5; i++) pass(16);
    expect(host.querySelectorAll('.acc-thumb img')).toHaveLength(5);
    drawer.setOpen(false);
    expect(host.inert).toBe(true);
    expect(calls.at(-1)).toBe('toggled false');
  });

  it('fills thumbnails one every 16 ms and stops when closed', () => {
    const { drawer, host, pass } = setUp();
    drawer.setOpen(true);
    pass(16);
    expect(host.querySelectorAll('.acc-thumb img')).toHaveLength(1);
    pass(16);
    drawer.setOpen(false);
    pass(1000);
    expect(host.querySelectorAll('.acc-thumb img')).toHaveLength(2);
  });

  it('with 14 stamps the 15-stamp bench is 1 to go and asks for 1 more stamp', () => {
    const { drawer, item, entry, badge, ask, press, calls } = setUp();
    drawer.setOpen(true);
    expect(badge('armchair')).toBe('15 stamps1 to go');
    expect(item('armchair').classList.contains('short')).toBe(true);
    expect(entry('armchair').getAttribute('aria-label')).toBe('Regulars’ bench costs 15 stamps. You need 1 more stamp.');
    entry('armchair').click();
    expect(ask('armchair').hidden).toBe(false);
    expect(ask('armchair').getAttribute('aria-label')).toBe('1 more stamp to go');
    expect(entry('armchair').inert).toBe(true);
    expect(document.activeElement?.textContent).toBe('How to earn');
    press('armchair', 'how-to-earn');
    expect(ask('armchair').hidden).toBe(true);
    expect(calls.at(-1)).toBe('how to earn');
  });

  it('buys with stamps at once: unlocks, shows it owned, takes the focus and adds it', () => {
    const { drawer, entry, badge, press, calls, state, host } = setUp({ stamps: 20 });
    drawer.setOpen(true);
    entry('armchair').click();
    press('armchair', 'buy');
    expect(calls.slice(1)).toEqual(['spend 15 stamps armchair', 'unlock armchair', 'add armchair']);
    expect(badge('armchair')).toBe('Owned');
    expect(document.activeElement).toBe(entry('armchair'));
    expect(host.querySelector('#acc-stamps')!.textContent).toBe(String(state.stamps));
    entry('armchair').click();
    expect(calls.at(-1)).toBe('add armchair');
  });

  it('a refused stamp payment asks again', () => {
    const { drawer, entry, ask, press, state } = setUp({ stamps: 20 });
    drawer.setOpen(true);
    entry('armchair').click();
    state.stamps = 3;
    press('armchair', 'buy');
    expect(ask('armchair').hidden).toBe(false);
    expect(ask('armchair').getAttribute('aria-label')).toBe('12 more stamps to go');
  });

  it.each([
    ['a free piece', 'plant', 'Free'],
    ['an earned piece not yet earned', 'balloons', 'Earn it'],
  ])('%s reads %s', (_name, id, words) => {
    const { drawer, badge } = setUp();
    drawer.setOpen(true);
    expect(badge(id)).toBe(words);
  });

  it('a free piece, even owned, is added on a click', () => {
    const { drawer, entry, calls } = setUp();
    drawer.setOpen(true);
    entry('plant').click();
    expect(calls.at(-1)).toBe('add plant');
  });

  it('an earned piece explains itself and closes with Got it', () => {
    const { drawer, entry, ask, press } = setUp();
    drawer.setOpen(true);
    entry('balloons').click();
    expect(ask('balloons').getAttribute('aria-label')).toBe('How to earn Record balloons');
    expect(ask('balloons').textContent).toContain('Have a record day.');
    press('balloons', 'got-it');
    expect(ask('balloons').hidden).toBe(true);
    expect(document.activeElement).toBe(entry('balloons'));
  });

  it('one question at a time', () => {
    const { drawer, entry, ask } = setUp();
    drawer.setOpen(true);
    entry('armchair').click();
    entry('van').click();
    expect(ask('armchair').hidden).toBe(true);
    expect(ask('van').hidden).toBe(false);
    drawer.setOpen(false);
    expect(ask('van').hidden).toBe(true);
  });

  it('a credit payment that takes 9 s waits for Pellax after 8 s and completes without taking the focus', async () => {
    let answer: (ok: boolean) => void = () => {};
    const { drawer, entry, badge, ask, press, pass, calls, settle, item } = setUp({
      spend: (price, currency, id) => {
        calls.push(`spend ${price} ${currency} ${id}`);
        return new Promise<boolean>((ok) => (answer = ok));
      },
    });
    drawer.setOpen(true);
    entry('van').click();
    press('van', 'buy');
    const buy = item('van').querySelector<HTMLButtonElement>('[data-act="q-buy"]')!;
    expect(buy.disabled).toBe(true);
    expect(buy.textContent).toBe('Paying…');
    pass(paymentPatienceMs - 1);
    expect(badge('van')).toBe('80 credits');
    pass(1);
    expect(badge('van')).toBe('Waiting for Pellax…');
    expect(ask('van').hidden).toBe(true);
    drawer.refresh();
    expect(badge('van')).toBe('Waiting for Pellax…');
    entry('van').click();
    expect(ask('van').hidden).toBe(true);
    const focused = document.activeElement;
    pass(1000);
    answer(true);
    await settle();
    expect(calls.filter((c) => c.startsWith('spend'))).toEqual(['spend 80 credits van']);
    expect(calls.slice(-2)).toEqual(['unlock van', 'add van']);
    expect(badge('van')).toBe('Owned');
    expect(document.activeElement).toBe(focused);
  });

  it('a failed credit payment answered in time asks again; answered late it shows nothing more', async () => {
    let answer: (ok: boolean) => void = () => {};
    const { drawer, entry, ask, press, pass, settle, badge } = setUp({ spend: () => new Promise<boolean>((ok) => (answer = ok)) });
    drawer.setOpen(true);
    entry('van').click();
    press('van', 'buy');
    answer(false);
    await settle();
    expect(ask('van').hidden).toBe(false);
    press('van', 'buy');
    pass(paymentPatienceMs);
    answer(false);
    await settle();
    expect(ask('van').hidden).toBe(true);
    expect(badge('van')).toBe('80 credits');
  });

  it('building work: buys, rebuilds its entry, and at the largest size reads done with a disabled button', async () => {
    const { drawer, entry, badge, press, calls, settle, state } = setUp({ width: 17 });
    drawer.setOpen(true);
    expect(badge('tiles-wide')).toBe('44 credits');
    const spend: string[] = [];
    state.credits = 100;
    entry('tiles-wide').click();
    press('tiles-wide', 'buy');
    await settle();
    spend.push(...calls.filter((c) => c.startsWith('spend') || c.startsWith('build')));
    expect(spend).toEqual(['spend 44 credits tiles-wide', 'build tiles-wide']);
    expect(badge('tiles-wide')).toBe('Largest size');
    expect(entry('tiles-wide').disabled).toBe(true);
    expect(entry('tiles-wide').getAttribute('aria-label')).toBe('Floor tiles: wider shop: Largest size');
  });

  it('building work that can no longer be built is checked before anything is spent', async () => {
    const { drawer, entry, press, calls, settle, state, ask } = setUp({ width: 17 });
    drawer.setOpen(true);
    entry('tiles-wide').click();
    state.width = 18;
    press('tiles-wide', 'buy');
    await settle();
    expect(calls.filter((c) => c.startsWith('spend') || c.startsWith('build'))).toEqual([]);
    expect(ask('tiles-wide').hidden).toBe(true);
  });

  it('takes a strip out after asking', async () => {
    const { drawer, item, ask, press, calls, settle, badge } = setUp({ width: 18 });
    drawer.setOpen(true);
    const remove = item('tiles-wide').querySelector<HTMLButtonElement>('.acc-remove')!;
    expect(remove.hidden).toBe(false);
    expect(remove.textContent).toBe('Remove a strip: Floor tiles: wider shop');
    remove.click();
    expect(ask('tiles-wide').getAttribute('aria-label')).toBe('Take out 11 tiles?');
    press('tiles-wide', 'remove');
    await settle();
    expect(calls.at(-1)).toBe('unbuild tiles-wide');
    expect(badge('tiles-wide')).toBe('44 credits');
  });

  it('a refresh keeps an open question as it is', () => {
    const { drawer, entry, ask, state } = setUp();
    drawer.setOpen(true);
    entry('armchair').click();
    const before = ask('armchair').innerHTML;
    state.stamps = 40;
    drawer.refresh();
    expect(ask('armchair').innerHTML).toBe(before);
  });
});
