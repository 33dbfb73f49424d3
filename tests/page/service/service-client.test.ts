import { describe, expect, it } from 'vitest';
import type { Balance, StoreRecord } from '../../../web/service/account';
import { emptySavedStores, savedStoresKey, type SavedStores } from '../../../web/service/saved-stores';
import { ServiceClient, smallViewText } from '../../../web/service/service-client';
import { memoryStorage } from '../../../web/settings/storage';
import type { ToolResult } from '../../../web/host/values';
import { fakeClock, fakeHost, settle, toolError, toolResult, type Handler } from './fake-host';

type Answer = (args: Record<string, unknown>) => unknown;

/** Answers tools by name and other commands by name; the stored connection cannot be read unless told. */
function byName(tools: Record<string, Answer>, commands: Record<string, Answer> = {}): Handler {
  return (name, args = {}) => {
    if (name === 'pellax_call') {
      const answer = tools[String(args.tool)];
      if (!answer) throw `failed: no answer for ${String(args.tool)}`;
      return answer(args);
    }
    const answer = commands[name];
    if (answer) return answer(args);
    if (name === 'pellax_status') throw 'unavailable: the keychain could not be read';
    throw `failed: no answer for ${name}`;
  };
}

const store = (handle: string, extra: Partial<StoreRecord> = {}): StoreRecord => ({
  handle, name: handle, domain: `${handle}.myshopify.com`, logo: null, type: 'general', typeChosen: false, ...extra,
});

const balance = (extra: Partial<Balance> = {}): Balance => ({
  allowance: 1000, used: 100, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true, ...extra,
});

/** Two stores of one connection, the first one active. */
const twoStores = (): Partial<SavedStores> => ({
  stores: [store('blue-fox'), store('red-owl')],
  active: 'blue-fox',
  first: 'blue-fox',
  balances: { 'blue-fox': balance(), 'red-owl': balance() },
});

// 10:00:30 UTC: half a minute before the clock minute turns.
const start = Date.UTC(2026, 3, 1, 10, 0, 30);

async function setUp(handler: Handler, saved: Partial<SavedStores> | null = twoStores(), passive = false) {
  const clock = fakeClock(start);
  const host = fakeHost(handler, clock);
  const storage = memoryStorage();
  if (saved) storage.setItem(savedStoresKey, JSON.stringify({ ...emptySavedStores(), ...saved }));
  const client = new ServiceClient(passive, { invoke: host.invoke, storage, clock });
  await client.ready;
  host.sent.length = 0;
  const stored = () => JSON.parse(storage.getItem(savedStoresKey) ?? 'null') as SavedStores;
  return { client, clock, host, storage, stored };
}

const live = (): ToolResult => toolResult({ active_sessions: { value: 3 } });

describe('the call budget', () => {
  it('holds the 56th call in a clock minute until 250 ms after it turns, while another store goes on', async () => {
    const { client, clock, host } = await setUp(byName({ get_live_signals: live }));
    const blue = Array.from({ length: 56 }, () => client.call('blue-fox', 'get_live_signals'));
    await settle();
    expect(host.sent.length).toBe(55);
    const red = await client.call('red-owl', 'get_live_signals');
    expect(red.ok).toBe(true);
    expect(host.sent.length).toBe(56);
    await clock.advance(Date.UTC(2026, 3, 1, 10, 1, 0, 249) - start);
    expect(host.sent.length).toBe(56);
    await clock.advance(1);
    expect(host.sent.length).toBe(57);
    expect(host.sent.at(-1)).toMatchObject({ at: Date.UTC(2026, 3, 1, 10, 1, 0, 250), args: { store: 'blue-fox' } });
    expect((await Promise.all(blue)).every((o) => o.ok)).toBe(true);
  });

  it('counts calls without a store against the first store', async () => {
    const { client, host } = await setUp(byName({ get_live_signals: live, get_connection: () => toolResult({}) }));
    for (let i = 0; i < 55; i++) void client.call('blue-fox', 'get_live_signals');
    void client.call(null, 'get_connection');
    await settle();
    expect(host.tools().filter((t) => t === 'get_connection')).toEqual([]);
  });

  it.each([
    ['12 s when the service asks for 12', 12, 12],
    ['600 s when the service asks for a day', 86_400, 600],
  ])('holds a store after a burst: %s', async (_label, asked, heldSecs) => {
    let first = true;
    const { client, clock, host } = await setUp(byName({
      get_live_signals: () => {
        if (!first) return live();
        first = false;
        return toolError('Slow down.', { reason: 'burst', retry_after_secs: asked });
      },
    }));
    expect(await client.call('blue-fox', 'get_live_signals')).toMatchObject({ ok: false, why: 'burst', wait: heldSecs });
    const next = client.call('blue-fox', 'get_live_signals');
    void client.call('red-owl', 'get_live_signals');
    await settle();
    expect(host.sent.map((s) => s.args?.store)).toEqual(['blue-fox', 'red-owl']);
    await clock.advance(heldSecs * 1000 - 1);
    expect(host.sent.length).toBe(2);
    await clock.advance(1);
    expect(host.sent.length).toBe(3);
    expect((await next).ok).toBe(true);
  });
});

