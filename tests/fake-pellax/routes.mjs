// The fake service's endpoints. Every request is logged; a queued fault for its path
// answers in its place (status and body, a dropped connection, or a delay).
import crypto from 'node:crypto';
import { appendEvents, issueTokens, resetState, takeFault, token, usageOf } from './state.mjs';

const MCP_VERSION = '2025-06-18';
const TOOLS = ['get_connection', 'get_visitor_activity', 'get_daily_summary', 'get_live_signals', 'add_store', 'remove_store'];

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

function send(res, status, body, headers = {}) {
  const text = typeof body === 'string' ? body : JSON.stringify(body);
  const type = typeof body === 'string' ? 'text/plain; charset=utf-8' : 'application/json';
  res.writeHead(status, { 'content-type': type, ...headers });
  res.end(text);
}

function parseJson(text) {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

function bearer(state, req) {
  const header = req.headers.authorization ?? '';
  if (!header.startsWith('Bearer ')) return null;
  const grant = state.access.get(header.slice(7));
  if (!grant || grant.exp < Date.now() / 1000) return null;
  return grant;
}

const sha256url = (text) => crypto.createHash('sha256').update(text).digest('base64url');

async function answerFault(res, fault, rpcId) {
  if (fault.delay_ms) await new Promise((r) => setTimeout(r, fault.delay_ms));
  if (fault.lose_answer) {
    // The real handler acts, but its answer never reaches the client: the connection drops.
    res.writeHead = () => res;
    res.write = () => true;
    res.end = () => {
      res.socket?.destroy();
      return res;
    };
    return false;
  }
  if (fault.drop) {
    res.socket.destroy();
    return;
  }
  if (fault.pass) return false; // only delayed: the real handler answers
  let body = fault.body ?? '';
  if (typeof body !== 'string') body = JSON.stringify(body);
  body = body.replaceAll('{{id}}', String(rpcId ?? 0));
  const headers = { 'content-type': fault.content_type ?? 'application/json', ...(fault.headers ?? {}) };
  if (fault.cut_body) {
    // Sends the head and half the body, then drops the connection.
    headers['content-length'] = String(Buffer.byteLength(body) + 100);
    res.writeHead(fault.status ?? 200, headers);
    res.write(body);
    setTimeout(() => res.socket.destroy(), 20);
    return;
  }
  res.writeHead(fault.status ?? 200, headers);
  res.end(body);
}

// ---- authorization -------------------------------------------------------------------

function authorize(state, url, res) {
  const q = url.searchParams;
  const redirect = q.get('redirect_uri') ?? '';
  const ok =
    q.get('response_type') === 'code' && q.get('client_id') === state.clientId &&
    /^http:\/\/127\.0\.0\.1:\d+\/callback$/.test(redirect) && q.get('code_challenge_method') === 'S256' &&
    (q.get('code_challenge') ?? '').length === 43 && q.get('state') && q.get('resource') === state.resource;
  if (!ok) return send(res, 400, 'bad authorization request');
  const back = new URL(redirect);
  back.searchParams.set('state', q.get('state'));
  back.searchParams.set('iss', state.origin);
  const mode = state.settings.authorizeMode;
  if (mode === 'approve') {
    const code = token('code');
    state.codes.set(code, {
      clientId: q.get('client_id'), redirect, challenge: q.get('code_challenge'), resource: q.get('resource'),
    });
    back.searchParams.set('code', code);
  } else if (mode === 'deny') {
    back.searchParams.set('error', 'access_denied');
  } else if (mode === 'not_available') {
    back.searchParams.set('error', 'access_denied');
    back.searchParams.set('pellax_reason', 'not_available');
  } else {
    back.searchParams.set('error', 'server_error');
  }
  res.writeHead(302, { location: back.toString() });
  res.end();
}

function tokenEndpoint(state, form, res) {
  const grant = form.get('grant_type');
  if (form.get('client_id') !== state.clientId) return send(res, 401, { error: 'invalid_client' });
  if (form.get('resource') !== state.resource) return send(res, 400, { error: 'invalid_target' });
  if (grant === 'authorization_code') {
    const code = state.codes.get(form.get('code') ?? '');
    state.codes.delete(form.get('code') ?? '');
    if (!code || code.redirect !== form.get('redirect_uri') || sha256url(form.get('code_verifier') ?? '') !== code.challenge)
      return send(res, 400, { error: 'invalid_grant' });
    return send(res, 200, issueTokens(state, code.clientId, state.settings.scope));
  }
  if (grant === 'refresh_token') {
    const old = state.refresh.get(form.get('refresh_token') ?? '');
    if (!old || state.settings.refuseRefresh) return send(res, 400, { error: 'invalid_grant' });
    state.refresh.delete(form.get('refresh_token')); // rotating: each refresh token works once
    return send(res, 200, issueTokens(state, old.clientId, old.scope));
  }
  return send(res, 400, { error: 'unsupported_grant_type' });
}

// ---- MCP tools -----------------------------------------------------------------------

function toolResult(state, data, store, text) {
  const result = { content: [{ type: 'text', text: text ?? JSON.stringify(data) }], structuredContent: data };
  if (store) result._meta = { 'pellax/usage': usageOf(state, store) };
  return result;
}

function toolError(text, reason, retryAfter) {
  const result = { content: [{ type: 'text', text }], isError: true };
  if (reason) result._meta = { 'pellax/error': { reason, retry_after_secs: retryAfter ?? 0 } };
  return result;
}

function knownStore(state, handle) {
  return state.stores.find((s) => s.handle === handle);
}

// The connection's stores with their access levels and the details of one store: the
// one asked for, else the first.
function connectionOf(state, handle) {
  const store = knownStore(state, handle) ?? state.stores[0];
  const answer = {
    scope: state.settings.scope,
    store: store?.handle ?? null,
    stores: state.stores.map((s) => ({ store: s.handle, access_level: s.access_level ?? 'read' })),
  };
  if (!store) return answer;
  answer.access_level = store.access_level ?? 'read';
  answer.time_zone = store.time_zone ?? null;
  answer.store_info = {
    name: store.name ?? store.handle, domain: store.domain ?? `${store.handle}.myshopify.com`,
    currency: store.currency ?? null, time_zone: store.time_zone ?? null, category: store.category ?? null,
  };
  return answer;
}

function runTool(state, name, args) {
  const store = typeof args.store === 'string' ? args.store : undefined;
  if (store !== undefined && !knownStore(state, store)) return toolError(`unknown store ${store}`, 'unknown_store');
  switch (name) {
    case 'get_connection':
      return toolResult(state, connectionOf(state, store), store);
    case 'get_visitor_activity': {
      const handle = store ?? state.stores[0]?.handle;
      const list = state.events.get(handle) ?? [];
      const limit = Number.isInteger(args.limit) ? args.limit : 100;
      let start = 0;
      if (typeof args.cursor === 'string') {
        if (state.settings.staleCursor) return toolError('the cursor is too old', 'stale_cursor');
        const at = list.findIndex((e) => e.cursor === args.cursor);
        if (at < 0) return toolError('the cursor is too old', 'stale_cursor');
        start = at + 1;
      } else if (Number.isInteger(args.since_minutes)) {
        const from = Date.now() - args.since_minutes * 60000;
        start = list.findIndex((e) => Date.parse(e.at) >= from);
        if (start < 0) start = list.length;
      }
      const page = list.slice(start, start + limit);
      const next = page.length ? page[page.length - 1].cursor : (typeof args.cursor === 'string' ? args.cursor : null);
      return toolResult(state, { events: page, sessions: {}, cursor: next, more: start + limit < list.length }, handle);
    }
    case 'get_daily_summary':
      return toolResult(state, { visitors: 42, carts: 7, orders: 3, revenue: 1234.5, currency: 'NOK', best_sellers: [] }, store);
    case 'get_live_signals':
      return toolResult(state, { active_sessions: 5, window_minutes: args.window_minutes ?? 5 }, store);
    case 'add_store': {
      const t = token('t');
      state.addLinks.set(t, { store, returnTo: args.return_to, returnState: args.return_state });
      return toolResult(state, {
        add_store_url: `${state.origin}/link?t=${t}`, connected_now: state.stores.map((s) => s.handle),
      });
    }
    case 'remove_store': {
      if (!store) return toolError('name a store');
      state.stores = state.stores.filter((s) => s.handle !== store);
      return toolResult(state, { removed: store, connected_now: state.stores.map((s) => s.handle) });
    }
    default:
      return null;
  }
}

function mcp(state, req, res, body) {
  const message = parseJson(body);
  const id = message?.id;
  if (req.headers['mcp-protocol-version'] !== MCP_VERSION)
    return send(res, 400, { jsonrpc: '2.0', id: id ?? null, error: { code: -32600, message: 'unsupported protocol version' } });
  if (!message || message.jsonrpc !== '2.0' || message.method !== 'tools/call' || typeof message.params?.name !== 'string')
    return send(res, 400, { jsonrpc: '2.0', id: id ?? null, error: { code: -32600, message: 'invalid request' } });
  const { name } = message.params;
  const args = message.params.arguments ?? {};
  let answer;
  if (!TOOLS.includes(name)) {
    answer = { jsonrpc: '2.0', id, error: { code: -32602, message: `unknown tool ${name}` } };
  } else if (name === 'add_store' && !state.settings.addStoreReturnKeys && ('return_to' in args || 'return_state' in args)) {
    answer = { jsonrpc: '2.0', id, error: { code: -32602, message: "Unrecognized key(s) in object: 'return_to', 'return_state'" } };
  } else {
    answer = { jsonrpc: '2.0', id, result: runTool(state, name, args) };
  }
  if (state.settings.answerMode === 'sse') {
    const progress = { jsonrpc: '2.0', method: 'notifications/progress', params: { progress: 1 } };
    res.writeHead(200, { 'content-type': 'text/event-stream', 'cache-control': 'no-cache' });
    res.end(`event: message\ndata: ${JSON.stringify(progress)}\n\nevent: message\ndata: ${JSON.stringify(answer)}\n\n`);
    return;
  }
  send(res, 200, answer);
}

// ---- REST under /mcp -----------------------------------------------------------------

const spendKeys = ['store', 'item', 'label', 'amount', 'key'];

function spend(state, res, body) {
  const request = parseJson(body);
  if (!request || typeof request !== 'object' || !spendKeys.every((k) => k in request))
    return send(res, 400, { error: 'bad_request' });
  const { store, item, label, amount, key } = request;
  if (!knownStore(state, store)) return send(res, 404, { error: 'unknown_store' });
  const earlier = state.spends.get(key);
  if (earlier) {
    if (earlier.store !== store || earlier.item !== item || earlier.amount !== amount)
      return send(res, 409, { error: 'key_reused' });
    return send(res, 200, { ok: true, spend_id: earlier.id, replayed: true, usage: usageOf(state, store) });
  }
  const credits = state.usage.get(store) ?? 0;
  if (credits < amount) return send(res, 402, { error: 'insufficient_credits', usage: usageOf(state, store) });
  state.usage.set(store, credits - amount);
  const record = { id: state.nextSpendId++, store, item, label, amount, key, at: new Date().toISOString() };
  state.spends.set(key, record);
  return send(res, 200, { ok: true, spend_id: record.id, replayed: false, usage: usageOf(state, store) });
}

function spends(state, url, res) {
  const store = url.searchParams.get('store');
  if (!knownStore(state, store)) return send(res, 404, { error: 'unknown_store' });
  const since = url.searchParams.get('since');
  const from = since ? Date.parse(since) : NaN;
  const list = [...state.spends.values()].filter((s) => s.store === store && (Number.isNaN(from) || Date.parse(s.at) >= from));
  return send(res, 200, { spends: list, usage: usageOf(state, store) });
}

function visitorProfile(state, res, body) {
  const request = parseJson(body);
  if (!request || !knownStore(state, request.store)) return send(res, 404, { error: 'unknown_store' });
  const visitor = request.visitor_id;
  if (typeof visitor !== 'string' || visitor === 'unknown') return send(res, 404, { error: 'not_found' });
  return send(res, 200, { visitor: { id: visitor, name: 'Ada Lovelace', orders: 2, first_seen: '2026-01-02T10:00:00Z' } });
}

function link(state, url, res) {
  const t = url.searchParams.get('t');
  const entry = t ? state.addLinks.get(t) : undefined;
  if (!entry) return send(res, 404, 'unknown link');
  if (!entry.returnTo) {
    res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    return res.end('<!doctype html><title>Pellax</title><p>The store is added.</p>');
  }
  const back = new URL(entry.returnTo);
  back.searchParams.set('state', entry.returnState ?? '');
  back.searchParams.set('iss', state.origin);
  back.searchParams.set('result', url.searchParams.get('result') ?? 'added');
  back.searchParams.set('store', entry.store ?? url.searchParams.get('store') ?? 'added-store');
  res.writeHead(302, { location: back.toString() });
  res.end();
}

// ---- control -------------------------------------------------------------------------

function admin(state, path, res, body) {
  const input = parseJson(body) ?? {};
  switch (path) {
    case '/_admin/reset':
      resetState(state);
      return send(res, 200, { ok: true });
    case '/_admin/settings':
      Object.assign(state.settings, input);
      return send(res, 200, state.settings);
    case '/_admin/grant': // a connection made without the browser
      return send(res, 200, issueTokens(state, input.client_id ?? state.clientId, input.scope ?? state.settings.scope));
    case '/_admin/faults':
      for (const fault of Array.isArray(input) ? input : [input]) state.faults.push(fault);
      return send(res, 200, { queued: state.faults.length });
    case '/_admin/events':
      appendEvents(state, input.store, input.events ?? []);
      return send(res, 200, { ok: true });
    case '/_admin/stores':
      state.stores = input.stores ?? state.stores;
      for (const [store, credits] of Object.entries(input.usage ?? {})) state.usage.set(store, credits);
      return send(res, 200, { ok: true });
    case '/_admin/expire-access':
      state.access.clear();
      return send(res, 200, { ok: true });
    case '/_admin/spends': // the spend ledger, every store
      return send(res, 200, { spends: [...state.spends.values()], credits: Object.fromEntries(state.usage) });
    case '/_admin/log':
      return send(res, 200, { requests: state.log, counts: state.counts, refresh_tokens: [...state.refresh.keys()] });
    case '/_admin/clear-log':
      state.log = [];
      state.counts = {};
      return send(res, 200, { ok: true });
    default:
      return send(res, 404, { error: 'unknown admin path' });
  }
}

export async function handleRequest(state, req, res) {
  const url = new URL(req.url, state.origin);
  const path = url.pathname;
  const body = await readBody(req);
  if (path.startsWith('/_admin/')) return admin(state, path, res, body);

  const rpcId = path === '/mcp' ? parseJson(body)?.id : undefined;
  state.log.push({ method: req.method, path, query: url.search, headers: req.headers, body, id: rpcId });
  state.counts[path] = (state.counts[path] ?? 0) + 1;

  const fault = takeFault(state, req.method, path);
  if (fault && (await answerFault(res, fault, rpcId)) !== false) return;

  const form = new URLSearchParams(body);
  const isForm = (req.headers['content-type'] ?? '').startsWith('application/x-www-form-urlencoded');
  switch (`${req.method} ${path}`) {
    case 'GET /authorize':
      return authorize(state, url, res);
    case 'POST /token':
      if (!isForm) return send(res, 400, { error: 'invalid_request' });
      return tokenEndpoint(state, form, res);
    case 'POST /revoke':
      state.refresh.delete(form.get('token') ?? '');
      return send(res, 200, '');
    case 'GET /link':
      return link(state, url, res);
    case 'GET /clients/pellax-vodu.json':
      return send(res, 200, { client_id: state.clientId, client_name: 'Pellax Vudi', redirect_uris: ['http://127.0.0.1/callback'] });
    default:
      break;
  }
  if (path === '/mcp' || path.startsWith('/mcp/')) {
    if (!bearer(state, req)) return send(res, 401, { error: 'invalid_token' }, { 'www-authenticate': 'Bearer' });
    if (req.method === 'POST' && path === '/mcp') return mcp(state, req, res, body);
    if (req.method === 'POST' && path === '/mcp/spend') return spend(state, res, body);
    if (req.method === 'GET' && path === '/mcp/spends') return spends(state, url, res);
    if (req.method === 'POST' && path === '/mcp/visitor-profile') return visitorProfile(state, res, body);
  }
  return send(res, 404, { error: 'not_found' });
}
