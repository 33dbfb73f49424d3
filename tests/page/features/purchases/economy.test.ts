import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BoughtItems } from '../../../../web/economy/bought-items';
import { OwnedTypes } from '../../../../web/economy/owned-types';
import { StampLedger } from '../../../../web/economy/stamp-ledger';
import { Economy, type EconomyStage, type SeasonShop, type SeasonViewPatch } from '../../../../web/features/purchases/economy';
import { readUndone, undonePrefix } from '../../../../web/features/purchases/undone-list';
import type { Account, SpendOutcome, StoreRecord } from '../../../../web/service/account';
import { Milestones } from '../../../../web/service/milestones';
import { RetailSeasons } from '../../../../web/service/retail-seasons';
import type { SpendRecord } from '../../../../web/service/spend-records';
import { setStoreTimeZone } from '../../../../web/service/store-clock';
import { SettingsStore } from '../../../../web/settings/settings-store';
import { memoryStorage, type KeyValueStorage } from '../../../../web/settings/storage';
import type { Notice } from '../../../../web/ui/notice';

beforeEach(() => setStoreTimeZone('UTC'));
afterEach(() => setStoreTimeZone(null));

const store = (extra: Partial<StoreRecord> = {}): StoreRecord => ({
  handle: 'blue-fox', name: 'Blue Fox', domain: 'blue-fox.myshopify.com', logo: null, type: 'home', typeChosen: true, ...extra,
});

/** A stage that builds while it can and names a few pieces. */
function fakeStage() {
  const calls: string[] = [];
  let room = 1;
  let ahead = 0;
  const stage: EconomyStage & { calls: string[]; room(n: number): void; ahead(n: number): void } = {
    calls,
    room: (n) => void (room = n),
    ahead: (n) => void (ahead = n),
    payAhead: (id) => {
      calls.push(`pay ahead ${id}`);
      ahead -= 1;
      return ahead >= 0;
    },
    canBuild: (id) => id !== 'upstairs' && room > 0,
    build_: async (id) => {
      calls.push(`build ${id}`);
      room -= 1;
      return true;
    },
    revoke: async (id) => {
      calls.push(`revoke ${id}`);
      return id === 'van';
    },
    unlock: (id) => void calls.push(`unlock ${id}`),
    catalogue: () => [
      { id: 'van', name: 'Delivery van' }, { id: 'world-map', name: 'World map wall' }, { id: 'tiles-wide', name: 'Floor tiles: wider shop' },
      { id: 'scarecrow', name: 'Scarecrow' }, { id: 'ghost-lantern', name: 'Ghost lantern' },
    ],
    setTrophies: () => {},
    showLastOrder: (order) => void calls.push(`last order ${order?.title}`),
  };
  return stage;
}

/** A season shop that records what it was asked. */
function fakeSeasonShop() {
  const inShop = new Set<string>();
  const calls: string[] = [];
  const shop: SeasonShop & { calls: string[]; inShopNow: Set<string> } = {
    calls,
    inShopNow: inShop,
    inShop: (id) => inShop.has(id),
    add: (id) => {
      inShop.add(id);
      calls.push(`add ${id}`);
    },
    takeOut: (id) => {
      calls.push(`take out ${id}`);
      return inShop.delete(id);
    },
    rebuild: async () => void calls.push('rebuild'),
    place: async (ids) => void calls.push(`place ${ids.join(',')}`),
  };
  return shop;
}

interface Options {
  at?: number;
  credits?: number | null;
  buy?: (item: string, amount: number, label: string) => Promise<SpendOutcome>;
  pending?: string[][];
  records?: Array<SpendRecord[] | null>;
  storeRecord?: StoreRecord;
  /** The page's storage, kept across a reload. */
  storage?: KeyValueStorage;
}