describe('a call', () => {
  it('sends "add_store" through its own command with the named store', async () => {
    const { client, host } = await setUp(byName({}, { pellax_add_store: () => toolResult({ add_store_url: 'https://x/link?t=1' }) }));
    const outcome = await client.call(null, 'add_store', {}, { named: 'green-elk' });
    expect(outcome).toEqual({ ok: true, data: { add_store_url: 'https://x/link?t=1' }, meta: null });
    expect(host.sent).toMatchObject([{ name: 'pellax_add_store', args: { store: 'green-elk' } }]);
  });

  it('answers data {} when the tool gave no structured content', async () => {
    const { client } = await setUp(byName({ get_daily_summary: () => ({ content: [{ text: 'hi' }] }) }));
    expect(await client.call('blue-fox', 'get_daily_summary')).toEqual({ ok: true, data: {}, meta: null });
  });

  it.each([
    ['busy: Pellax asked the app to slow down', { why: 'busy', wait: 30 }, 2],
    ['offline: the app could not reach Pellax', { why: 'offline' }, 2],
    ['unavailable: Pellax did not answer', { why: 'unavailable' }, 2],
    ['timeout: no answer in time', { why: 'failed' }, 2],
    ['not a fault word', { why: 'failed' }, 2],
    ['not-connected: no store is connected', { why: 'not-connected' }, 0],
    ['disconnected: the connection was refused', { why: 'disconnected' }, 0],
  ])('reads the rejection %j', async (text, expected, storesLeft) => {
    const { client } = await setUp(byName({ get_live_signals: () => { throw text; } }));
    const outcome = await client.call('blue-fox', 'get_live_signals');
    expect(outcome).toEqual({ ok: false, ...expected, text });
    expect(client.stores().length).toBe(storesLeft);
  });

  it('keeps the balance of the later request when the answers come back reversed', async () => {
    const answers: Array<(r: ToolResult) => void> = [];
    const { client } = await setUp(byName({ get_live_signals: () => new Promise((resolve) => answers.push(resolve)) }));
    const earlier = client.call('blue-fox', 'get_live_signals');
    const later = client.call('blue-fox', 'get_live_signals');
    await settle();
    answers[1]?.(toolResult({}, { limit: 1000, used: 420 }));
    await later;
    answers[0]?.(toolResult({}, { limit: 1000, used: 400 }));
    await earlier;
    expect(client.balance()).toMatchObject({ allowance: 1000, used: 420, known: true });
  });

  it('takes the balance of answers that come in order', async () => {
    let used = 400;
    const { client, stored } = await setUp(byName({ get_live_signals: () => toolResult({}, { limit: 1000, used: used++ }) }));
    await client.call('blue-fox', 'get_live_signals');
    await client.call('blue-fox', 'get_live_signals');
    expect(client.balance().used).toBe(401);
    expect(stored().balances['blue-fox']?.used).toBe(401);
  });

  it.each([
    ['the store the usage names', { store: 'Red-Owl.myshopify.com', limit: 50, used: 5 }, 'red-owl', 5],
    ['the called store when the usage names none', { limit: 50, used: 5 }, 'blue-fox', 5],
  ])('keeps the usage for %s', async (_label, usage, handle, used) => {
    const { client } = await setUp(byName({ get_live_signals: () => toolResult({}, usage) }));
    await client.call('blue-fox', 'get_live_signals');
    expect(client.saved.balances[handle]).toMatchObject({ allowance: 50, used });
  });

  it('keeps no balance for a store name that is not a handle', async () => {
    const { client } = await setUp(byName({ get_live_signals: () => toolResult({}, { store: '../blue-fox', limit: 50, used: 5 }) }));
    const before = structuredClone(client.saved.balances);
    await client.call('blue-fox', 'get_live_signals');
    expect(client.saved.balances).toEqual(before);
  });

  it('sets the last charge from a usage without numbers, and changes no balance', async () => {
    const { client } = await setUp(byName({ get_live_signals: () => toolResult({}, { limit: 'lots', used: 5, charged_to: 'extra' }) }));
    await client.call('blue-fox', 'get_live_signals');
    expect(client.lastCharge).toBe('extra');
    expect(client.balance()).toEqual(balance());
  });

  it('clears the last charge when a result carries no usage', async () => {
    let withCharge = true;
    const { client } = await setUp(byName({
      get_live_signals: () => (withCharge ? toolResult({}, { limit: 5, used: 1, charged_to: 'extra' }) : toolResult({})),
    }));
    await client.call('blue-fox', 'get_live_signals');
    withCharge = false;
    await client.call('blue-fox', 'get_live_signals');
    expect(client.lastCharge).toBeNull();
  });

  it.each([
    ['https://admin.shopify.com/store/blue-fox/apps/pellax/app/settings/mcp', true],
    ['http://admin.shopify.com/store/blue-fox/apps/pellax/app/settings/mcp', false],
    ['https://admin.shopify.com.evil.example/store/blue-fox/app/settings/mcp', false],
    ['https://evil.example/admin.shopify.com/store/blue-fox/app/settings/mcp', false],
  ])('keeps the settings address %s: %s', async (address, kept) => {
    const { client } = await setUp(byName({ get_live_signals: () => toolResult({}, { settings_url: address }) }));
    await client.call('blue-fox', 'get_live_signals');
    expect(client.saved.settingsUrl['blue-fox']).toBe(kept ? address : undefined);
  });

  it.each([
    ['Pellax has used all of this month\'s requests; the store has 2 free limit resets left.', 2],
    ['Pellax has used all of this month\'s requests; extra requests can be added in the store\'s settings.', 0],
    ['Pellax has used all of this month\'s requests.', 5],
  ])('marks the credits used up on a quota failure %j', async (text, freeResets) => {
    const handler = byName({ get_live_signals: () => toolError(text, { reason: 'monthly_limit' }) });
    const { client, stored } = await setUp(handler, { ...twoStores(), balances: { 'blue-fox': balance({ used: 900, extra: 50, freeResets: 5 }) } });
    expect(await client.call('blue-fox', 'get_live_signals')).toMatchObject({ ok: false, why: 'quota' });
    expect(client.balance()).toMatchObject({ allowance: 1000, used: 1000, extra: 0, freeResets });
    expect(stored().balances['blue-fox']).toMatchObject({ used: 1000, extra: 0, freeResets });
  });

  it('drops a store that is no longer on the connection, and the first store becomes active', async () => {
    const { client } = await setUp(byName({ get_live_signals: () => toolError('red-owl is no longer on this connection.', { reason: 'forbidden' }) }));
    client.switchTo('red-owl');
    expect(await client.call('red-owl', 'get_live_signals')).toMatchObject({ ok: false, why: 'store-gone' });
    expect(client.stores().map((s) => s.handle)).toEqual(['blue-fox']);
    expect(client.active()?.handle).toBe('blue-fox');
    expect(client.saved.balances['red-owl']).toBeUndefined();
  });

  it('answers at once in the small view, sending nothing', async () => {
    const { client, host } = await setUp(byName({ get_live_signals: live }), twoStores(), true);
    expect(await client.call('blue-fox', 'get_live_signals')).toEqual({ ok: false, why: 'failed', text: smallViewText });
    expect(host.sent).toEqual([]);
  });
});

