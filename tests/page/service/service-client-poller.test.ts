// The live activity source reading through the service client: the service's waits reach
// the watch loop's back-off, cut to what the page takes.
import { describe, expect, it } from 'vitest';
import { ActivityError } from '../../../web/service/activity-error';
import { LivePoller } from '../../../web/service/live-poller';
import { emptySavedStores, savedStoresKey } from '../../../web/service/saved-stores';
import { ServiceClient } from '../../../web/service/service-client';
import { memoryStorage } from '../../../web/settings/storage';
import { fakeClock, fakeHost, toolError, toolResult } from './fake-host';

const stored = JSON.stringify({
  ...emptySavedStores(),
  stores: [{ handle: 'blue-fox', name: 'Blue Fox', domain: 'blue-fox.myshopify.com', logo: null, type: 'general', typeChosen: false }],
  first: 'blue-fox',
  active: 'blue-fox',
});

describe('live activity through the service client', () => {
  it.each([
    ['a burst with a wait of a day', () => toolError('Slow down.', { reason: 'burst', retry_after_secs: 86_400 }), 'burst', 600],
    ['a burst named in the text', () => toolError('Too many Pellax requests in a short time. Wait 20 seconds.'), 'burst', 20],
    ['the host slowing the app down', () => { throw 'busy: Pellax asked the app to slow down'; }, 'busy', 30],
  ])('fails a check on %s with the wait the page takes', async (_label, answer, why, wait) => {
    const clock = fakeClock(Date.UTC(2026, 3, 1, 10, 0, 0));
    const host = fakeHost((name) => {
      if (name === 'pellax_call') return answer();
      throw 'unavailable: the keychain could not be read';
    }, clock);
    const storage = memoryStorage();
    storage.setItem(savedStoresKey, stored);
    const main = new ServiceClient(false, { invoke: host.invoke, storage, clock });
    await main.ready;
    const error = await new LivePoller(main, 'blue-fox', clock.now).poll(clock.now()).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ActivityError);
    expect([(error as ActivityError).why, (error as ActivityError).wait]).toEqual([why, wait]);
    expect(main.stores().length).toBe(1);
  });

  it('reads a page of activity', async () => {
    const clock = fakeClock(Date.UTC(2026, 3, 1, 10, 0, 0));
    const host = fakeHost((name) => (name === 'pellax_call' ? toolResult({ events: [], sessions: {}, next_cursor: 'c1', has_more: false }) : null), clock);
    const storage = memoryStorage();
    storage.setItem(savedStoresKey, stored);
    const main = new ServiceClient(false, { invoke: host.invoke, storage, clock });
    await main.ready;
    const poller = new LivePoller(main, 'blue-fox', clock.now);
    expect(await poller.poll(clock.now())).toEqual([]);
    expect(host.sent.filter((s) => s.name === 'pellax_call').map((s) => s.args)).toEqual([
      { store: 'blue-fox', tool: 'get_visitor_activity', args: { since_minutes: expect.any(Number), limit: 500 } },
    ]);
  });
});