function setUp(options: Options = {}) {
  let now = options.at ?? Date.UTC(2026, 9, 1, 12);
  const storage = options.storage ?? memoryStorage();
  const settings = new SettingsStore(memoryStorage());
  const record = options.storeRecord ?? store();
  const notices: Notice[] = [];
  const bought: string[] = [];
  const boughtItems = new BoughtItems(record.handle, storage);
  const stage = fakeStage();
  let drawn = true;
  const seasonShop = fakeSeasonShop();
  const views: SeasonViewPatch[] = [];
  const pending = [...(options.pending ?? [])];
  const records = [...(options.records ?? [])];
  const sent: Array<[string, number, string]> = [];
  let credits = options.credits === undefined ? 500 : options.credits;
  const account = {
    active: () => record,
    stores: () => [record],
    chooseType: (_handle: string, type: string) => {
      record.type = type;
      record.typeChosen = true;
    },
    buy: async (item: string, amount: number, label: string) => {
      sent.push([item, amount, label]);
      const outcome = options.buy ? await options.buy(item, amount, label) : ({ ok: true } as const);
      if (outcome.ok && credits !== null) credits -= amount;
      return outcome;
    },
  } as unknown as Account;
  const ledger = new StampLedger(record.handle, storage, () => now);
  const owned = new OwnedTypes(record.handle, storage);
  const seasons = new RetailSeasons(record.handle, () => 'UTC', { storage, now: () => now });
  let economy: Economy;
  const milestones = new Milestones(record.handle, () => economy.awardTrophies(), { storage, now: () => now });
  let changes = 0;
  economy = new Economy({
    store: record,
    account,
    client: {
      settlePending: async () => pending.shift() ?? [],
      spends: async () => (records.length ? records.shift()! : null),
    },
    ledger,
    bought: boughtItems,
    owned,
    seasons,
    milestones,
    settings,
    storage,
    now: () => now,
    stage: () => (drawn ? stage : null),
    seasonShop: () => seasonShop,
    credits: () => ({ known: credits !== null, credits: credits ?? 0 }),
    syncCredits: () => {},
    creditsSpent: () => {},
    notice: (n) => void notices.push(n),
    changed: () => void (changes += 1),
    openBuyCredits: () => {},
    setSeasonView: (patch) => void views.push(patch),
  });
  return {
    economy, storage, settings, notices, bought, boughtItems, stage, seasonShop, views, sent, ledger, owned, seasons, milestones, record,
    advance: (ms: number) => void (now += ms),
    setNow: (t: number) => void (now = t),
    setCredits: (n: number) => void (credits = n),
    changes: () => changes,
    setDrawn: (on: boolean) => void (drawn = on),
  };
}

const unknown: SpendOutcome = { ok: false, why: 'unknown', text: 'Pellax did not answer, so it is not known yet whether it went through.' };

