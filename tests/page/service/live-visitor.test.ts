import { describe, expect, it } from 'vitest';
import { visitorLookFor } from '../../../web/service/events';
import { visitorFor } from '../../../web/service/live-visitor';

describe('visitorFor', () => {
  it('makes a plain visitor from an empty session', () => {
    expect(visitorFor('v1', {})).toEqual({
      id: 'v1', name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false,
      lifetimeSpend: 0, orders: 0, factsKnown: false, signedIn: false, look: visitorLookFor('v1'),
      referrer: null, utm: null,
    });
  });

  it('takes every fact the session has', () => {
    const v = visitorFor('v2', {
      visit_started_at: '2026-12-17T10:00:00Z', returning: true, device: 'tablet',
      referrer: 'https://www.instagram.com/p/1', utm: { source: 'ig', campaign: 'winter' }, customer: true,
      browser: 'Safari', city: 'Leeds', country: '',
    });
    expect(v).toMatchObject({
      returning: true, device: 'mobile', source: 'social', signedIn: true, browser: 'Safari',
      location: { city: 'Leeds', country: '' }, referrer: 'instagram.com',
      utm: { source: 'ig', medium: '', campaign: 'winter' }, sessionStart: Date.UTC(2026, 11, 17, 10),
    });
  });

  it.each([
    ['an unknown device', { device: 'watch' }, { device: 'desktop' }],
    ['a utm of empty texts', { utm: { source: '', medium: '' } }, { utm: null }],
    ['a start that is not a time', { visit_started_at: 'soon' }, {}],
    ['an empty browser', { browser: '' }, {}],
  ])('reads %s as nothing', (_, session, want) => {
    const v = visitorFor('v3', session);
    expect(v).toMatchObject(want);
    expect('sessionStart' in v || 'browser' in v || 'location' in v).toBe(false);
  });
});
