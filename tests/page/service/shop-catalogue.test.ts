import { describe, expect, it } from 'vitest';
import { accessoryPrices } from '../../../web/economy/accessory-prices';
import { seasonCalendar } from '../../../web/service/retail-seasons';
import { cataloguePiece, shopCatalogue, shopGroups } from '../../../web/service/shop-catalogue';

describe('the Shop catalogue', () => {
  it('holds 68 pieces with distinct ids, in groups the drawer orders', () => {
    expect(shopCatalogue).toHaveLength(68);
    expect(new Set(shopCatalogue.map((p) => p.id)).size).toBe(68);
    for (const p of shopCatalogue) expect(shopGroups).toContain(p.group);
    expect(shopCatalogue.filter((p) => p.group === 'Seasonal')).toHaveLength(30);
  });

  it('lists every priced piece and every season’s set', () => {
    for (const id of Object.keys(accessoryPrices)) expect(cataloguePiece(id), id).toBeDefined();
    for (const season of seasonCalendar) for (const id of season.pieces) expect(cataloguePiece(id)?.group, id).toBe('Seasonal');
  });

  it.each([
    ['footfall', { kind: 'left', spot: [9.92] }],
    ['cart-rack', { kind: 'floor', spot: [10.5, 6.2, Math.PI / 2], solid: true }],
    ['van', { kind: 'street' }],
    ['rug-heart', { price: 20, kind: 'floor' }],
    ['scarecrow', { kind: 'floor', spot: [1, 0.72, 0], solid: true }],
    ['ghost-lantern', { kind: 'left', spot: [6.2] }],
    ['leaf-garland', { kind: 'back', spot: [3.15] }],
    ['pumpkins', { kind: 'floor', spot: [1.82, 1.68, 0], solid: true }],
    ['pumpkin-cart', { kind: 'street', spot: [0.95, 8.6, 1] }],
  ])('%s stands as %j', (id, want) => {
    expect(cataloguePiece(id)).toMatchObject(want);
  });

  it('the plant has no spot of its own and is not solid', () => {
    expect(cataloguePiece('plant')).toEqual({ id: 'plant', name: 'Greenery: potted plant', group: 'Character and comfort', price: 0, kind: 'floor' });
  });
});