describe('buying with credits', () => {
  it('buys through the account with the label "Pellax Vudi: {name}"', async () => {
    const t = setUp();
    expect(await t.economy.buyWithCredits(80, 'accessory:van', 'Delivery van')).toBe(true);
    expect(t.sent).toEqual([['accessory:van', 80, 'Pellax Vudi: Delivery van']]);
    expect(t.notices).toEqual([]);
  });

  it.each([
    ['an amount of 0', 0, 500],
    ['a negative amount', -5, 500],
    ['known credits below the amount', 80, 79],
  ])('refuses %s without asking Pellax', async (_name, amount, credits) => {
    const t = setUp({ credits });
    expect(await t.economy.buyWithCredits(amount, 'accessory:van', 'Delivery van')).toBe(false);
    expect(t.sent).toEqual([]);
  });

  it('asks Pellax when the credits are not known yet', async () => {
    const t = setUp({ credits: null });
    expect(await t.economy.buyWithCredits(80, 'accessory:van', 'Delivery van')).toBe(true);
  });

  it.each([
    ['unknown', unknown, 'Waiting for Pellax',
      'Pellax did not answer, so it is not known yet whether it went through. The app asks Pellax again by itself, and it is never paid for twice: if it went through, Delivery van appears in your shop.'],
    ['refused', { ok: false, why: 'refused', text: 'Try again tomorrow.' } as SpendOutcome, 'Nothing was bought', 'Try again tomorrow. No credits were taken.'],
    ['unavailable', { ok: false, why: 'unavailable', text: 'Pellax could not take the payment right now.' } as SpendOutcome, 'Nothing was bought',
      'Pellax could not take the payment right now. No credits were taken.'],
  ])('explains a purchase answered %s in a notice', async (_name, outcome, title, text) => {
    const t = setUp({ buy: async () => outcome });
    expect(await t.economy.buyWithCredits(80, 'accessory:van', 'Delivery van')).toBe(false);
    expect(t.notices.map((n) => [n.kind, n.icon, n.title, n.text, n.actions.map((a) => a.label)])).toEqual([['info', 'dollar', title, text, ['OK']]]);
  });

  it.each([
    ['a shortfall to the Shop drawer', { ok: false, why: 'short', text: 'Not enough credits.' } as SpendOutcome],
    ['one settled with the waiting purchases to their settling', { ok: false, why: 'settled', text: 'It went through.' } as SpendOutcome],
  ])('leaves %s: no notice, and the drawer applies nothing', async (_name, outcome) => {
    const t = setUp({ buy: async () => outcome });
    expect(await t.economy.buyWithCredits(80, 'accessory:van', 'Delivery van')).toBe(false);
    expect(t.notices).toEqual([]);
  });
});

describe('paying for a Shop piece', () => {
  it('stamps answer at once from the ledger', () => {
    const t = setUp();
    t.ledger.set(14);
    expect(t.economy.spendForItem(15, 'stamps', 'armchair')).toBe(false);
    expect(t.economy.spendForItem(10, 'stamps', 'bunting')).toBe(true);
    expect(t.ledger.balance()).toBe(4);
  });

  it('credits buy "accessory:{id}" under the piece’s catalogue name', async () => {
    const t = setUp();
    expect(await t.economy.spendForItem(80, 'credits', 'world-map')).toBe(true);
    expect(t.sent).toEqual([['accessory:world-map', 80, 'Pellax Vudi: World map wall']]);
  });

  it('building work the shop can no longer take is refused before anything is spent', async () => {
    const t = setUp();
    t.stage.room(0);
    expect(await t.economy.spendForItem(44, 'credits', 'tiles-wide')).toBe(false);
    expect(t.sent).toEqual([]);
  });
});

