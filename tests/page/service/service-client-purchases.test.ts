import { describe, expect, it } from 'vitest';
import type { Balance, StoreRecord } from '../../../web/service/account';
import { pendingSpendsPrefix, purchaseLabel, type PendingSpend } from '../../../web/service/pending-spends';
import { emptySavedStores, savedStoresKey, type SavedStores } from '../../../web/service/saved-stores';
import { ServiceClient } from '../../../web/service/service-client';
import { memoryStorage } from '../../../web/settings/storage';
import { fakeClock, fakeHost, settle, type Handler } from './fake-host';

const store = (handle: string): StoreRecord => ({
  handle, name: handle, domain: `${handle}.myshopify.com`, logo: null, type: 'general', typeChosen: false,
});

const balance = (extra: Partial<Balance> = {}): Balance => ({
  allowance: 1000, used: 100, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true, ...extra,
});

const oneStore = (): Partial<SavedStores> => ({
  stores: [store('blue-fox')], active: 'blue-fox', first: 'blue-fox', balances: { 'blue-fox': balance() },
});

const pendingKey = pendingSpendsPrefix + 'blue-fox';

/** A client on one store whose keys count up: k1, k2, … */
async function setUp(handler: Handler, saved: Partial<SavedStores> | null = oneStore(), passive = false) {
  const clock = fakeClock(Date.UTC(2026, 3, 1, 10, 0, 0));
  const host = fakeHost((name, args) => (name === 'pellax_status' ? { connected: true, scope: 'mcp:read' } : handler(name, args)), clock);
  const storage = memoryStorage();
  if (saved) storage.setItem(savedStoresKey, JSON.stringify({ ...emptySavedStores(), ...saved }));
  let keys = 0;
  const client = new ServiceClient(passive, { invoke: host.invoke, storage, clock, newKey: () => `k${++keys}` });
  await client.ready;
  host.sent.length = 0;
  const pending = (): PendingSpend[] => JSON.parse(storage.getItem(pendingKey) ?? '[]');
  const spendsSent = () => host.sent.filter((s) => s.name === 'pellax_spend').map((s) => s.args ?? {});
  return { client, host, storage, pending, spendsSent };
}

/** Answers the purchase command from a queue: a reply object, or a thrown text. */
function replies(...queue: Array<{ status: number; answer: unknown } | string>): Handler {
  return (name) => {
    if (name !== 'pellax_spend') throw `failed: no answer for ${name}`;
    const next = queue.shift();
    if (next === undefined) throw 'failed: nothing more queued';
    if (typeof next === 'string') throw next;
    return next;
  };
}

const ok = { status: 200, answer: { ok: true } };

describe('buy: the outcome of each answer', () => {
  const cases: Array<[string, { status: number; answer: unknown }, string, string | null, boolean]> = [
    // name, reply, why (or "ok"), text, stays waiting
    ['200 with ok', ok, 'ok', null, false],
    ['409', { status: 409, answer: {} }, 'short', 'Not enough credits.', false],
    ['reason insufficient', { status: 402, answer: { reason: 'insufficient' } }, 'short', 'Not enough credits.', false],
    ['429', { status: 429, answer: {} }, 'refused', 'Pellax allows only so many credits to be spent on Pellax Vudi in one day. Try again tomorrow.', false],
    ['code cap', { status: 400, answer: { code: 'cap' } }, 'refused', 'Pellax allows only so many credits to be spent on Pellax Vudi in one day. Try again tomorrow.', false],
    ['reason plan', { status: 403, answer: { reason: 'plan' } }, 'refused', 'Your store’s Pellax plan does not allow spending credits here right now.', false],
    ['error blocked', { status: 403, answer: { error: 'blocked' } }, 'refused', 'Your store’s Pellax plan does not allow spending credits here right now.', false],
    ['reason forbidden', { status: 403, answer: { reason: 'forbidden' } }, 'refused', 'Your store’s Pellax plan does not allow spending credits here right now.', false],
    ['reason store', { status: 403, answer: { reason: 'store' } }, 'refused', 'This store is no longer on Pellax Vudi’s connection.', false],
    ['503', { status: 503, answer: {} }, 'unavailable', 'Pellax could not take the payment right now.', false],
    ['reason unavailable', { status: 400, answer: { reason: 'unavailable' } }, 'unavailable', 'Pellax could not take the payment right now.', false],
    ['404', { status: 404, answer: {} }, 'unavailable', 'Buying with credits is not available from Pellax yet.', false],
    ['502', { status: 502, answer: {} }, 'unknown', 'Pellax did not finish answering, so it is not known yet whether it went through.', true],
    ['500', { status: 500, answer: null }, 'unknown', 'Pellax did not finish answering, so it is not known yet whether it went through.', true],
    ['status 0', { status: 0, answer: null }, 'unknown', 'Pellax did not finish answering, so it is not known yet whether it went through.', true],
    ['200 without ok or reason', { status: 200, answer: {} }, 'unavailable', 'Pellax could not take the payment right now.', false],
    ['200 with ok false', { status: 200, answer: { ok: false } }, 'unavailable', 'Pellax could not take the payment right now.', false],
    ['a 418', { status: 418, answer: 'teapot' }, 'unavailable', 'Pellax could not take the payment right now.', false],
  ];
  it.each(cases)('%s', async (_name, reply, why, text, staysWaiting) => {
    const { client, pending } = await setUp(replies(reply));
    const outcome = await client.buy('accessory:van', 80, 'Pellax Vudi: Delivery van');
    expect(outcome).toEqual(why === 'ok' ? { ok: true } : { ok: false, why, text });
    expect(pending().map((e) => e.item)).toEqual(staysWaiting ? ['accessory:van'] : []);
  });

  it('a reason "store" drops the store from the connection', async () => {
    const { client } = await setUp(replies({ status: 403, answer: { reason: 'store' } }));
    await client.buy('accessory:van', 80, 'Van');
    expect(client.stores()).toEqual([]);
  });
});

