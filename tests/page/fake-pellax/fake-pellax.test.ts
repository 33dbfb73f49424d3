// The fake Pellax itself: the rules other tests rely on.
import { createHash, randomBytes } from 'node:crypto';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { applyConnection } from '../../../web/service/connection-answer';
import { emptySavedStores } from '../../../web/service/saved-stores';
import { readActivity } from '../../../web/service/service-activity';
import { startFakePellax, type FakePellax } from '../../fake-pellax/start.mjs';

let fake: FakePellax;
beforeAll(async () => {
  fake = await startFakePellax();
});
afterAll(async () => {
  await fake.stop();
});
beforeEach(async () => {
  await fake.admin('reset');
});

const form = (pairs: Record<string, string>) => ({
  body: new URLSearchParams(pairs).toString(),
  headers: { 'content-type': 'application/x-www-form-urlencoded' },
});

function mcpCall(token: string, name: string, args: unknown, id = 1) {
  return fake.request('POST', '/mcp', {
    body: JSON.stringify({ jsonrpc: '2.0', id, method: 'tools/call', params: { name, arguments: args } }),
    headers: {
      authorization: `Bearer ${token}`,
      'content-type': 'application/json',
      'mcp-protocol-version': '2025-06-18',
    },
  });
}

describe('fake Pellax', () => {
  it('runs the authorization-code grant with PKCE once per code', async () => {
    const clientId = `${fake.origin}/clients/pellax-vodu.json`;
    const verifier = randomBytes(32).toString('base64url');
    const challenge = createHash('sha256').update(verifier).digest('base64url');
    const redirect = 'http://127.0.0.1:5000/callback';
    const query = new URLSearchParams({
      response_type: 'code', client_id: clientId, redirect_uri: redirect, code_challenge: challenge,
      code_challenge_method: 'S256', state: 's'.repeat(32), resource: `${fake.origin}/mcp`,
    });
    const page = await fake.request('GET', `/authorize?${query}`);
    expect(page.status).toBe(302);
    const back = new URL(String(page.headers.location));
    expect(back.searchParams.get('state')).toBe('s'.repeat(32));
    expect(back.searchParams.get('iss')).toBe(fake.origin);
    const exchange = {
      grant_type: 'authorization_code', code: back.searchParams.get('code') ?? '', code_verifier: verifier,
      redirect_uri: redirect, client_id: clientId, resource: `${fake.origin}/mcp`,
    };
    const wrongVerifier = await fake.request('POST', '/token', form({ ...exchange, code_verifier: 'x'.repeat(43) }));
    expect(wrongVerifier.status).toBe(400);
    expect(JSON.parse(wrongVerifier.text).error).toBe('invalid_grant');

    const again = await fake.request('GET', `/authorize?${query}`);
    const code = new URL(String(again.headers.location)).searchParams.get('code') ?? '';
    const tokens = await fake.request('POST', '/token', form({ ...exchange, code }));
    expect(tokens.status).toBe(200);
    expect(JSON.parse(tokens.text)).toMatchObject({ token_type: 'Bearer', expires_in: 3600, scope: 'mcp:read mcp:spend' });
    const reused = await fake.request('POST', '/token', form({ ...exchange, code }));
    expect(reused.status).toBe(400);
  });

  it('rotates refresh tokens', async () => {
    const grant = await fake.admin('grant');
    const refresh = {
      grant_type: 'refresh_token', refresh_token: grant.refresh_token, client_id: `${fake.origin}/clients/pellax-vodu.json`,
      resource: `${fake.origin}/mcp`,
    };
    const first = await fake.request('POST', '/token', form(refresh));
    expect(first.status).toBe(200);
    expect(JSON.parse(first.text).refresh_token).not.toBe(grant.refresh_token);
    const second = await fake.request('POST', '/token', form(refresh));
    expect(second.status).toBe(400);
    expect(JSON.parse(second.text).error).toBe('invalid_grant');
  });

  it('answers tools with a token only, as JSON or as an event stream', async () => {
    const grant = await fake.admin('grant');
    expect((await mcpCall('nope', 'get_connection', {})).status).toBe(401);
    const json = await mcpCall(grant.access_token, 'get_live_signals', { store: 'brenvoll-demo' }, 5);
    expect(JSON.parse(json.text)).toMatchObject({ id: 5, result: { structuredContent: { active_sessions: 5 } } });
    await fake.admin('settings', { answerMode: 'sse' });
    const stream = await mcpCall(grant.access_token, 'get_connection', {}, 6);
    expect(stream.headers['content-type']).toContain('text/event-stream');
    const lines = stream.text.split('\n').filter((l) => l.startsWith('data:'));
    expect(lines).toHaveLength(2);
    expect(JSON.parse(lines[1]!.slice(5))).toMatchObject({ id: 6 });
  });

  it('describes the connection in the shape the page takes, for the first store or the one asked for', async () => {
    const grant = await fake.admin('grant');
    await fake.admin('stores', { stores: [
      { handle: 'brenvoll-demo', name: 'Brenvoll Demo', access_level: 'write', category: 'home_living', currency: 'NOK' },
      { handle: 'second-shop', name: 'Second Shop', access_level: 'read', category: 'toys_kids' },
    ] });
    const read = async (args: object) =>
      JSON.parse(JSON.parse((await mcpCall(grant.access_token, 'get_connection', args)).text).result.content[0].text);
    const saved = emptySavedStores();
    expect(applyConnection(saved, await read({}))).toEqual({ taken: true, toDescribe: ['second-shop'] });
    expect(saved.stores.map((s) => [s.handle, s.type])).toEqual([['brenvoll-demo', 'home'], ['second-shop', 'general']]);
    expect(saved.stores[0]).toMatchObject({ name: 'Brenvoll Demo', currency: 'NOK', typeChosen: true });
    expect(saved.levels).toEqual({ 'brenvoll-demo': 'write', 'second-shop': 'read' });
    expect(await read({ store: 'second-shop' })).toMatchObject({
      store: 'second-shop', access_level: 'read', store_info: { name: 'Second Shop', category: 'toys_kids' },
    });
  });

  it('pages visitor activity by cursor and reports a stale cursor', async () => {
    const grant = await fake.admin('grant');
    await fake.admin('events', { store: 'brenvoll-demo', events: [{ kind: 'enter' }, { kind: 'view' }, { kind: 'leave' }] });
    const first = JSON.parse((await mcpCall(grant.access_token, 'get_visitor_activity', { store: 'brenvoll-demo', since_minutes: 60, limit: 2 })).text);
    expect(first.result.structuredContent.events.map((e: { kind: string }) => e.kind)).toEqual(['enter', 'view']);
    // Read as the page reads it.
    const page = readActivity(first.result.structuredContent);
    expect(page).toMatchObject({ more: true, cursor: expect.any(String) });
    const cursor = page.cursor;
    const next = JSON.parse((await mcpCall(grant.access_token, 'get_visitor_activity', { store: 'brenvoll-demo', cursor, limit: 2 })).text);
    expect(next.result.structuredContent.events.map((e: { kind: string }) => e.kind)).toEqual(['leave']);
    const stale = JSON.parse((await mcpCall(grant.access_token, 'get_visitor_activity', { store: 'brenvoll-demo', cursor: 'gone' })).text);
    expect(stale.result.isError).toBe(true);
    expect(stale.result._meta['pellax/error'].reason).toBe('stale_cursor');
  });

  it('keeps a spend idempotent on its key and counts usage', async () => {
    const grant = await fake.admin('grant');
    const spend = (key: string, amount: number) =>
      fake.request('POST', '/mcp/spend', {
        body: JSON.stringify({ store: 'brenvoll-demo', item: 'hat', label: 'Hat', amount, key }),
        headers: { authorization: `Bearer ${grant.access_token}`, 'content-type': 'application/json' },
      });
    const first = JSON.parse((await spend('key-00001', 100)).text);
    expect(first.usage.credits).toBe(400);
    const again = JSON.parse((await spend('key-00001', 100)).text);
    expect(again).toMatchObject({ replayed: true, spend_id: first.spend_id, usage: { credits: 400 } });
    expect((await spend('key-00002', 1000)).status).toBe(402);
  });

  it('a lost answer still takes the purchase once: the same key again is its replay', async () => {
    const grant = await fake.admin('grant');
    const spend = () =>
      fake.request('POST', '/mcp/spend', {
        body: JSON.stringify({ store: 'brenvoll-demo', item: 'accessory:van', label: 'Van', amount: 80, key: 'lost-key-1' }),
        headers: { authorization: `Bearer ${grant.access_token}`, 'content-type': 'application/json' },
      });
    await fake.admin('faults', { path: '/mcp/spend', lose_answer: true });
    await expect(spend()).rejects.toThrow();
    const ledger = await fake.admin('spends');
    expect(ledger.spends).toEqual([expect.objectContaining({ id: 1, item: 'accessory:van', key: 'lost-key-1', amount: 80 })]);
    const again = JSON.parse((await spend()).text);
    expect(again).toMatchObject({ ok: true, replayed: true, spend_id: 1 });
    expect((await fake.admin('spends')).spends).toHaveLength(1);
    expect((await fake.admin('spends')).credits['brenvoll-demo']).toBe(ledger.credits['brenvoll-demo']);
  });

  it('answers queued faults in place of the real answer', async () => {
    const grant = await fake.admin('grant');
    await fake.admin('faults', [{ path: '/mcp', status: 429, body: '{}' }, { path: '/mcp', drop: true }]);
    expect((await mcpCall(grant.access_token, 'get_connection', {})).status).toBe(429);
    await expect(mcpCall(grant.access_token, 'get_connection', {})).rejects.toThrow();
    expect((await mcpCall(grant.access_token, 'get_connection', {})).status).toBe(200);
    const log = await fake.admin('log');
    expect(log.counts['/mcp']).toBe(3);
  });
});