describe('applying a confirmed purchase', () => {
  it('a piece joins the bought pieces, is unlocked and named in the notice', async () => {
    const t = setUp();
    await t.economy.applyPurchase('accessory:van');
    expect(t.boughtItems.has('van')).toBe(true);
    expect(t.stage.calls).toEqual(['unlock van']);
    expect(t.notices.map((n) => [n.icon, n.title, n.text])).toEqual([['check', 'Your purchase went through', 'Pellax has answered: Delivery van is yours.']]);
  });

  it('a store type joins the owned types and is put in use', async () => {
    const t = setUp();
    await t.economy.applyPurchase('store-type:toys');
    expect(t.owned.owned()).toEqual(['toys']);
    expect(t.settings.get().storeType).toBe('toys');
    expect(t.notices[0]?.text).toBe('Pellax has answered: Toys shop is yours.');
  });

  it.each([
    ['the shop can take it: it is built and is yours', 1, 0, ['build tiles-wide'], 'Your purchase went through',
      'Pellax has answered: Floor tiles: wider shop is yours.'],
    ['the shop cannot take it now: it stays paid for, and building it later is free', 0, 1, ['pay ahead tiles-wide'], 'Paid for, not built',
      'Pellax has answered: Floor tiles: wider shop is paid for, but the shop could not take it just now, so nothing was built yet. It stays paid for: building it later is free.'],
    ['the shop can never take more of it: told plainly how to get the credits back', 0, 0, ['pay ahead tiles-wide'], 'Paid for, not built',
      'Pellax has answered: Floor tiles: wider shop was paid for, but the shop cannot take any more of it, so nothing was built. Undo it in Pellax > Settings > MCP and the credits go back to your store.'],
  ])('building work confirmed when %s', async (_name, room, ahead, calls, title, text) => {
    const t = setUp();
    t.stage.room(room);
    t.stage.ahead(ahead);
    await t.economy.applyPurchase('accessory:tiles-wide');
    expect(t.stage.calls).toEqual(calls);
    expect(t.notices.map((n) => [n.title, n.text])).toEqual([[title, text]]);
    expect(t.boughtItems.has('tiles-wide')).toBe(false);
  });

  it('building work confirmed while no shop is drawn is built once one is, also after a reload', async () => {
    const storage = memoryStorage();
    const first = setUp({ storage });
    first.setDrawn(false);
    await first.economy.applyPurchase('accessory:tiles-deep');
    expect(first.notices.map((n) => n.text)).toEqual([
      'Pellax has answered: Floor tiles: deeper shop is paid for. Nothing is built yet: it is built for you as soon as the shop is drawn.',
    ]);
    await first.economy.layOwedWork();
    expect(first.stage.calls).toEqual([]);
    // The page is reloaded; its shop is drawn this time.
    const again = setUp({ storage });
    await again.economy.layOwedWork();
    expect(again.stage.calls).toEqual(['build tiles-deep']);
    await again.economy.layOwedWork();
    expect(again.stage.calls).toEqual(['build tiles-deep']);
    expect(again.notices).toEqual([]);
  });
});