describe('a tool that says the connection is gone', () => {
  const goneText = 'The connection to Pellax is no longer valid. Connect again.';
  it.each([
    ['renews fine: only unavailable, the stores stay', () => null, 'unavailable', 2],
    ['rejects "disconnected": the stores go', () => { throw 'disconnected: the connection was refused'; }, 'disconnected', 0],
    ['rejects "not-connected": the stores go', () => { throw 'not-connected: no store is connected'; }, 'disconnected', 0],
    ['rejects "offline": unavailable, the stores stay', () => { throw 'offline: the app could not reach Pellax'; }, 'unavailable', 2],
  ])('rechecks before ending; the recheck %s', async (_label, recheck, why, storesLeft) => {
    const { client, host } = await setUp(byName({ get_live_signals: () => toolError(goneText, { reason: 'token' }) }, { pellax_recheck: recheck }));
    const outcome = await client.call('blue-fox', 'get_live_signals');
    expect(outcome).toMatchObject({ ok: false, why, text: goneText });
    expect(host.sent.map((s) => s.name)).toEqual(['pellax_call', 'pellax_recheck']);
    expect(client.stores().length).toBe(storesLeft);
  });

  it('clears the stores only once until a new connection is made', async () => {
    const { client } = await setUp(byName({ get_live_signals: () => { throw 'not-connected: no store is connected'; } }));
    await client.call('blue-fox', 'get_live_signals');
    client.apply({ store: 'green-elk' });
    await client.call('green-elk', 'get_live_signals');
    expect(client.stores().map((s) => s.handle)).toEqual(['green-elk']);
    client.clearEnded();
    await client.call('green-elk', 'get_live_signals');
    expect(client.stores()).toEqual([]);
  });
});

