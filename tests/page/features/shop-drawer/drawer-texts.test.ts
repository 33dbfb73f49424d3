import { describe, expect, it } from 'vitest';
import type { CatalogueEntry } from '../../../../web/features/shop-drawer/drawer-entries';
import { badgeOf, labelOf, questionOf, shortfallOf } from '../../../../web/features/shop-drawer/drawer-texts';

const piece = (over: Partial<CatalogueEntry>): CatalogueEntry => ({ id: 'armchair', name: 'Regulars’ bench', group: 'Shop front', price: 15, currency: 'stamps', owned: false, ...over });
const work = (over: Partial<CatalogueEntry>): CatalogueEntry => ({
  id: 'tiles-wide', name: 'Floor tiles: wider shop', group: 'Building', price: 44, currency: 'credits', owned: false, building: true, note: '11 tiles, 4 credits each. Makes the shop 15 × 11.', ...over,
});
const balances = { credits: 40, stamps: 14 };

describe('shortfall', () => {
  it.each([
    ['14 stamps for a 15-stamp piece', piece({}), 1],
    ['enough stamps', piece({ price: 14 }), 0],
    ['owned', piece({ owned: true }), 0],
    ['earned', piece({ earned: 'Have a record day', price: 0 }), 0],
    ['free', piece({ price: 0 }), 0],
    ['done building work', work({ done: 'Largest size', price: 0 }), 0],
    ['44 credits with 40', work({}), 4],
  ])('%s: %i', (_name, entry, n) => {
    expect(shortfallOf(entry, balances)).toBe(n);
  });

  it('reads a negative balance as 0', () => {
    expect(shortfallOf(work({}), { credits: -5, stamps: 0 })).toBe(44);
  });
});

describe('the price badge', () => {
  it.each([
    ['a payment in progress', piece({}), true, { kind: 'waiting', text: 'Waiting for Pellax…' }],
    ['done', work({ done: 'Largest size', price: 0 }), false, { kind: 'done', mark: 'tick', text: 'Largest size' }],
    ['earned and owned', piece({ earned: 'x', owned: true, price: 0 }), false, { kind: 'earned', mark: 'tick', text: 'Earned' }],
    ['earned, not owned', piece({ earned: 'Have a record day', price: 0 }), false, { kind: 'earn', mark: 'stamp', text: 'Earn it', tip: 'Have a record day' }],
    ['free, even when owned', piece({ price: 0, owned: true }), false, { kind: 'free', text: 'Free' }],
    ['owned', piece({ owned: true }), false, { kind: 'owned', mark: 'tick', text: 'Owned' }],
    ['short of stamps', piece({}), false, { kind: 'price', mark: 'stamp', text: '15 stamps', toGo: '1 to go' }],
    ['affordable', piece({ price: 5 }), false, { kind: 'price', mark: 'stamp', text: '5 stamps' }],
    ['credits', work({ price: 1200 }), false, { kind: 'price', mark: 'coin', text: '1,200 credits', toGo: '1,160 to go' }],
  ])('%s', (_name, entry, paying, want) => {
    const badge = badgeOf(entry, balances, paying);
    expect(badge).toMatchObject(want);
    if (!('toGo' in want)) expect(badge.toGo).toBeUndefined();
  });
});

describe('the accessible label', () => {
  it.each([
    [work({ done: 'Largest size', price: 0 }), 'Floor tiles: wider shop: Largest size'],
    [piece({ earned: 'Have a record day: more orders than any day before', price: 0 }), 'Regulars’ bench cannot be bought. Have a record day: more orders than any day before.'],
    [piece({ owned: true }), 'Add Regulars’ bench to the shop'],
    [piece({}), 'Regulars’ bench costs 15 stamps. You need 1 more stamp.'],
    [piece({ price: 16 }), 'Regulars’ bench costs 16 stamps. You need 2 more stamps.'],
    [work({}), 'Floor tiles: wider shop costs 44 credits. You need 4 more credits.'],
    [piece({ price: 5 }), 'Buy Regulars’ bench for 5 stamps'],
    [work({ price: 40 }), 'Buy Floor tiles: wider shop for 40 credits'],
  ])('%j reads %s', (entry, label) => {
    expect(labelOf(entry, balances)).toBe(label);
  });
});

describe('the question', () => {
  const text = (html: string) => html.replace(/<[^>]+>/g, ' ').replace(/\s+/g, ' ').trim();
  it.each([
    ['earned, not owned', piece({ earned: 'Have a record day', price: 0 }), false, 'How to earn Regulars’ bench', 'Earned, not bought Have a record day.', ['Got it']],
    ['building work already paid', work({ price: 0 }), false, 'Build Floor tiles: wider shop again', 'Build it again? Already paid for, so it is free.', ['Build', 'Cancel']],
    ['short of stamps', piece({}), false, '1 more stamp to go', '1 more stamp You have 14 stamps. A finished job earns 3 stamps.', ['How to earn', 'Not now']],
    ['short of credits', work({}), false, '4 more credits needed', '4 more credits This is 44 credits. You have 40 credits.', ['Buy credits', 'Not now']],
    ['affordable', piece({ price: 5 }), false, 'Buy Regulars’ bench', 'Buy for 5 stamps?', ['Buy', 'Cancel']],
    ['removing', work({ remove: { label: 'Remove a strip', ask: 'Take out 11 tiles?', note: 'The shop becomes 13 × 11.' } }), true, 'Take out 11 tiles?', 'Take out 11 tiles? The shop becomes 13 × 11.', ['Remove a strip', 'Cancel']],
  ])('%s', (_name, entry, removing, label, words, buttons) => {
    const q = questionOf(entry, balances, removing);
    expect(q.label).toBe(label);
    expect(text(q.html)).toBe(words);
    expect(q.buttons.map((b) => b.text)).toEqual(buttons);
  });

  it('escapes outside words', () => {
    expect(questionOf(piece({ earned: '<b>x</b>', price: 0 }), balances).html).toContain('&#60;b&#62;x&#60;/b&#62;');
  });
});