describe('buy: rejections by the host', () => {
  const cases: Array<[string, Array<{ status: number; answer: unknown } | string>, Record<string, unknown>, number, boolean]> = [
    ['offline, then ok', ['offline: no network', ok], { ok: true }, 2, false],
    ['busy, then ok', ['busy: slow down', ok], { ok: true }, 2, false],
    ['unavailable, then a 503', ['unavailable: down', { status: 503, answer: {} }], { ok: false, why: 'unavailable', text: 'Pellax could not take the payment right now.' }, 2, false],
    ['offline twice', ['offline: no network', 'offline: still none'],
      { ok: false, why: 'unknown', text: 'Pellax did not answer, so it is not known yet whether it went through.' }, 2, true],
    ['failed is not tried again', ['failed: bad request'], { ok: false, why: 'unavailable', text: 'Pellax could not take the payment right now.' }, 1, false],
    ['a text without a fault word', ['something broke'], { ok: false, why: 'unavailable', text: 'Pellax could not take the payment right now.' }, 1, false],
    ['timeout is not tried again', ['timeout: too slow'], { ok: false, why: 'unavailable', text: 'Pellax could not take the payment right now.' }, 1, false],
    ['disconnected ends the connection', ['disconnected: gone'], { ok: false, why: 'unavailable', text: 'The connection to Pellax has ended.' }, 1, false],
    ['not-connected ends the connection', ['not-connected: none'], { ok: false, why: 'unavailable', text: 'The connection to Pellax has ended.' }, 1, false],
  ];
  it.each(cases)('%s', async (_name, queue, expected, sends, staysWaiting) => {
    const { client, pending, spendsSent } = await setUp(replies(...queue));
    expect(await client.buy('accessory:van', 80, 'Van')).toEqual(expected);
    expect(spendsSent()).toHaveLength(sends);
    // Every try of one purchase carries the same key.
    expect(new Set(spendsSent().map((a) => a.key))).toEqual(new Set(['k1']));
    expect(pending().length).toBe(staysWaiting ? 1 : 0);
  });

  it('a disconnected rejection forgets the stores', async () => {
    const { client } = await setUp(replies('disconnected: gone'));
    await client.buy('accessory:van', 80, 'Van');
    expect(client.stores()).toEqual([]);
  });
});

