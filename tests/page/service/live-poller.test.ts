import { describe, expect, it } from 'vitest';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import { LivePoller, seenCap, seenKept } from '../../../web/service/live-poller';
import { readActivity } from '../../../web/service/service-activity';
import { at, failure, fakeService, page, t0, type Scripted } from './fake-activity';

function poller(script: Scripted[] = []) {
  const service = fakeService(script);
  let clock = t0;
  const live = new LivePoller(service, 'bramble-and-button', () => clock);
  const signIns: Visitor[] = [];
  live.onSignIn = (v) => signIns.push(v);
  return {
    live, service, signIns,
    setClock(ms: number) { clock = t0 + ms; },
    /** One check answering the given pages, one call each. */
    async check(...pages: Scripted[]) {
      service.script.push(...pages);
      return live.poll(clock);
    },
  };
}

const ev = (id: string, type: string, ms: number, visitor = 'v1', extra: object = {}) =>
  ({ id, type, at: at(ms), visitor_id: visitor, ...extra });

const brief = (events: ShopperEvent[]) => events.map((e) => [e.activity, e.t - t0, e.visitor.id]);

describe('LivePoller checks', () => {
  it('calls the store\'s activity tool and gives back the new events', async () => {
    const p = poller();
    const events = await p.check(page([ev('1', 'session_start', 0), ev('2', 'cart_add', 500)], false, 'c1'));
    expect(p.service.asked).toEqual([
      { store: 'bramble-and-button', tool: 'get_visitor_activity', args: { since_minutes: 5, limit: 500 } },
    ]);
    expect(brief(events)).toEqual([['enter', 0, 'v1'], ['add_to_cart', 500, 'v1']]);
    expect(p.live.cursor).toBe('c1');
  });

  it('sorts each page by time, keeps equal times in the service\'s order, and the pages in the order read', async () => {
    const p = poller();
    const events = await p.check(
      page([ev('3', 'search', 300), ev('1', 'session_start', 100), ev('2a', 'page_view', 200, 'v1', { surface: 'pdp' }),
        ev('2b', 'page_view', 200, 'v1', { surface: 'homepage' })], true, 'c1'),
      page([ev('4', 'cart_add', 50, 'v2')], false, 'c2'),
    );
    expect(brief(events)).toEqual([
      ['enter', 100, 'v1'], ['product_view', 200, 'v1'], ['homepage', 200, 'v1'], ['search', 300, 'v1'],
      ['enter', 49, 'v2'], ['add_to_cart', 50, 'v2'],
    ]);
  });

  it('reads on from a kept cursor when an answer names none, and repeats nothing', async () => {
    const p = poller();
    await p.check(page([ev('1', 'session_start', 0)], false, 'c1'));
    const again = await p.check(page([ev('1', 'session_start', 0), ev('2', 'search', 1000)]));
    expect(p.service.asked.map((a) => a.args)).toEqual([{ since_minutes: 5, limit: 500 }, { cursor: 'c1', limit: 500 }]);
    expect(brief(again)).toEqual([['search', 1000, 'v1']]);
    expect(p.live.cursor).toBe('c1');
  });

  it('drops a stale cursor, reads recent history again, and repeats nothing already taken in', async () => {
    const p = poller();
    await p.check(page([ev('1', 'session_start', 0)], false, 'c1'));
    const events = await p.check(
      failure('failed', 'The cursor is no longer valid'),
      page([ev('1', 'session_start', 0), ev('2', 'cart_add', 2000)], false, 'c7'),
    );
    expect(p.service.asked.map((a) => a.args).slice(1)).toEqual([{ cursor: 'c1', limit: 500 }, { since_minutes: 5, limit: 500 }]);
    expect(brief(events)).toEqual([['add_to_cart', 2000, 'v1']]);
    expect(p.live.cursor).toBe('c7');
  });

  it('throws the first call\'s failure and keeps the cursor', async () => {
    const p = poller();
    await p.check(page([], false, 'c1'));
    await expect(p.check(failure('busy', 'Pellax is busy reading for this store', 10)))
      .rejects.toMatchObject({ name: 'ActivityError', why: 'busy', wait: 10 });
    expect(p.live.cursor).toBe('c1');
  });

  it('keeps what a check gathered when a later call fails', async () => {
    const p = poller();
    const events = await p.check(page([ev('1', 'session_start', 0)], true, 'c1'), failure('offline', 'no network'));
    expect(brief(events)).toEqual([['enter', 0, 'v1']]);
    expect(p.live.cursor).toBe('c1');
  });

  it('reads a call that throws a fault as a failure with its word', async () => {
    const p = poller();
    const fault = Object.assign(new Error('offline: Pellax cannot be reached'), { fault: 'offline' });
    await expect(p.check(() => { throw fault; })).rejects.toMatchObject({ why: 'offline', message: fault.message });
  });
});