describe('taking the connection in', () => {
  const connection = {
    store: 'Blue-Fox.myshopify.com',
    stores: [
      { store: 'blue-fox', access_level: 'write' },
      { store: 'red-owl', access_level: 'read' },
      { store: 'Not A Handle!', access_level: 'write' },
      { store: 'green-elk', access_level: 'admin' },
    ],
    access_level: 'write',
    store_info: { name: 'Blue Fox', domain: 'bluefox.example', currency: 'EUR', time_zone: 'Europe/Berlin', category: 'Fashion_Apparel' },
    settings_url: 'https://admin.shopify.com/store/blue-fox/apps/pellax/app/settings/mcp',
  };

  it('builds the first store from its details and the others from their handles', async () => {
    const { client, host, stored } = await setUp(byName({ get_connection: () => toolResult({}) }), null);
    expect(client.apply(connection)).toBe(true);
    expect(client.stores()).toEqual([
      {
        handle: 'blue-fox', name: 'Blue Fox', domain: 'bluefox.example', logo: null, color: null, timeZone: 'Europe/Berlin',
        currency: 'EUR', tagline: 'blue-fox.myshopify.com', type: 'fashion', typeChosen: true,
      },
      {
        handle: 'red-owl', name: 'Red Owl', domain: 'red-owl.myshopify.com', logo: null, color: null, timeZone: null,
        currency: null, tagline: 'red-owl.myshopify.com', type: 'general', typeChosen: false,
      },
      {
        handle: 'green-elk', name: 'Green Elk', domain: 'green-elk.myshopify.com', logo: null, color: null, timeZone: null,
        currency: null, tagline: 'green-elk.myshopify.com', type: 'general', typeChosen: false,
      },
    ]);
    const saved = stored();
    expect([saved.first, saved.active, saved.levels, saved.infoKnown, saved.settingsUrl]).toEqual([
      'blue-fox', 'blue-fox', { 'blue-fox': 'write', 'red-owl': 'read' }, { 'blue-fox': true }, { 'blue-fox': connection.settings_url },
    ]);
    expect(client.writeStores().map((s) => s.handle)).toEqual(['blue-fox']);
    await settle();
    // The other stores' details are asked for, each once.
    expect(host.sent.filter((s) => s.args?.tool === 'get_connection').map((s) => s.args?.store)).toEqual(['red-owl', 'green-elk']);
  });

  it('takes the first store alone, with the answer\'s level and zone, when no list came', async () => {
    const { client } = await setUp(byName({}), null);
    client.apply({ store: 'blue-fox', access_level: 'read', time_zone: 'Asia/Tokyo' });
    expect(client.stores()).toMatchObject([{ handle: 'blue-fox', name: 'Blue Fox', timeZone: 'Asia/Tokyo', type: 'general', typeChosen: false }]);
    expect(client.saved.levels).toEqual({ 'blue-fox': 'read' });
    expect(client.saved.infoKnown).toEqual({});
  });

  it.each([
    ['a chosen type stays', { type: 'pets', typeChosen: true }, 'toys_kids', { type: 'pets', typeChosen: true }],
    ['a known category, a store seen before', { type: 'general', typeChosen: false }, 'toys_kids', { type: 'toys', typeChosen: false }],
    ['an unknown category', null, 'garden_tools', { type: 'general', typeChosen: false }],
    ['a known category, a new store', null, 'AUTOMOTIVE', { type: 'auto', typeChosen: true }],
    ['no category, the old type', { type: 'music', typeChosen: false }, undefined, { type: 'music', typeChosen: false }],
  ])('types the first store: %s', async (_label, old, category, expected) => {
    const saved = old ? { stores: [store('blue-fox', old)], first: 'blue-fox', active: 'blue-fox' } : null;
    const { client } = await setUp(byName({}), saved);
    client.apply({ store: 'blue-fox', store_info: { name: 'Blue Fox', ...(category ? { category } : {}) } });
    expect(client.stores()[0]).toMatchObject(expected);
  });

  it('keeps what it knew of a store the answer says little about', async () => {
    const old = store('red-owl', { name: 'Red Owl Records', logo: '/stores/x.png', color: '#123456', timeZone: 'Europe/Oslo', currency: 'NOK', tagline: 'Vinyl', type: 'music', typeChosen: true });
    const { client } = await setUp(byName({ get_connection: () => toolResult({}) }), { stores: [store('blue-fox'), old], first: 'blue-fox', active: 'blue-fox' });
    client.apply({ store: 'blue-fox', stores: [{ store: 'blue-fox' }, { store: 'red-owl' }] });
    expect(client.stores()[1]).toEqual({ ...old });
  });

  it.each([
    ['an active store still listed stays active', 'red-owl', 'red-owl'],
    ['an active store no longer listed gives way to the first', 'gone-away', 'blue-fox'],
    ['no active store: the first', null, 'blue-fox'],
  ])('%s', async (_label, active, expected) => {
    const { client } = await setUp(byName({ get_connection: () => toolResult({}) }), { ...twoStores(), active });
    client.apply({ store: 'blue-fox', stores: [{ store: 'red-owl' }, { store: 'blue-fox' }] });
    expect(client.saved.active).toBe(expected);
  });

  it.each([
    ['https://admin.shopify.com/store/blue-fox/apps/pellax/app/settings/mcp', true],
    ['https://admin.shopify.com.evil.example/store/blue-fox/app/settings/mcp', false],
    ['https://evil.example/store/blue-fox/app/settings/mcp', false],
    ['javascript:alert(1)', false],
  ])('keeps the settings address %s only on the admin host: %s', async (address, kept) => {
    const { client } = await setUp(byName({}), null);
    client.apply({ store: 'blue-fox', settings_url: address });
    expect(client.saved.settingsUrl).toEqual(kept ? { 'blue-fox': address } : {});
  });

  it.each([
    ['no store', { stores: [{ store: 'blue-fox' }] }],
    ['a store that is not a handle', { store: 'blue fox/../x' }],
    ['no answer', null],
  ])('changes nothing for %s', async (_label, answer) => {
    const { client, storage } = await setUp(byName({}));
    const before = storage.getItem(savedStoresKey);
    expect(client.apply(answer)).toBe(false);
    expect(storage.getItem(savedStoresKey)).toBe(before);
  });

  it('describes another store once per page life, again when asked to reread it', async () => {
    const answer = {
      store: 'red-owl', access_level: 'write', time_zone: 'America/Denver',
      store_info: { name: 'Red Owl Co', domain: 'redowl.example', currency: 'USD', category: 'toys_kids' },
    };
    const { client, host } = await setUp(byName({ get_connection: () => toolResult(answer) }));
    await client.describe('red-owl');
    await client.describe('red-owl');
    expect(client.stores()[1]).toMatchObject({ name: 'Red Owl Co', domain: 'redowl.example', currency: 'USD', timeZone: 'America/Denver', type: 'toys', typeChosen: true });
    expect([client.saved.levels['red-owl'], client.saved.infoKnown['red-owl']]).toEqual(['write', true]);
    expect(host.sent.length).toBe(1);
    await client.reread('red-owl');
    expect(host.sent.length).toBe(2);
  });

  it('refreshes from the connection\'s first store', async () => {
    const { client, host } = await setUp(byName({ get_connection: () => toolResult({ store: 'blue-fox', stores: [{ store: 'blue-fox' }] }) }));
    expect(await client.refresh()).toBe(true);
    expect(host.sent[0]?.args).toEqual({ store: null, tool: 'get_connection', args: {} });
    expect(client.stores().map((s) => s.handle)).toEqual(['blue-fox']);
  });

  it.each([
    ['no stores yet: the store the usage names', null, true, ['blue-fox']],
    ['stores saved: nothing', twoStores(), false, ['blue-fox', 'red-owl']],
  ])('takes a failed refresh with usage: %s', async (_label, saved, taken, handles) => {
    const { client } = await setUp(byName({
      get_connection: () => toolError('This store\'s Pellax plan does not include MCP access.', { reason: 'plan_limit' }, { store: 'blue-fox.myshopify.com' }),
    }), saved);
    expect(await client.refresh()).toBe(taken);
    expect(client.stores().map((s) => s.handle)).toEqual(handles);
  });
});

