// The words the open sign can show, cycled by second clicks.
export const openSignWords = ['open', 'welcome', 'come in', 'hello'] as const;

const index = (word: unknown) => (typeof word === 'number' && Number.isFinite(word) ? Math.floor(word) : 0);

/** The word for a stored count; the count may run past the list. */
export function openSignWord(word: unknown): string {
  const n = openSignWords.length;
  return openSignWords[((index(word) % n) + n) % n]!;
}

export function nextWordCount(word: unknown): number {
  return index(word) + 1;
}
