import { describe, expect, it } from 'vitest';
import { drawerEntries, type EntryContext, type StageEntry } from '../../../../web/features/shop-drawer/drawer-entries';
import { shopCatalogue } from '../../../../web/service/shop-catalogue';

/** The stage's list: every piece, owned when free in the catalogue or unlocked there. */
const stageList = (unlocked: string[] = []): StageEntry[] => [
  { id: 'tiles-wide', name: 'Floor tiles: wider shop', group: 'Building', price: 0, owned: false, building: true, done: 'Largest size', note: 'The shop is 18 × 11 tiles.' },
  ...shopCatalogue.map((p) => ({ id: p.id, name: p.name, group: p.group, price: p.price, owned: p.price === 0 || unlocked.includes(p.id) })),
];

function entries(options: { bought?: string[]; unlocked?: string[]; season?: string | null } = {}) {
  const ctx: EntryContext = {
    bought: (id) => (options.bought ?? []).includes(id),
    season: options.season ?? null,
    seasonPieceHint: (id) => `hint for ${id}`,
  };
  return drawerEntries(stageList(options.unlocked), ctx);
}
const find = (list: ReturnType<typeof entries>, id: string) => list.find((e) => e.id === id);

describe('drawer entries', () => {
  it('keeps building work with its state, in credits', () => {
    expect(entries()[0]).toEqual({
      id: 'tiles-wide', name: 'Floor tiles: wider shop', group: 'Building', price: 0, currency: 'credits', owned: false, building: true,
      done: 'Largest size', note: 'The shop is 18 × 11 tiles.',
    });
  });

  it.each([
    ['armchair', {}, { price: 15, currency: 'stamps', owned: false }],
    ['armchair', { bought: ['armchair'] }, { price: 15, currency: 'stamps', owned: true }],
    ['plant', {}, { price: 0, currency: 'stamps', owned: true }],
    ['van', {}, { price: 80, currency: 'credits', owned: false }],
    ['balloons', {}, { price: 0, owned: false, earned: 'Have a record day: more orders than any day before' }],
    ['balloons', { bought: ['balloons'] }, { price: 0, owned: true }],
    ['rug-check', { unlocked: ['rug-check'] }, { price: 15, currency: 'stamps', owned: true }],
    ['rug-heart', { bought: ['rug-heart'] }, { price: 15, owned: true }],
    ['mirror-round', { unlocked: ['mirror-round'] }, { owned: true }],
    ['lantern', { bought: ['lantern'] }, { price: 5, owned: true }],
  ])('%s with %j', (id, options, want) => {
    expect(find(entries(options), id)).toMatchObject(want);
  });

  it.each(['rug-check', 'rug-heart', 'mirror-round', 'lantern', 'stool'])('leaves out the retired %s for a store without it', (id) => {
    expect(find(entries(), id)).toBeUndefined();
  });

  it('outside every season lists only the season pieces earned, with the words of their season', () => {
    const list = entries({ bought: ['flower-stand', 'xmas-tree'] });
    expect(list.filter((e) => e.group === 'Seasonal').map((e) => [e.id, e.earned, e.owned])).toEqual([
      ['xmas-tree', 'Open the app on a day of the holiday season: each day brings the next piece', true],
      ['flower-stand', 'Earned during the spring sale', true],
    ]);
  });

  it('while a season runs lists its whole set, unearned pieces with their hint', () => {
    const list = entries({ season: 'halloween', bought: ['scarecrow'] });
    expect(list.filter((e) => e.group === 'Seasonal').map((e) => [e.id, e.owned, e.earned, e.price, e.currency])).toEqual([
      ['scarecrow', true, 'Earned during Halloween', 0, 'stamps'],
      ['ghost-lantern', false, 'hint for ghost-lantern', 0, 'stamps'],
      ['leaf-garland', false, 'hint for leaf-garland', 0, 'stamps'],
      ['pumpkins', false, 'hint for pumpkins', 0, 'stamps'],
      ['pumpkin-cart', false, 'hint for pumpkin-cart', 0, 'stamps'],
    ]);
  });
});
