// Choices made with an injected source of uniform numbers in [0, 1), so that a run made
// with a seeded source can be replayed exactly.

export type Random = () => number;

/** True with probability p. */
export const chance = (random: Random, p: number): boolean => random() < p;

/** A whole number from 0 to n - 1, each equally likely. */
export const wholeBelow = (random: Random, n: number): number => Math.min(n - 1, Math.floor(random() * n));

/** A uniformly chosen element of a list that is not empty. */
export function pick<T>(random: Random, list: readonly T[]): T {
  if (list.length === 0) throw new Error('pick from an empty list');
  return list[wholeBelow(random, list.length)] as T;
}

/** A version-4 UUID drawn from the random source. */
export function randomUuid(random: Random): string {
  const bytes = Array.from({ length: 16 }, () => wholeBelow(random, 256));
  bytes[6] = ((bytes[6] as number) & 0x0f) | 0x40;
  bytes[8] = ((bytes[8] as number) & 0x3f) | 0x80;
  const hex = bytes.map((b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