describe('at start', () => {
  it.each([
    ['not connected: the saved stores go', { connected: false }, []],
    ['connected: the stores are refreshed', { connected: true, scope: 'mcp' }, ['green-elk']],
  ])('%s', async (_label, status, handles) => {
    const handler = byName({ get_connection: () => toolResult({ store: 'green-elk' }) }, { pellax_status: () => status });
    const { client } = await setUp(handler);
    expect(client.stores().map((s) => s.handle)).toEqual(handles);
  });

  it('keeps the saved stores when the connection cannot be read', async () => {
    const { client } = await setUp(byName({}));
    expect(client.stores().length).toBe(2);
  });

  it('reads a damaged record as no stores', async () => {
    const clock = fakeClock(start);
    const storage = memoryStorage();
    storage.setItem(savedStoresKey, '{"stores": "many"');
    const client = new ServiceClient(true, { invoke: fakeHost(byName({}), clock).invoke, storage, clock });
    expect([client.stores(), client.active(), client.balance().known]).toEqual([[], null, false]);
  });
});

describe('a store handle named like an object’s own member', () => {
  it('has no balance, settings address or level before the service names them, also after a restart', async () => {
    const saved = { stores: [store('constructor')], active: 'constructor', first: 'constructor' };
    for (const restart of [false, true]) {
      const { client, storage } = await setUp(byName({}), saved, true);
      const reread = restart ? new ServiceClient(true, { invoke: fakeHost(byName({}), fakeClock(start)).invoke, storage, clock: fakeClock(start) }) : client;
      expect(reread.active()?.handle).toBe('constructor');
      expect(reread.balance()).toMatchObject({ known: false, allowance: 0, used: 0 });
      expect(typeof reread.balance()).toBe('object');
      reread.spend(5);
      expect(reread.writeStores()).toEqual([]);
    }
  });
});

