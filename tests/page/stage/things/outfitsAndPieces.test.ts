import { describe, expect, it } from 'vitest';
import { assistantNumber, assistantWear, outfitsCard } from '../../../../web/stage/character/staffOutfits';
import { buntingCard, floorLampCard, regularsCard, regularsPlaque } from '../../../../web/stage/character/characterCards';
import { baublePlace, baublesShown, giftStackCard, heapLayerBase, heapSlots, presentsShown, treeCard } from '../../../../web/stage/seasons/holidayPieces';

describe('staff outfits', () => {
  it.each([
    // choice, staff id, store colour, apron, badge
    [0, 'staff-1', '#aa3355', '#aa3355', 'Sam'],
    [0, 'staff-2', '#aa3355', '#aa3355', 'Alex'],
    [0, 'staff-3', '#aa3355', '#aa3355', 'Robin'],
    [0, 'staff-1', null, '#3f8f8a', 'Sam'],
    [1, 'staff-1', '#aa3355', '#4c857d', 'Alex'],
    [3, 'staff-3', null, '#e4ad44', 'Sam'],
    [4, 'staff-2', null, '#5f7682', 'Sam'],
    [7, 'staff-1', null, '#cc6a4b', 'Robin'],
    [-1, 'staff-1', null, '#5f7682', 'Kit'],
    [0, 'someone', null, '#3f8f8a', 'Sam'],
  ])('outfit %s on %s (store colour %s): apron %s, badge %s', (choice, id, colour, apron, badge) => {
    expect(assistantWear(choice, id, colour)).toEqual({ apron, badge });
  });

  it.each([
    ['staff-1', 1], ['staff-3', 3], ['staff-0', 1], ['visitor-2', 1], ['staff-12', 12],
  ])('%s is assistant %s', (id, k) => {
    expect(assistantNumber(id)).toBe(k);
  });

  it.each([
    [0, 'Your assistants are Sam, Alex and Robin, in an apron in your colour.'],
    [1, 'Your assistants are Alex, Robin and Jo, in a teal apron.'],
    [3, 'Your assistants are Jo, Kit and Sam, in a mustard apron.'],
    [4, 'Your assistants are Kit, Sam and Alex, in a slate apron.'],
    [5, 'Your assistants are Sam, Alex and Robin, in an apron in your colour.'],
  ])('the card for outfit %s reads %s', (choice, sub) => {
    expect(outfitsCard(choice)).toEqual({ title: 'Staff outfits', sub, rows: [['Change it', 'Click again for the next outfit']] });
  });
});

describe('the holiday tree', () => {
  it.each([
    [null, 18],
    [0, 0],
    [1, 1],
    [40, 40],
    [45, 40],
    [-3, 0],
  ])('with %s orders this season it shows %s baubles', (orders, shown) => {
    expect(baublesShown(orders)).toBe(shown);
  });

  it.each([
    [0, 'A bauble goes on for each order this season.', null],
    [12, 'One bauble for each order this season.', null],
    [40, 'One bauble for each order this season.', null],
    [41, 'One bauble for each order this season.', '40, the tree is full'],
    [1234, 'One bauble for each order this season.', '40, the tree is full'],
  ])('its card with %s orders: %s, baubles row %s', (orders, sub, baubles) => {
    const orderRow: [string, string] = ['Orders this season', orders.toLocaleString('en-US')];
    expect(treeCard(orders)).toEqual({ title: 'Holiday tree', sub, rows: baubles === null ? [orderRow] : [orderRow, ['Baubles', baubles]] });
  });

  it('hangs its baubles on distinct places spiralling up the side seen from the room', () => {
    const places = Array.from({ length: 40 }, (_, e) => baublePlace(e, true));
    for (const p of places) {
      expect(p.y).toBeGreaterThanOrEqual(0.4);
      expect(p.y).toBeLessThanOrEqual(0.8);
      expect(Math.abs(p.angle - Math.PI / 4)).toBeLessThanOrEqual(0.75 * Math.PI + 1e-9);
      // Narrower toward the top.
      expect(p.r).toBeCloseTo(1 - 0.9 * ((p.y - 0.4) / 0.4), 9);
    }
    expect(new Set(places.map((p) => p.y.toFixed(6))).size).toBe(40);
    expect(baublePlace(0, false).y).toBeCloseTo(0.36 + 0.44 * 0.04, 9);
  });
});

describe('the gift stack', () => {
  it.each([[null, 12], [0, 0], [5, 5], [12, 12], [30, 12]])('with %s orders today holds %s presents', (orders, shown) => {
    expect(presentsShown(orders)).toBe(shown);
  });

  it('heaps twelve presents in layers of 1, 6, 4 and 1 on rings of 0, 0.29, 0.14 and 0', () => {
    const slots = heapSlots();
    expect(slots.map((s) => s.layer)).toEqual([0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3]);
    expect(slots.map((s) => Math.hypot(s.x, s.z).toFixed(2))).toEqual(['0.00', ...Array(6).fill('0.29'), ...Array(4).fill('0.14'), '0.00']);
    expect(slots.map((s) => s.size)).toEqual([0.27, ...Array(6).fill(0.24), ...Array(4).fill(0.21), 0.17]);
    [0, 0, 0.24, 0.45].forEach((base, layer) => expect(heapLayerBase(layer)).toBeCloseTo(base, 9));
  });

  it.each([
    [0, 'A present goes on the pile for each order today.'],
    [3, 'One present for each order today. Cleared at midnight.'],
  ])('its card with %s orders today', (orders, sub) => {
    expect(giftStackCard(orders)).toEqual({ title: 'Gift stack', sub, rows: [['Orders today', String(orders)]] });
  });
});

describe('the other character things’ cards', () => {
  it.each([
    [0, 0, 'Regulars', 'Shows the share of today’s visits by returning customers.'],
    [1, 3, 'Regulars 33%', '1 of today’s 3 visits were by returning customers.'],
    [2, 3, 'Regulars 67%', '2 of today’s 3 visits were by returning customers.'],
    [1500, 2000, 'Regulars 75%', '1,500 of today’s 2,000 visits were by returning customers.'],
  ])('the bench with %s returning of %s visits: plaque %s', (returning, visits, plaque, sub) => {
    expect(regularsPlaque(returning, visits)).toBe(plaque);
    expect(regularsCard(returning, visits).sub).toBe(sub);
  });

  it.each([
    [true, 'On: it is dark at your store.'],
    [false, 'Off: it comes on at dusk, by your store’s clock.'],
  ])('the floor lamp when dark is %s', (dark, sub) => {
    expect(floorLampCard(dark)).toEqual({ title: 'Floor lamp', sub, rows: [] });
  });

  it.each([
    ['Winter sale', 'Up for: Winter sale'],
    [null, 'It goes up while a promotion is running.'],
  ])('the bunting with promotion %s', (promo, sub) => {
    expect(buntingCard(promo).sub).toBe(sub);
  });
});
