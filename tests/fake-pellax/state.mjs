// The fake service's state: clients, codes, rotating tokens, stores, usage, spends,
// an event log with cursors, the request log and the fault switches.
import crypto from 'node:crypto';

export function token(prefix) {
  return `${prefix}_${crypto.randomBytes(18).toString('base64url')}`;
}

function defaultStores() {
  return [
    { handle: 'brenvoll-demo', name: 'Brenvoll Demo', access_level: 'read', time_zone: 'Europe/Oslo', currency: 'NOK',
      domain: 'brenvoll-demo.myshopify.com', category: 'home_living' },
  ];
}

export function createFakeState(origin) {
  const state = { origin };
  resetState(state);
  return state;
}

export function resetState(state) {
  Object.assign(state, {
    clientId: `${state.origin}/clients/pellax-vodu.json`,
    resource: `${state.origin}/mcp`,
    settings: {
      accessLifetime: 3600,    // expires_in of new tokens
      scope: 'mcp:read mcp:spend',
      answerMode: 'json',      // "json" or "sse" for /mcp
      authorizeMode: 'approve', // "approve", "deny", "not_available", "error"
      addStoreReturnKeys: true, // false: add_store refuses return_to/return_state
      staleCursor: false,
      refuseRefresh: false,    // every refresh grant answers invalid_grant
    },
    codes: new Map(),      // code -> grant
    refresh: new Map(),    // refresh token -> {clientId, scope}
    access: new Map(),     // access token -> {clientId, scope, exp}
    stores: defaultStores(),
    usage: new Map([['brenvoll-demo', 500]]),
    spends: new Map(),     // key -> {store, item, label, amount, at, id}
    nextSpendId: 1,
    events: new Map(),     // store -> [{cursor, at, ...event}]
    addLinks: new Map(),   // t -> {store, returnTo, returnState}
    faults: [],
    log: [],
    counts: {},
    nextCursor: 1,
  });
}

export function issueTokens(state, clientId, scope) {
  const accessToken = token('acc');
  const refreshToken = token('ref');
  const lifetime = state.settings.accessLifetime;
  state.access.set(accessToken, { clientId, scope, exp: Date.now() / 1000 + Math.max(lifetime, 1) });
  state.refresh.set(refreshToken, { clientId, scope });
  return { access_token: accessToken, token_type: 'Bearer', expires_in: lifetime, refresh_token: refreshToken, scope };
}

/** The store's credits, also in Pellax's own terms: the month's limit, what was used of it and extra credits. */
export function usageOf(state, store) {
  const credits = state.usage.get(store) ?? 0;
  let used = 0;
  for (const s of state.spends.values()) if (s.store === store) used += s.amount;
  return { store, credits, limit: credits + used, used, extra_left: 0 };
}

export function appendEvents(state, store, events) {
  const list = state.events.get(store) ?? [];
  for (const event of events) list.push({ cursor: String(state.nextCursor++), at: new Date().toISOString(), ...event });
  state.events.set(store, list);
}

// The first queued fault for this request, used up by one; nothing when none matches.
export function takeFault(state, method, path) {
  const index = state.faults.findIndex((f) => f.path === path && (!f.method || f.method === method));
  if (index < 0) return null;
  const fault = state.faults[index];
  fault.times = (fault.times ?? 1) - 1;
  if (fault.times <= 0) state.faults.splice(index, 1);
  return fault;
}