describe('the stores', () => {
  it.each([
    ['its own settings address', { 'red-owl': 'https://admin.shopify.com/store/red-owl/apps/pellax/app/settings/mcp' }, 'https://admin.shopify.com/store/red-owl/apps/pellax'],
    ['the first store\'s, with the handle replaced', { 'blue-fox': 'https://admin.shopify.com/store/blue-fox/apps/pellax/app/settings/mcp' }, 'https://admin.shopify.com/store/red-owl/apps/pellax'],
    ['an address with another ending', { 'red-owl': 'https://admin.shopify.com/store/red-owl/apps/pellax/app' }, null],
    ['the first store\'s without its handle in the path', { 'blue-fox': 'https://admin.shopify.com/apps/pellax/app/settings/mcp' }, null],
    ['none', {}, null],
  ])('finds the service\'s base for a store from %s', async (_label, settingsUrl, expected) => {
    const { client } = await setUp(byName({}), { ...twoStores(), settingsUrl });
    expect(client.pellaxBase('red-owl')).toBe(expected);
  });

  it('switches only to a known store', async () => {
    const { client } = await setUp(byName({}));
    client.switchTo('red-owl');
    client.switchTo('nowhere');
    expect(client.active()?.handle).toBe('red-owl');
  });

  it('sets the store type once and shows it on a connected store', async () => {
    const { client } = await setUp(byName({}));
    client.setConnecting({ step: 'connected', store: { ...client.stores()[0]! } });
    client.chooseType('blue-fox', 'pets');
    client.chooseType('blue-fox', 'toys');
    expect(client.stores()[0]).toMatchObject({ type: 'pets', typeChosen: true });
    expect(client.state()).toMatchObject({ step: 'connected', store: { type: 'pets', typeChosen: true } });
  });

  it.each([
    ['right now', { active_sessions: { right_now: { value: 3.6 }, value: 9 } }, 4],
    ['the whole window', { active_sessions: { value: -3 } }, 0],
    ['not a number', { active_sessions: { value: '7' } }, null],
    ['nothing', {}, null],
  ])('peeks at the visitors %s', async (_label, data, expected) => {
    const { client, host } = await setUp(byName({ get_live_signals: () => toolResult(data) }));
    expect(await client.peek('red-owl')).toBe(expected);
    expect(host.sent[0]?.args).toEqual({ store: 'red-owl', tool: 'get_live_signals', args: { signals: ['active_sessions'], window_minutes: 5 } });
  });

  it('peeks at nothing when the call fails', async () => {
    const { client } = await setUp(byName({ get_live_signals: () => { throw 'offline: no network'; } }));
    expect(await client.peek('red-owl')).toBeNull();
  });

  it('reads the active store\'s daily summary, and none in the small view', async () => {
    const handler = byName({ get_daily_summary: () => toolResult({ today: { visitors: 4 } }) });
    expect(await (await setUp(handler)).client.summary()).toEqual({ today: { visitors: 4 } });
    expect(await (await setUp(handler, twoStores(), true)).client.summary()).toBeNull();
    expect(await (await setUp(handler, null)).client.summary()).toBeNull();
  });

  it.each([
    ['from the allowance', { used: 100, extra: 10 }, 5, { used: 105, extra: 10 }],
    ['past the allowance, from the extra', { used: 998, extra: 10 }, 5, { used: 1000, extra: 7 }],
    ['never below no extra', { used: 1000, extra: 1 }, 5, { used: 1000, extra: 0 }],
    ['nothing on an unknown balance', { used: 100, extra: 10, known: false }, 5, { used: 100, extra: 10 }],
  ])('spends credits %s', async (_label, start, n, expected) => {
    const { client } = await setUp(byName({}), { ...twoStores(), balances: { 'blue-fox': balance(start) } });
    client.spend(n);
    expect(client.balance()).toMatchObject(expected);
  });
});

