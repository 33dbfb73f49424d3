import { describe, expect, it } from 'vitest';
import { typeStandingOf, typeUsable, type TypeStanding } from '../../../web/economy/type-standing';

const generalUnchosen = { type: 'general', typeChosen: false };
const generalChosen = { type: 'general', typeChosen: true };
const beautyStore = { type: 'beauty', typeChosen: true };

describe('typeStandingOf', () => {
  it.each([
    ['beauty', generalUnchosen, [], 'choice'],
    ['beauty', generalUnchosen, ['beauty'], 'bought'],
    ['general', generalUnchosen, [], 'own'],
    ['general', beautyStore, [], 'free'],
    ['general', beautyStore, ['general'], 'free'],
    ['beauty', beautyStore, [], 'own'],
    ['beauty', beautyStore, ['beauty'], 'own'],
    ['toys', beautyStore, [], 'locked'],
    ['toys', beautyStore, ['toys'], 'bought'],
    ['toys', generalChosen, [], 'locked'],
    ['toys', generalChosen, ['pets'], 'locked'],
    ['toys', { type: 'beauty', typeChosen: false }, [], 'locked'], // only a general store has a free choice
  ] as [string, { type: string; typeChosen: boolean }, string[], TypeStanding][])('%s for %j owning %j is %s', (type, store, owned, standing) => {
    expect(typeStandingOf(type, store, owned)).toBe(standing);
  });
});

describe('typeUsable', () => {
  it.each([
    ['own', true], ['free', true], ['bought', true], ['choice', false], ['locked', false],
  ] as [TypeStanding, boolean][])('%s: %s', (standing, usable) => {
    expect(typeUsable(standing)).toBe(usable);
  });
});
