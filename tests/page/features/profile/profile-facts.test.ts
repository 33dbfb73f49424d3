import { describe, expect, it } from 'vitest';
import { cleanProfileName, profileFetcher, type ProfileAnswer } from '../../../../web/features/profile/profile-facts';
import type { Visitor } from '../../../../web/service/events';

const visitor = (extra: Partial<Visitor> = {}): Visitor => ({
  id: 'v1', name: null, email: null, returning: true, device: 'mobile', source: 'direct', vip: false, lifetimeSpend: 0,
  orders: 0, look: { skin: '#f3d2b4', hair: '#2d2a30', hairStyle: 0, top: '#5b7fbf', bottom: '#3d4a5c' },
  signedIn: true, factsKnown: false, ...extra,
});

describe('visitor facts', () => {
  it.each([
    ['  Maya Carter ', 'maya@example.com', 'Maya Carter'],
    ['   ', null, null],
    ['maya@example.com', null, null],
    ['MAYA@example.com', 'maya@example.com', null],
    [null, 'x@example.com', null],
  ])('cleans the name %j (e-mail %j) to %j', (name, email, clean) => {
    expect(cleanProfileName(name, email)).toBe(clean);
  });

  it('asks once per visitor, also after a failure, and only for signed-in visitors with unknown facts', async () => {
    const asked: string[] = [];
    let answer: ProfileAnswer | Error = new Error('offline');
    const learnt: string[] = [];
    const fetcher = profileFetcher({
      ask: async (id) => {
        asked.push(id);
        if (answer instanceof Error) throw answer;
        return answer;
      },
      learnt: (v) => learnt.push(v.id),
    });
    const v = visitor();
    await fetcher.fetch(v);
    answer = { ok: true, name: 'Maya', email: 'maya@example.com', orders: 3, spent: 210 };
    await fetcher.fetch(v);
    expect(asked).toEqual(['v1']);
    expect(v.factsKnown).toBe(false);
    await fetcher.fetch(visitor({ id: 'guest', signedIn: false }));
    await fetcher.fetch(visitor({ id: 'known', factsKnown: true }));
    await fetcher.fetch(visitor({ id: 'absent', factsKnown: undefined }));
    const w = visitor({ id: 'v2' });
    await fetcher.fetch(w);
    expect(asked).toEqual(['v1', 'v2']);
    expect(learnt).toEqual(['v2']);
    expect(w).toMatchObject({ name: 'Maya', email: 'maya@example.com', orders: 3, lifetimeSpend: 210, factsKnown: true });
  });

  it('marks the facts unknown when the service gave no order count', async () => {
    const fetcher = profileFetcher({ ask: async () => ({ ok: true, name: 'x@y.z', email: null, orders: null, spent: null }), learnt: () => {} });
    const v = visitor();
    await fetcher.fetch(v);
    expect(v).toMatchObject({ name: null, email: null, orders: 0, lifetimeSpend: 0, factsKnown: false });
  });

  it('asks nothing without the service', async () => {
    const fetcher = profileFetcher({ ask: null, learnt: () => {} });
    await fetcher.fetch(visitor());
    expect(fetcher.asked.size).toBe(0);
  });
});