describe('disconnecting', () => {
  it.each([
    ['the first store', twoStores()],
    ['the only store', { stores: [store('red-owl')], first: 'blue-fox', active: 'red-owl' }],
  ])('ends the whole connection for %s', async (_label, saved) => {
    const handle = saved.stores?.length === 1 ? 'red-owl' : 'blue-fox';
    const { client, host } = await setUp(byName({}, { pellax_disconnect: () => null }), saved);
    await client.disconnect(handle);
    expect(host.sent.map((s) => s.name)).toEqual(['pellax_disconnect']);
    expect(client.stores()).toEqual([]);
  });

  it('tells the caller when the connection could not be ended, and keeps the stores', async () => {
    const { client, stored } = await setUp(byName({}, { pellax_disconnect: () => { throw 'unavailable: the keychain could not be read'; } }));
    await expect(client.disconnect('blue-fox')).rejects.toMatchObject({ name: 'ServiceFault', fault: 'unavailable' });
    await expect(client.startOver()).rejects.toMatchObject({ fault: 'unavailable' });
    expect(client.stores().length).toBe(2);
    expect(stored().stores.length).toBe(2);
  });

  it.each([
    ['taken off', () => toolResult({ removed: true }), true],
    ['already unknown to the service', () => toolError('No such store.', { reason: 'not_found' }), true],
    ['no longer on the connection', () => toolError('red-owl is no longer on this connection.'), true],
  ])('takes another store off when it is %s', async (_label, answer, dropped) => {
    const { client, host } = await setUp(byName({ remove_store: answer }));
    await client.disconnect('red-owl');
    expect(host.sent[0]?.args).toEqual({ store: 'red-owl', tool: 'remove_store', args: {} });
    expect(client.stores().map((s) => s.handle)).toEqual(dropped ? ['blue-fox'] : ['blue-fox', 'red-owl']);
  });

  it.each([
    ['offline', () => { throw 'offline: the app could not reach Pellax'; }, 'offline'],
    ['a plan that forbids it', () => toolError('This connection is not allowed to do that.'), 'failed'],
  ])('keeps another store and tells the caller when it is %s', async (_label, answer, fault) => {
    const { client } = await setUp(byName({ remove_store: answer }));
    await expect(client.disconnect('red-owl')).rejects.toMatchObject({ name: 'ServiceFault', fault });
    expect(client.stores().length).toBe(2);
  });

  it('starts over: ends the connection, forgets the stores and goes back to idle', async () => {
    const { client } = await setUp(byName({}, { pellax_disconnect: () => null }));
    client.fail('plan');
    await client.startOver();
    expect([client.stores(), client.state()]).toEqual([[], { step: 'idle' }]);
  });
});

describe('listeners', () => {
  it('hears every save and every change of the connect state until removed', async () => {
    const { client } = await setUp(byName({}));
    let heard = 0;
    const stop = client.subscribe(() => { heard++; });
    client.switchTo('red-owl');
    client.fail('declined');
    client.reset();
    stop();
    client.switchTo('blue-fox');
    expect(heard).toBe(3);
  });
});

