import { describe, expect, it } from 'vitest';
import type { Visitor } from '../../../web/service/events';
import { VisitTracker, visitGapMs, visitorsCap } from '../../../web/service/visit-tracker';

const t0 = Date.UTC(2026, 11, 17, 10, 0, 0);

function tracker(): { visits: VisitTracker; signIns: Visitor[] } {
  const signIns: Visitor[] = [];
  return { visits: new VisitTracker((v) => signIns.push(v)), signIns };
}

describe('VisitTracker', () => {
  it('starts a visit with an enter unless the first event is one', () => {
    const { visits } = tracker();
    expect(visits.step('a', t0, 'add_to_cart', {})).toMatchObject({ enterFirst: true, visitor: { id: 'a' } });
    expect(visits.step('b', t0, 'enter', {})).toMatchObject({ enterFirst: false, visitor: { id: 'b' } });
    expect(visits.step('a', t0 + 1000, 'product_view', {})?.enterFirst).toBe(false);
  });

  it('drops a second enter in a running visit and keeps the visitor', () => {
    const { visits } = tracker();
    const first = visits.step('a', t0, 'enter', {});
    expect(visits.step('a', t0 + 60_000, 'enter', {})).toBeNull();
    expect(visits.step('a', t0 + 120_000, 'search', {})?.visitor).toBe(first?.visitor);
  });

  it.each([
    ['exactly 30 minutes later', visitGapMs, false],
    ['31 minutes later', 31 * 60_000, true],
  ])('an event %s is a new visit: %s', (_, gap, fresh) => {
    const { visits } = tracker();
    const first = visits.step('a', t0, 'enter', { customer: false });
    const next = visits.step('a', t0 + gap, 'enter', { customer: true });
    if (fresh) {
      expect(next?.visitor).not.toBe(first?.visitor);
      expect(next?.visitor.signedIn).toBe(true);
      expect(first?.visitor.signedIn).toBe(false);
    } else {
      expect(next).toBeNull();
    }
  });

  it('measures the gap from the latest event, not the last one read', () => {
    const { visits } = tracker();
    visits.step('a', t0 + 20 * 60_000, 'enter', {});
    visits.step('a', t0, 'search', {});
    expect(visits.visitors.get('a')?.last).toBe(t0 + 20 * 60_000);
    expect(visits.step('a', t0 + 45 * 60_000, 'enter', {})).toBeNull();
  });

  it('tells once when a running visit signs in', () => {
    const { visits, signIns } = tracker();
    const first = visits.step('a', t0, 'enter', { customer: false });
    visits.step('a', t0 + 1000, 'search', { customer: true });
    visits.step('a', t0 + 2000, 'enter', { customer: true });
    visits.step('a', t0 + 3000, 'search', { customer: true });
    expect(signIns).toEqual([first?.visitor]);
    expect(first?.visitor.signedIn).toBe(true);
  });

  it('does not tell about a visit that starts signed in', () => {
    const { visits, signIns } = tracker();
    visits.step('a', t0, 'enter', { customer: true });
    visits.step('a', t0 + 1000, 'search', { customer: true });
    expect(signIns).toEqual([]);
  });

  it('forgets ended visits only past the cap', () => {
    const { visits } = tracker();
    for (let i = 0; i < visitorsCap; i++) visits.step(`old${i}`, t0, 'enter', {});
    visits.cap(t0 + visitGapMs + 1);
    expect(visits.visitors.size).toBe(visitorsCap);
    visits.step('recent', t0 + visitGapMs, 'enter', {});
    visits.cap(t0 + visitGapMs + 1);
    expect([...visits.visitors.keys()]).toEqual(['recent']);
  });
});