describe('LivePoller events', () => {
  const read = (p: ReturnType<typeof poller>, events: unknown[], sessions: object = {}) =>
    p.live.events(readActivity({ events, sessions }));

  it('puts an enter 1 ms before a visit that begins with something else', () => {
    const p = poller();
    expect(brief(read(p, [ev('1', 'cart_add', 0)]))).toEqual([['enter', -1, 'v1'], ['add_to_cart', 0, 'v1']]);
  });

  it('adds nothing for a session start in the middle of a visit', () => {
    const p = poller();
    read(p, [ev('1', 'session_start', 0)]);
    expect(read(p, [ev('2', 'session_start', 60_000)])).toEqual([]);
  });

  it('makes a new visitor 31 minutes after the last event', () => {
    const p = poller();
    const [first] = read(p, [ev('1', 'session_start', 0)], { v1: { customer: true } });
    const [again] = read(p, [ev('2', 'session_start', 31 * 60_000)], { v1: { customer: false } });
    expect(again?.activity).toBe('enter');
    expect(again?.visitor).not.toBe(first?.visitor);
    expect([first?.visitor.signedIn, again?.visitor.signedIn]).toEqual([true, false]);
  });

  it('calls onSignIn once when a running visit signs in', () => {
    const p = poller();
    const [first] = read(p, [ev('1', 'session_start', 0)], { v1: { customer: false } });
    read(p, [ev('2', 'search', 1000), ev('3', 'cart_add', 2000)], { v1: { customer: true } });
    read(p, [ev('4', 'search', 3000)], { v1: { customer: true } });
    expect(p.signIns).toEqual([first?.visitor]);
    expect(first?.visitor.signedIn).toBe(true);
  });

  it('uses the session id when there is no visitor id', () => {
    const p = poller();
    const events = read(p, [{ id: '1', type: 'session_start', at: at(0), visitor_id: '', session_id: 's9' }]);
    expect(brief(events)).toEqual([['enter', 0, 's9']]);
  });

  it('skips malformed events one by one and keeps the rest', () => {
    const p = poller();
    const throwing = Object.defineProperty({ id: 'bad', at: at(5) }, 'type', { get() { throw new Error('boom'); } });
    const events = read(p, [
      { type: 'session_start', at: at(0), visitor_id: 'v1' },
      ev('2', 'teleport', 1),
      { id: '3', type: 'search', visitor_id: 'v1' },
      { id: '4', type: 'search', at: 'yesterday', visitor_id: 'v1' },
      { id: '5', type: 'search', at: at(2) },
      null,
      'text',
      throwing,
      ev('6', 'search', 3),
    ]);
    expect(brief(events)).toEqual([['enter', 2, 'v1'], ['search', 3, 'v1']]);
  });

  it('never looks at a skipped event again, even once its kind would be known', () => {
    const p = poller();
    read(p, [ev('1', 'teleport', 0)]);
    expect(read(p, [ev('1', 'session_start', 0)])).toEqual([]);
  });
});

describe('LivePoller order identities', () => {
  const buyerOf1001 = 'gid://shopify/OrderIdentity/1001';
  const purchase = (id: string, ms: number, visitor = 'v1') =>
    ev(id, 'purchase', ms, visitor, { order: { id: 'gid://shopify/Order/1001', amount: 25 } });
  const read = (p: ReturnType<typeof poller>, events: object[]) => p.live.events(readActivity({ events }));

  it('plays an event of a buyer read before the purchase as the buyer\'s, at its own time', () => {
    const p = poller();
    const events = read(p, [
      ev('1', 'session_start', 0), ev('2', 'page_view', 1000, buyerOf1001, { surface: 'homepage' }), purchase('3', 2000),
      ev('4', 'search', 3000),
    ]);
    expect(brief(events)).toEqual([['enter', 0, 'v1'], ['homepage', 1000, 'v1'], ['order', 2000, 'v1'], ['search', 3000, 'v1']]);
    expect(events[1]?.visitor).toBe(events[0]?.visitor);
    expect(p.live.buyers.get('1001')).toBe('v1');
  });

  it('lets such an event wait for a purchase in a later check', () => {
    const p = poller();
    expect(read(p, [ev('1', 'session_start', 0), ev('2', 'search', 1000, 'gid://shopify/Order/1001')])).toHaveLength(1);
    expect(p.live.waiting).toHaveLength(1);
    p.setClock(179_000);
    expect(brief(read(p, [purchase('3', 900)]))).toEqual([['order', 900, 'v1'], ['search', 1000, 'v1']]);
    expect(p.live.waiting).toHaveLength(0);
  });

  it('joins later events of the buyer at once', () => {
    const p = poller();
    read(p, [ev('1', 'session_start', 0), purchase('2', 100)]);
    expect(brief(read(p, [ev('3', 'search', 200, buyerOf1001)]))).toEqual([['search', 200, 'v1']]);
  });

  it('drops a waiting event whose purchase does not come within 180 s', () => {
    const p = poller();
    read(p, [ev('1', 'search', 0, buyerOf1001)]);
    p.setClock(180_001);
    expect(read(p, [])).toEqual([]);
    expect(p.live.waiting).toHaveLength(0);
    expect(brief(read(p, [purchase('2', 100)]))).toEqual([['enter', 99, 'v1'], ['order', 100, 'v1']]);
  });

  it('looks at waiting events only when an answer is read', async () => {
    const p = poller();
    await p.check(page([ev('1', 'search', 0, buyerOf1001)]));
    await expect(p.check(failure('offline', 'no network'))).rejects.toMatchObject({ why: 'offline' });
    expect(p.live.waiting).toHaveLength(1);
  });
});

describe('LivePoller memory', () => {
  it('forgets the oldest event ids once past the cap', () => {
    const p = poller();
    const many = Array.from({ length: seenCap + 1 }, (_, i) => ({ id: `e${i}`, type: 'teleport', at: at(i), visitor_id: 'v1' }));
    p.live.events(readActivity({ events: many }));
    expect(p.live.seen.size).toBe(seenKept);
    expect(p.live.seen.has(`e${seenCap}`)).toBe(true);
    const again = p.live.events(readActivity({ events: [ev('e0', 'session_start', 0), ev(`e${seenCap}`, 'search', 1)] }));
    expect(brief(again)).toEqual([['enter', 0, 'v1']]);
  });
});
