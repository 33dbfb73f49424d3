import { describe, expect, it } from 'vitest';
import { pickTrafficRow } from '../../../web/service/demo-visitor';
import { demoCatalogue, demoProducts, loadDemoCatalogue, trafficMix } from '../../../web/service/demo-store';

describe('demo store data', () => {
  it('gives products their packaged picture and, once loaded, their sizes', () => {
    expect(demoProducts).toHaveLength(24);
    expect(new Set(demoProducts.map((p) => p.handle)).size).toBe(24);
    for (const p of demoProducts) expect(p.image).toBe(`/stores/bramble-and-button/products/${p.handle}.jpg`);
    loadDemoCatalogue();
    const scarf = demoProducts.find((p) => p.handle === 'heather-check-scarf');
    const coat = demoProducts.find((p) => p.handle === 'bramble-wool-coat');
    expect(scarf?.sizes).toEqual(['One size']);
    expect(coat?.sizes).toEqual(['XS', 'S', 'M', 'L', 'XL']);
    expect([coat?.price, coat?.colours]).toEqual([248, ['Plum', 'Camel']]);
  });

  it('fills every catalogue list with its entries', () => {
    loadDemoCatalogue();
    const lengths = Object.fromEntries(Object.entries(demoCatalogue).map(([k, v]) => [k, (v as unknown[]).length]));
    expect(lengths).toEqual({
      collections: 7, filters: 9, sorts: 4, searchWords: 8, emptyWords: 5, brokenPaths: 5, offers: 3,
      adCampaigns: 3, videoCampaigns: 2, emailCampaigns: 3,
    });
  });

  it('weighs the traffic rows to 100 and picks them by weight in table order', () => {
    expect(trafficMix.reduce((sum, row) => sum + row.weight, 0)).toBe(100);
    const cases: [number, string, string | null][] = [
      [0, 'search', 'google.com'],
      [0.2199, 'search', 'google.com'],
      [0.22, 'ad', 'google.com'],
      [0.3, 'social', 'facebook.com'],
      [0.5299, 'social', 'instagram.com'],
      [0.53, 'video', 'tiktok.com'],
      [0.6, 'pinboard', 'pinterest.com'],
      [0.66, 'email', null],
      [0.7799, 'search', 'bing.com'],
      [0.78, 'referral', 'account'],
      [0.81, 'direct', null],
      [0.99999, 'direct', null],
    ];
    for (const [u, source, referrer] of cases) {
      const row = pickTrafficRow(() => u);
      expect([u, row.source, row.referrer]).toEqual([u, source, referrer]);
    }
  });
});
