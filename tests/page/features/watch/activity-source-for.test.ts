import { describe, expect, it } from 'vitest';
import { activitySourceFor } from '../../../../web/features/watch/activity-source-for';
import { DemoSource } from '../../../../web/service/demo-source';
import type { Visitor } from '../../../../web/service/events';
import { LivePoller } from '../../../../web/service/live-poller';
import { at, fakeService, page, t0 } from '../../service/fake-activity';

describe('activitySourceFor', () => {
  it('replays the demo store without a service client', () => {
    const source = activitySourceFor(null, 'bramble-and-button', { now: () => t0, signedIn: () => {} });
    expect(source).toBeInstanceOf(DemoSource);
  });

  it('reads the store\'s live activity through the service client and passes sign-ins on', async () => {
    const service = fakeService([
      page([{ id: '1', type: 'session_start', at: at(0), visitor_id: 'v1' }], false, 'c1', { v1: { customer: false } }),
      page([{ id: '2', type: 'search', at: at(1000), visitor_id: 'v1' }], false, 'c2', { v1: { customer: true } }),
    ]);
    const signedIn: Visitor[] = [];
    const source = activitySourceFor(service, 'north-shop', { now: () => t0, signedIn: (v) => signedIn.push(v) });
    expect(source).toBeInstanceOf(LivePoller);
    const [enter] = await source.poll(t0);
    await source.poll(t0);
    expect(service.asked.map((a) => a.store)).toEqual(['north-shop', 'north-shop']);
    expect(signedIn).toEqual([enter?.visitor]);
  });
});
