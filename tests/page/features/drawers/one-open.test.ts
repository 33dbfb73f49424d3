// @vitest-environment happy-dom
// The side drawers in the booted main view: opening one closes whichever other one is open.
import { beforeEach, describe, expect, it } from 'vitest';
import type { RunningPage } from '../../../../web/app/start-page';
import type { HostBridge } from '../../../../web/bridge';
import { bootedPagePerTest } from '../../views/start-view';


const booted = bootedPagePerTest({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });

beforeEach(() => {
  const balance = { allowance: 500, used: 0, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true };
  window.localStorage.setItem('vantor.pellax.v1', JSON.stringify({
    stores: [{ handle: 'north-shop', name: 'North Shop', domain: 'north-shop.myshopify.com', logo: null, type: 'general', typeChosen: true }],
    active: 'north-shop', first: 'north-shop', levels: { 'north-shop': 'read' }, balances: { 'north-shop': balance },
  }));
});

const offline: HostBridge = {
  invoke: async (name) => {
    if (name !== 'pellax_call') throw new Error('offline: no network in this test');
    return { structuredContent: { events: [], cursor: 'c' } };
  },
  listen: async () => () => {},
  emit: async () => null,
};

type Drawer = 'jobs' | 'shop' | 'stores';
const sheetOf: Record<Drawer, string> = { jobs: 'jobs', shop: 'accessories', stores: 'stores' };

function drawers(p: RunningPage) {
  const open = (which: Drawer) => {
    if (which === 'jobs') p.need('jobs')!.setOpen(true);
    else if (which === 'shop') p.need('shop-drawer')!.setOpen(true);
    else p.need('stores')!.setOpen(true);
  };
  const isOpen = (which: Drawer) => document.getElementById(sheetOf[which])!.classList.contains('open');
  return { open, isOpen };
}

describe('the side drawers', () => {
  const all: Drawer[] = ['jobs', 'shop', 'stores'];
  const pairs = all.flatMap((first) => all.filter((then) => then !== first).map((then) => [first, then] as const));

  it.each(pairs)('opening %s then %s leaves only the second open', async (first, then) => {
    const page = await booted.start('', { bridge: offline });
    const d = drawers(page);
    d.open(first);
    expect(d.isOpen(first)).toBe(true);
    d.open(then);
    expect(d.isOpen(then)).toBe(true);
    for (const other of all.filter((w) => w !== then)) expect(d.isOpen(other)).toBe(false);
  });

  it('closes the open drawer when another opens from its own button', async () => {
    const page = await booted.start('', { bridge: offline });
    const d = drawers(page);
    d.open('shop');
    document.getElementById('open-jobs')!.click();
    expect(d.isOpen('jobs')).toBe(true);
    expect(d.isOpen('shop')).toBe(false);
    document.getElementById('store')!.click();
    expect(d.isOpen('stores')).toBe(true);
    expect(d.isOpen('jobs')).toBe(false);
    expect(document.getElementById('open-jobs')!.getAttribute('aria-pressed')).toBe('false');
  });
});