describe('buy: the waiting list', () => {
  it('sends the store, item, label, amount and a 32-character hexadecimal key without dashes by default', async () => {
    const clock = fakeClock(0);
    const host = fakeHost((name) => (name === 'pellax_spend' ? ok : { connected: true, scope: '' }), clock);
    const storage = memoryStorage();
    storage.setItem(savedStoresKey, JSON.stringify({ ...emptySavedStores(), ...oneStore() }));
    const client = new ServiceClient(false, { invoke: host.invoke, storage, clock });
    await client.ready;
    await client.buy('store-type:toys', 150, 'Pellax Vudi: Toys shop');
    const args = host.sent.find((s) => s.name === 'pellax_spend')?.args ?? {};
    expect(args).toMatchObject({ store: 'blue-fox', item: 'store-type:toys', label: 'Pellax Vudi: Toys shop', amount: 150 });
    expect(String(args.key)).toMatch(/^[0-9a-f]{32}$/);
  });

  it('a second buy of a waiting item resends the first key, amount and label, not the new ones', async () => {
    const { client, spendsSent, pending } = await setUp(replies({ status: 502, answer: {} }, ok));
    expect((await client.buy('accessory:van', 80, 'First label')).ok).toBe(false);
    expect(pending()).toEqual([{ item: 'accessory:van', amount: 80, label: 'First label', key: 'k1' }]);
    expect(await client.buy('accessory:van', 95, 'Second label')).toEqual({ ok: true });
    expect(spendsSent()).toEqual([
      { store: 'blue-fox', item: 'accessory:van', label: 'First label', amount: 80, key: 'k1' },
      { store: 'blue-fox', item: 'accessory:van', label: 'First label', amount: 80, key: 'k1' },
    ]);
    expect(pending()).toEqual([]);
  });

  it('a waiting purchase survives a new client on the same storage (a restart) and keeps its key', async () => {
    const first = await setUp(replies({ status: 500, answer: {} }));
    await first.client.buy('accessory:van', 80, 'Van');
    const host = fakeHost((name) => (name === 'pellax_spend' ? ok : { connected: true, scope: '' }));
    const again = new ServiceClient(false, { invoke: host.invoke, storage: first.storage, clock: fakeClock(0), newKey: () => 'other' });
    await again.ready;
    expect(await again.buy('accessory:van', 80, 'Van')).toEqual({ ok: true });
    expect(host.sent.filter((s) => s.name === 'pellax_spend').map((s) => s.args?.key)).toEqual(['k1']);
  });

  it('keeps the first 80 of a 100-character label', async () => {
    const { client, spendsSent } = await setUp(replies(ok));
    await client.buy('accessory:van', 80, 'x'.repeat(100));
    expect(spendsSent()[0]?.label).toBe('x'.repeat(80));
  });

  it('never holds more than 20 waiting purchases: a 21st drops the oldest', async () => {
    const queue = Array.from({ length: 21 }, () => ({ status: 502, answer: {} }));
    const { client, pending } = await setUp(replies(...queue));
    for (let i = 1; i <= 21; i++) await client.buy(`accessory:piece-${i}`, 1, `Piece ${i}`);
    const items = pending().map((e) => e.item);
    expect(items).toHaveLength(20);
    expect(items[0]).toBe('accessory:piece-2');
    expect(items[19]).toBe('accessory:piece-21');
  });

  it('an emptied list takes the key away', async () => {
    const { client, storage } = await setUp(replies({ status: 502, answer: {} }, ok));
    await client.buy('accessory:van', 80, 'Van');
    expect(storage.map.has(pendingKey)).toBe(true);
    await client.buy('accessory:van', 80, 'Van');
    expect(storage.map.has(pendingKey)).toBe(false);
  });

  it('reads only entries with a text item and key and a numeric amount; junk reads as empty', async () => {
    const { client, storage } = await setUp(replies());
    storage.setItem(pendingKey, JSON.stringify([
      { item: 'accessory:van', amount: 80, label: 'Van', key: 'a' },
      { item: 'accessory:cat', amount: '30', key: 'b' },
      { item: 7, amount: 1, key: 'c' },
      { item: 'accessory:goal', amount: 20, key: 'd' },
      'noise',
    ]));
    expect(client.pendingOf('blue-fox').map((e) => e.key)).toEqual(['a', 'd']);
    storage.setItem(pendingKey, '{not json');
    expect(client.pendingOf('blue-fox')).toEqual([]);
  });

  it('without an active store answers unavailable and sends nothing', async () => {
    const { client, host } = await setUp(replies(), null);
    expect(await client.buy('accessory:van', 80, 'Van')).toEqual({ ok: false, why: 'unavailable', text: 'No store is connected.' });
    expect(host.sent).toEqual([]);
  });

  it('keeps the balance that the answer’s usage carries', async () => {
    const { client } = await setUp(replies({ status: 200, answer: { ok: true, usage: { limit: 1000, used: 180, extra_left: 5 } } }));
    await client.buy('accessory:van', 80, 'Van');
    expect(client.balance()).toMatchObject({ allowance: 1000, used: 180, extra: 5, known: true });
  });
});