describe('settleSpends', () => {
  it('a purchase first answered "unknown" is applied with its notice once the next reconcile finds it went through', async () => {
    const t = setUp({ buy: async () => unknown, pending: [['accessory:van']], records: [[]] });
    await t.economy.buyWithCredits(80, 'accessory:van', 'Delivery van');
    expect(t.notices[0]?.title).toBe('Waiting for Pellax');
    expect(t.boughtItems.has('van')).toBe(false);
    await t.economy.settleSpends();
    expect(t.boughtItems.has('van')).toBe(true);
    expect(t.notices[1]?.title).toBe('Your purchase went through');
  });

  it('takes back each undone record once, however often it is seen', async () => {
    const undone = (id: number, item: string): SpendRecord => ({ id, item, label: '', undone: true });
    const t = setUp({
      records: [
        [undone(7, 'accessory:van'), { id: 8, item: 'accessory:world-map', label: '', undone: false }],
        [undone(7, 'accessory:van'), undone(9, 'accessory:world-map')],
      ],
    });
    t.boughtItems.add('van');
    t.boughtItems.add('world-map');
    await t.economy.settleSpends();
    expect(t.boughtItems.has('van')).toBe(false);
    expect(t.boughtItems.has('world-map')).toBe(true);
    expect(t.notices.map((n) => [n.title, n.text])).toEqual([[
      'Purchases given back in Pellax',
      'Delivery van was undone in Pellax > Settings > MCP, so the credits went back to your store and it has left the shop. You can buy it again at any time.',
    ]]);
    // Within 15 s nothing runs again.
    await t.economy.settleSpends();
    expect(t.stage.calls).toEqual(['revoke van']);
    t.advance(15_000);
    await t.economy.settleSpends();
    expect(t.stage.calls).toEqual(['revoke van', 'revoke world-map']);
    expect(readUndone(t.storage, 'blue-fox')).toEqual([7, 9]);
    expect(t.notices[1]?.text).toMatch(/^World map wall was undone/);
  });

  it('names several given-back purchases in one notice', async () => {
    const t = setUp({ records: [[{ id: 1, item: 'accessory:van', label: '', undone: true }, { id: 2, item: 'store-type:toys', label: '', undone: true }]] });
    t.owned.add('toys');
    t.boughtItems.add('van');
    await t.economy.settleSpends();
    expect(t.notices[0]?.text).toBe(
      'Delivery van, Toys shop were undone in Pellax > Settings > MCP, so the credits went back to your store and they have left the shop. You can buy them again at any time.',
    );
  });

  it('an undone type in use takes the shop back to the store’s own type; an id seen again is ignored', async () => {
    const record = store({ type: 'home' });
    const again = { id: 3, item: 'store-type:toys', label: '', undone: true };
    const t = setUp({ storeRecord: record, records: [[again], [again]] });
    t.owned.add('toys');
    t.settings.set({ storeType: 'toys' });
    await t.economy.settleSpends();
    expect(t.settings.get().storeType).toBe('home');
    expect(t.owned.owned()).toEqual([]);
    // Bought again later: the old undone record does not take it away a second time.
    t.owned.add('toys');
    t.advance(20_000);
    await t.economy.settleSpends();
    expect(t.owned.owned()).toEqual(['toys']);
    expect(t.notices).toHaveLength(1);
  });

  it('an undone piece that was never here changes nothing and shows nothing', async () => {
    const t = setUp({ records: [[{ id: 4, item: 'accessory:world-map', label: '', undone: true }]] });
    await t.economy.settleSpends();
    expect(t.notices).toEqual([]);
    expect(readUndone(t.storage, 'blue-fox')).toEqual([4]);
  });

  it('never runs twice at once', async () => {
    let release!: () => void;
    const t = setUp();
    let asked = 0;
    (t.economy as unknown as { d: { client: unknown } }).d.client = {
      settlePending: () => {
        asked += 1;
        return new Promise<string[]>((resolve) => (release = () => resolve([])));
      },
      spends: async () => null,
    };
    const first = t.economy.settleSpends();
    t.advance(20_000);
    await t.economy.settleSpends();
    release();
    await first;
    expect(asked).toBe(1);
  });

  it('keeps the 500 newest undone ids; an unreadable list counts as empty', async () => {
    const t = setUp({ records: [[{ id: 1000, item: 'accessory:van', label: '', undone: true }]] });
    t.storage.setItem(`${undonePrefix}blue-fox`, JSON.stringify(Array.from({ length: 500 }, (_, i) => i)));
    await t.economy.settleSpends();
    const kept = readUndone(t.storage, 'blue-fox');
    expect(kept).toHaveLength(500);
    expect(kept[0]).toBe(1);
    expect(kept[499]).toBe(1000);
    t.storage.setItem(`${undonePrefix}blue-fox`, 'nonsense');
    expect(readUndone(t.storage, 'blue-fox')).toEqual([]);
  });
});