describe('what the connect machine takes from the client', () => {
  it('keeps its own connect state until a machine plugs in, then hands every member to it', async () => {
    const { client } = await setUp(byName({}));
    await client.connect(' blue-fox ');
    expect(client.state()).toEqual({ step: 'failed', error: 'unavailable', address: 'blue-fox' });
    const calls: string[] = [];
    let state: ReturnType<typeof client.state> = { step: 'idle' };
    client.useConnector({
      state: () => state,
      connect: (address) => { calls.push(`connect ${address}`); state = { step: 'waiting', address: address ?? null, returned: false }; },
      cancel: () => { calls.push('cancel'); },
      fail: (error) => { calls.push(`fail ${error}`); },
      reset: () => { calls.push('reset'); },
    });
    await client.connect('red-owl');
    expect(client.state()).toEqual({ step: 'waiting', address: 'red-owl', returned: false });
    await client.cancel();
    client.fail('declined');
    client.reset();
    expect(calls).toEqual(['connect red-owl', 'cancel', 'fail declined', 'reset']);
  });

  it('keeps the first store\'s balance from a connection\'s usage only over older requests', async () => {
    const answers: Array<(r: ToolResult) => void> = [];
    const { client } = await setUp(byName({ get_live_signals: () => new Promise((resolve) => answers.push(resolve)) }));
    const older = client.call('blue-fox', 'get_live_signals');
    await settle();
    client.keepFirstBalance({ 'pellax/usage': { limit: 2000, used: 7 } });
    answers[0]?.(toolResult({}, { limit: 1000, used: 900 }));
    await older;
    expect(client.balance()).toMatchObject({ allowance: 2000, used: 7 });
  });

  it.each([
    [{ 'pellax/usage': { store: 'Red-Owl.myshopify.com' } }, 'red-owl'],
    [{ 'pellax/usage': { store: 'red owl' } }, null],
    [{ 'pellax/usage': {} }, null],
    [null, null],
  ])('reads the store a usage names: %j → %s', async (meta, handle) => {
    const { client } = await setUp(byName({}));
    expect(client.usageStore(meta)).toBe(handle);
  });

  it('knows whether a connection exists and marks a known store active', async () => {
    const { client } = await setUp(byName({}), { stores: [store('red-owl')], first: 'blue-fox', active: 'red-owl' });
    expect([client.hasConnection(), client.handles()]).toEqual([false, ['red-owl']]);
    client.apply({ store: 'blue-fox', stores: [{ store: 'blue-fox' }, { store: 'red-owl' }] });
    client.makeActive('nowhere');
    expect(client.active()?.handle).toBe('red-owl');
    client.makeActive('blue-fox');
    expect([client.hasConnection(), client.active()?.handle]).toEqual([true, 'blue-fox']);
  });

  it('reads failure words and addresses as the rest of the client does', async () => {
    const { client } = await setUp(byName({}));
    expect(client.failureWord('Nope.', { 'pellax/error': { reason: 'blocked' } })).toBe('plan-inactive');
    expect(client.parseAddress('https://admin.shopify.com/store/green-elk')).toBe('green-elk');
    expect(client.normalizeHandle(' Green-Elk.myshopify.com')).toBe('green-elk');
  });

  it('adds a store through the add-store command and opens its link', async () => {
    const { client, host } = await setUp(byName({}, {
      pellax_add_store: () => toolResult({ add_store_url: 'https://pellax.example/link?t=abc' }),
      pellax_open_link: () => null,
    }));
    const outcome = await client.addStoreCall(null);
    expect(outcome).toMatchObject({ ok: true, data: { add_store_url: 'https://pellax.example/link?t=abc' } });
    await client.openAddStoreLink('https://pellax.example/link?t=abc');
    expect(host.sent.map((s) => [s.name, s.args])).toEqual([
      ['pellax_add_store', { store: null }],
      ['pellax_open_link', { url: 'https://pellax.example/link?t=abc' }],
    ]);
  });

  it('passes a host command\'s rejection on as a fault', async () => {
    const { client } = await setUp(byName({}, { pellax_connect: () => { throw 'waiting: another connection is being made'; } }));
    await expect(client.startConnection()).rejects.toMatchObject({ name: 'ServiceFault', fault: 'waiting' });
    await expect(client.invoke('pellax_connect_reopen')).rejects.toMatchObject({ fault: 'failed' });
  });
});