describe('purchaseLabel', () => {
  const pair = '😀'; // two code units
  it.each([
    ['plain text stays', 'Pellax Vudi: Delivery van', 'Pellax Vudi: Delivery van'],
    ['cut at 80 code units', 'a'.repeat(79) + 'bc', 'a'.repeat(79) + 'b'],
    ['a pair that would straddle 80 is left out whole', 'a'.repeat(79) + pair, 'a'.repeat(79)],
    ['a pair that ends at 80 stays', 'a'.repeat(78) + pair + 'z', 'a'.repeat(78) + pair],
    ['control characters are left out', 'Van\n\t\u0000\u007f\u0085 sign', 'Van sign'],
    ['a lone high surrogate is left out', 'Van \ud83d!', 'Van !'],
    ['a lone low surrogate is left out', '\ude00Van', 'Van'],
  ])('%s', (_name, given, expected) => {
    const label = purchaseLabel(given);
    expect(label).toBe(expected);
    expect(label.length).toBeLessThanOrEqual(80);
    expect(label).not.toMatch(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/);
  });
});

describe('settlePending', () => {
  it('sends each waiting purchase in order with its key; answers the ones that went through, keeps the unknown', async () => {
    const { client, storage, pending, spendsSent } = await setUp(
      replies(ok, { status: 502, answer: {} }, { status: 409, answer: {} }),
    );
    storage.setItem(pendingKey, JSON.stringify([
      { item: 'accessory:van', amount: 80, label: 'Van', key: 'a' },
      { item: 'accessory:world-map', amount: 80, label: 'Map', key: 'b' },
      { item: 'store-type:toys', amount: 150, label: 'Toys', key: 'c' },
    ]));
    expect(await client.settlePending()).toEqual(['accessory:van']);
    expect(spendsSent().map((a) => a.key)).toEqual(['a', 'b', 'c']);
    expect(pending().map((e) => e.key)).toEqual(['b']);
  });

  it('does nothing in the small view or without a store', async () => {
    for (const [saved, passive] of [[oneStore(), true], [null, false]] as const) {
      const { client, storage, host } = await setUp(replies(ok), saved, passive);
      storage.setItem(pendingKey, JSON.stringify([{ item: 'accessory:van', amount: 80, label: 'Van', key: 'a' }]));
      expect(await client.settlePending()).toEqual([]);
      expect(host.sent).toEqual([]);
    }
  });

  it('an entry another sender removed meanwhile is not put back', async () => {
    let client!: ServiceClient;
    const handler: Handler = (_name, args) => {
      // While the first entry is on its way, the second is answered elsewhere and leaves.
      if (args?.key === 'a') client.keepPending('blue-fox', client.pendingOf('blue-fox').filter((e) => e.key !== 'b'));
      return { status: 502, answer: {} };
    };
    const set = await setUp(handler);
    client = set.client;
    set.storage.setItem(pendingKey, JSON.stringify([
      { item: 'accessory:van', amount: 80, label: 'Van', key: 'a' },
      { item: 'accessory:cat', amount: 30, label: 'Cat', key: 'b' },
    ]));
    await client.settlePending();
    expect(set.pending().map((e) => e.key)).toEqual(['a']);
  });
});

describe('a purchase sent by the buyer and by the settling at once', () => {
  /** Purchase answers the test lets go one by one. */
  function heldReplies() {
    const held: Array<(reply: unknown) => void> = [];
    const handler: Handler = (name) => {
      if (name !== 'pellax_spend') throw `failed: no answer for ${name}`;
      return new Promise((resolve) => held.push(resolve));
    };
    return { handler, answerAll: () => held.splice(0).forEach((answer) => answer(ok)), waiting: () => held.length };
  }

  it('still on its way from the Shop drawer: the settling leaves it to the buyer, so it is applied once', async () => {
    const answers = heldReplies();
    const { client, pending, spendsSent } = await setUp(answers.handler);
    const bought = client.buy('accessory:tiles-wide', 44, 'Pellax Vudi: Floor tiles: wider shop');
    await settle();
    expect(pending().map((e) => e.key)).toEqual(['k1']);
    const settled = client.settlePending();
    await settle();
    answers.answerAll();
    expect(await bought).toEqual({ ok: true });
    expect(await settled).toEqual([]);
    expect(spendsSent().map((a) => a.key)).toEqual(['k1']);
    expect(pending()).toEqual([]);
  });

  it('already on its way from the settling: the buyer waits for that answer, and only the settling applies it', async () => {
    const answers = heldReplies();
    const { client, storage, pending, spendsSent } = await setUp(answers.handler);
    storage.setItem(pendingKey, JSON.stringify([{ item: 'accessory:tiles-wide', amount: 44, label: 'Tiles', key: 'a' }]));
    const settled = client.settlePending();
    await settle();
    const bought = client.buy('accessory:tiles-wide', 44, 'Pellax Vudi: Floor tiles: wider shop');
    await settle();
    expect(answers.waiting()).toBe(1);
    answers.answerAll();
    expect(await settled).toEqual(['accessory:tiles-wide']);
    expect(await bought).toMatchObject({ ok: false, why: 'settled' });
    expect(spendsSent().map((a) => a.key)).toEqual(['a']);
    expect(pending()).toEqual([]);
  });
});