describe('store types', () => {
  const typeStore = (): StoreRecord => store({ type: 'home', typeChosen: true });

  it('a merchant with 149 credits picking a locked type sees the short notice; nothing is bought', () => {
    const t = setUp({ credits: 149, storeRecord: typeStore() });
    t.economy.pickType('toys');
    expect(t.notices.map((n) => [n.title, n.text, n.actions.map((a) => a.label)])).toEqual([[
      'Toys is 150 credits',
      'You have 149, so 1 more are needed. A store type is paid for once and kept for ever. Credits are bought in your store’s Pellax settings.',
      ['Buy credits', 'Not now'],
    ]]);
    expect(t.sent).toEqual([]);
  });

  it('offers a locked type for 150 credits and buys it once confirmed', async () => {
    const t = setUp({ credits: 1200, storeRecord: typeStore() });
    t.economy.pickType('toys');
    const notice = t.notices[0]!;
    expect([notice.title, notice.text, notice.hint]).toEqual([
      'Get the Toys shop for 150 credits?',
      'It is paid for once and kept for ever: switch between Toys and your other types whenever you like, at no further cost. You have 1,200 credits, which leaves 1,050.',
      'Esc cancels. Nothing is spent.',
    ]);
    notice.actions[0]!.run();
    await new Promise((resolve) => setImmediate(resolve));
    expect(t.sent).toEqual([['store-type:toys', 150, 'Pellax Vudi: Toys shop']]);
    expect(t.owned.owned()).toEqual(['toys']);
    expect(t.settings.get().storeType).toBe('toys');
  });

  it('a type that became usable while the notice was open spends nothing', async () => {
    const t = setUp({ credits: 1200, storeRecord: typeStore() });
    t.economy.pickType('toys');
    t.owned.add('toys');
    t.notices[0]!.actions[0]!.run();
    await new Promise((resolve) => setImmediate(resolve));
    expect(t.sent).toEqual([]);
  });

  it('own, free and bought types switch at once', () => {
    const t = setUp({ storeRecord: typeStore() });
    t.owned.add('pets');
    for (const type of ['home', 'general', 'pets'] as const) {
      t.economy.pickType(type);
      expect(t.settings.get().storeType).toBe(type);
    }
    expect(t.notices).toEqual([]);
  });

  it('a general store not yet chosen is offered its free choice', () => {
    const record = store({ type: 'general', typeChosen: false });
    const t = setUp({ storeRecord: record });
    expect(t.economy.typeStanding('toys')).toBe('choice');
    t.economy.pickType('toys');
    const notice = t.notices[0]!;
    expect(notice.title).toBe('Make Toys your free choice?');
    notice.actions[0]!.run();
    expect(record.type).toBe('toys');
    expect(t.settings.get().storeType).toBe('toys');
    expect(t.sent).toEqual([]);
  });
});

describe('stamps', () => {
  it('earns once per paid key; a record day unlocks the balloons', () => {
    const t = setUp();
    expect(t.economy.earnStamps('first_order', '2026-10-01')).toBe(1);
    expect(t.economy.earnStamps('first_order', '2026-10-01')).toBe(0);
    expect(t.economy.earnStamps('first_order', '2026-10-02')).toBe(1);
    expect(t.economy.earnStamps('record_day', '2026-10-02')).toBe(10);
    expect(t.boughtItems.has('balloons')).toBe(true);
    expect(t.stage.calls).toEqual(['unlock balloons']);
    expect(t.economy.stamps()).toBe(12);
  });

  it('two orders on one day earn the first order once; the order that beats every earlier day earns the record', () => {
    const t = setUp();
    t.economy.orderPlayed();
    t.advance(86_400_000);
    t.economy.orderPlayed();
    t.economy.orderPlayed();
    const kinds = t.ledger.recent().map((e) => e.kind);
    expect(kinds.filter((k) => k === 'first_order')).toHaveLength(2);
    expect(kinds.filter((k) => k === 'record_day')).toHaveLength(1);
    expect(t.boughtItems.has('balloons')).toBe(true);
  });

  it('a trophy pays once, with the record day named "Record day"', () => {
    const t = setUp();
    t.economy.orderPlayed();
    t.economy.awardTrophies();
    t.economy.awardTrophies();
    expect(t.ledger.recent().filter((e) => e.kind === 'trophy').map((e) => e.detail)).toEqual(['First order']);
  });
});

