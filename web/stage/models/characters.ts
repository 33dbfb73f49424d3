// Which of the nine shopper characters a visitor wears, and the face icons the panels show.
import type { Visitor } from '../../service/events';
import { manNames, womanNames } from './names';
import { shopperCharacters } from './modelTables';

export type Gender = 'woman' | 'man';
type Character = (typeof shopperCharacters)[number];

export const characterGender: Readonly<Record<string, Readonly<Record<Character, Gender>>>> = {
  'soft-clay': {
    shopper: 'man', s2: 'woman', s3: 'woman', s4: 'woman', s5: 'man', s6: 'man', s7: 'woman', s8: 'woman', s9: 'man',
  },
  village: {
    shopper: 'woman', s2: 'man', s3: 'woman', s4: 'man', s5: 'woman', s6: 'man', s7: 'woman', s8: 'man', s9: 'man',
  },
};

/** The gender a first name suggests, or null when the name is missing or unknown. */
export function genderOfName(name: string | null | undefined): Gender | null {
  if (typeof name !== 'string') return null;
  const first = (name.trim().split(/\s+/)[0] ?? '').toLowerCase().replace(/[^a-z]/g, '');
  if (!first) return null;
  if (womanNames.has(first)) return 'woman';
  if (manNames.has(first)) return 'man';
  return null;
}

/** h = h × 31 + code unit over the id's UTF-16 code units, kept unsigned 32-bit. */
export function idHash(id: string): number {
  let h = 0;
  for (let i = 0; i < id.length; i++) h = (Math.imul(h, 31) + id.charCodeAt(i)) >>> 0;
  return h;
}

/** The character a visitor wears: the same visitor always wears the same one in a look. */
export function characterFor(visitor: Pick<Visitor, 'id' | 'name'>, look: string): Character {
  const h = idHash(typeof visitor.id === 'string' ? visitor.id : '');
  const gender = genderOfName(visitor.name);
  const table = characterGender[look];
  let candidates: readonly Character[] = shopperCharacters;
  if (gender && table) {
    const matching = shopperCharacters.filter((c) => table[c] === gender);
    if (matching.length) candidates = matching;
  }
  return candidates[h % candidates.length]!;
}

