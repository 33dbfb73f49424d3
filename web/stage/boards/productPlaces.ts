// Which of today's most wanted products each picture place of the shop shows. Products are
// numbered from 1; a number past the end counts round the list.

export const shownProductLimit = 9;

export interface ProductPlaces {
  /** The "Most wanted today" board's three cards. */
  board: Array<number | null>;
  podium: number | null;
  /** The two stands in the shop window. */
  window: Array<number | null>;
  /** The three framed pictures on the back wall. */
  frames: Array<number | null>;
}

/** Product numbers (1-based) for each place, null where there is none, for n products. */
export function productPlaces(n: number): ProductPlaces {
  const count = Math.max(0, Math.min(shownProductLimit, Math.floor(n)));
  const upTo = (k: number) => (k <= count ? k : null);
  const round = (k: number) => (count ? ((k - 1) % count) + 1 : null);
  if (count >= 4) {
    return { board: [1, 2, 3], podium: 1, window: [round(4), round(5)], frames: [round(7), round(8), round(9)] };
  }
  return { board: [upTo(1), upTo(2), upTo(3)], podium: upTo(1), window: [upTo(1), upTo(2)], frames: [upTo(1), upTo(2), upTo(3)] };
}