describe('season pieces', () => {
  // 1 October 2026: the first day of Halloween.
  const halloween = Date.UTC(2026, 9, 1, 12);

  it('on the first day of Halloween the scarecrow is earned (1 stamp), unlocked and placed', async () => {
    const t = setUp({ at: halloween });
    await t.economy.checkDay();
    expect(t.ledger.recent().map((e) => [e.kind, e.stamps, e.detail])).toEqual([['season_piece', 1, 'Scarecrow']]);
    expect(t.boughtItems.has('scarecrow')).toBe(true);
    expect(t.seasonShop.calls).toEqual(['add scarecrow', 'rebuild', 'place scarecrow']);
    expect(t.seasons.placed()).toEqual(['scarecrow']);
    expect(t.views.at(-1)).toEqual({ season: 'halloween', orders: 0, day: '2026-10-01', blackFriday: '11-27' });
    // The same day again changes nothing.
    await t.economy.checkDay();
    expect(t.seasonShop.calls).toHaveLength(3);
  });

  it('with the seasons setting off, pieces are still earned but neither placed nor removed', async () => {
    const t = setUp({ at: halloween });
    t.settings.set({ seasons: false });
    await t.economy.checkDay();
    expect(t.boughtItems.has('scarecrow')).toBe(true);
    expect(t.seasonShop.calls).toEqual([]);
    expect(t.views.at(-1)?.season).toBeNull();
  });

  it('the next day brings the next piece; after Halloween its pieces leave the shop but stay bought', async () => {
    const t = setUp({ at: halloween });
    await t.economy.checkDay();
    t.advance(86_400_000);
    await t.economy.checkDay();
    expect(t.boughtItems.has('ghost-lantern')).toBe(true);
    t.setNow(Date.UTC(2026, 10, 2, 12));
    await t.economy.checkDay();
    expect(t.seasonShop.calls.filter((c) => c.startsWith('take out'))).toEqual(['take out scarecrow', 'take out ghost-lantern']);
    expect(t.seasonShop.inShopNow.size).toBe(0);
    expect(t.boughtItems.has('scarecrow')).toBe(true);
    expect(t.seasons.stale()).toEqual([]);
  });

  it('after a rebuild in another look, the season pieces standing in the shop are placed again, and only those', async () => {
    const t = setUp({ at: halloween });
    await t.economy.placeSeasonPiecesAgain();
    expect(t.seasonShop.calls).toEqual([]);
    t.seasonShop.inShopNow.add('van');
    t.seasonShop.inShopNow.add('pumpkins');
    t.seasonShop.inShopNow.add('xmas-tree');
    await t.economy.placeSeasonPiecesAgain();
    expect(t.seasonShop.calls).toEqual(['place pumpkins,xmas-tree']);
  });

  it('words: the hint counts the days still needed; the note tells the days left and the pieces so far', async () => {
    const t = setUp({ at: halloween });
    expect(t.economy.seasonPieceHint('scarecrow')).toBe('Open the app on another day of Halloween');
    expect(t.economy.seasonPieceHint('pumpkins')).toBe('Open the app on 4 more days of Halloween');
    expect(t.economy.seasonPieceHint('van')).toBe('Earned in its season');
    await t.economy.checkDay();
    expect(t.economy.seasonPieceHint('pumpkins')).toBe('Open the app on 3 more days of Halloween');
    expect(t.economy.seasonalNote()).toBe(
      'Halloween, October: 31 days left. Each day you open the app brings the next piece: 1 of 5 so far. They are yours for good and come back each year.',
    );
    t.setNow(Date.UTC(2026, 9, 31, 12));
    expect(t.economy.seasonalNote()).toMatch(/^Halloween, October: 1 day left\./);
    t.setNow(Date.UTC(2026, 4, 10, 12));
    expect(t.economy.seasonalNote()).toBe('Pieces you earned in a season. They come back into the shop by themselves while their season runs.');
    t.setNow(Date.UTC(2026, 5, 10, 12));
    expect(t.economy.seasonalNote()).toBe(
      'Summer sales is on. Its set is still being made; pieces you earned in other seasons are below, to place whenever you like.',
    );
  });
});

describe('the start', () => {
  it('earns the first store, unlocks the anniversary tree and notes the day', async () => {
    const t = setUp({ at: Date.UTC(2026, 4, 10, 12) });
    await t.economy.boot();
    expect(t.ledger.recent().map((e) => [e.kind, e.detail])).toEqual([['first_store', 'Blue Fox']]);
    expect(t.boughtItems.has('anniversary-tree')).toBe(true);
    expect(t.boughtItems.has('balloons')).toBe(false);
  });
});