describe('spends', () => {
  const cases: Array<[string, { status: number; answer: unknown } | string, unknown]> = [
    ['a list', { status: 200, answer: [{ id: 1, item: 'accessory:van', label: 'Van', refunded_at: '2026-04-01T10:00:00Z' }] },
      [{ id: 1, item: 'accessory:van', label: 'Van', undone: true }]],
    ['an object with spends; a record without a numeric id is skipped; refunded_at null is not undone',
      { status: 200, answer: { spends: [{ id: '2', item: 'accessory:cat' }, { id: 3, item: 'store-type:toys', refunded_at: null }, { id: 4 }] } },
      [{ id: 3, item: 'store-type:toys', label: '', undone: false }]],
    ['a status other than 200', { status: 404, answer: [] }, null],
    ['an answer that is neither', { status: 200, answer: { spends: 'none' } }, null],
    ['a rejection', 'offline: no network', null],
  ];
  it.each(cases)('%s', async (_name, reply, expected) => {
    const { client, host } = await setUp((name) => {
      if (name !== 'pellax_spends') throw 'failed: unexpected';
      if (typeof reply === 'string') throw reply;
      return reply;
    });
    expect(await client.spends('blue-fox')).toEqual(expected);
    expect(host.sent[0]?.args).toEqual({ store: 'blue-fox', since: null });
  });

  it('null in the small view, without asking', async () => {
    const { client, host } = await setUp(() => ({ status: 200, answer: [] }), oneStore(), true);
    expect(await client.spends('blue-fox')).toBeNull();
    expect(host.sent).toEqual([]);
  });

  it('a disconnected rejection ends the connection', async () => {
    const { client } = await setUp(() => {
      throw 'disconnected: gone';
    });
    expect(await client.spends('blue-fox')).toBeNull();
    expect(client.stores()).toEqual([]);
  });
});

describe('profile', () => {
  const cases: Array<[string, { status: number; answer: unknown } | string, unknown]> = [
    ['the facts', { status: 200, answer: { ok: true, name: 'Ada', email: 'ada@example.com', orders: 3, spent: 120.5 } },
      { ok: true, name: 'Ada', email: 'ada@example.com', orders: 3, spent: 120.5 }],
    ['missing facts', { status: 200, answer: { ok: true, orders: 'many', spent: Infinity } },
      { ok: true, name: '', email: '', orders: null, spent: null }],
    ['not signed in', { status: 404, answer: { reason: 'not_signed_in' } }, { ok: false, why: 'not-signed-in' }],
    ['not recent', { status: 404, answer: { reason: 'not_recent' } }, { ok: false, why: 'not-recent' }],
    ['429 without a reason', { status: 429, answer: {} }, { ok: false, why: 'cap' }],
    ['another status', { status: 500, answer: {} }, { ok: false, why: 'unavailable' }],
    ['a rejection', 'offline: no network', { ok: false, why: 'unavailable' }],
  ];
  it.each(cases)('%s', async (_name, reply, expected) => {
    const { client, host } = await setUp((name) => {
      if (name !== 'pellax_profile') throw 'failed: unexpected';
      if (typeof reply === 'string') throw reply;
      return reply;
    });
    expect(await client.profile('blue-fox', 'v-1')).toEqual(expected);
    expect(host.sent[0]?.args).toEqual({ store: 'blue-fox', visitor: 'v-1' });
  });

  it('reason store drops the store; the usage is kept', async () => {
    const { client } = await setUp(() => ({ status: 403, answer: { reason: 'store', usage: { limit: 10, used: 1 } } }));
    expect(await client.profile('blue-fox', 'v-1')).toEqual({ ok: false, why: 'unavailable' });
    expect(client.stores()).toEqual([]);
  });

  it('unavailable in the small view, without asking', async () => {
    const { client, host } = await setUp(() => ({ status: 200, answer: { ok: true } }), oneStore(), true);
    expect(await client.profile('blue-fox', 'v-1')).toEqual({ ok: false, why: 'unavailable' });
    expect(host.sent).toEqual([]);
  });
});
