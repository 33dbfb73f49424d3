// When the 404 board shows which face, and when it glitches: each 4.6 s cycle opens with a
// short glitch and has one more at a place that moves from cycle to cycle.

export const faceSeconds = 4.6;
export const glitchRate = 14;

export interface BrokenBoardFrame {
  /** 0: the big "404"; 1: the broken path with its count. */
  face: 0 | 1;
  /** The glitch frame being drawn, or -1 when the board is calm. */
  glitch: number;
}

/** Where the second glitch of a cycle starts, in seconds into the cycle. */
export function secondGlitchAt(cycle: number): number {
  return 1.4 + ((cycle * 7919) % 23) / 10;
}

export function brokenBoardFrame(seconds: number, pathKnown: boolean, reducedMotion: boolean): BrokenBoardFrame {
  const t = Math.max(0, seconds);
  const cycle = Math.floor(t / faceSeconds);
  const into = t - cycle * faceSeconds;
  const face = pathKnown && cycle % 2 === 1 ? 1 : 0;
  if (reducedMotion) return { face, glitch: -1 };
  const second = secondGlitchAt(cycle);
  const glitching = into < 0.24 || (into >= second && into < second + 0.14);
  return { face, glitch: glitching ? Math.floor(t * glitchRate) : -1 };
}

/** A repeatable number in 0..1 from the glitch frame and the slice. */
export function sliceHash(frame: number, slice: number): number {
  const v = Math.sin(frame * 12.9898 + slice * 78.233) * 43758.5453;
  return v - Math.floor(v);
}

/** The four shifted slices of a glitch frame on a board of the given height. */
export function glitchSlices(frame: number, height: number): Array<{ y: number; h: number; dx: number }> {
  return [0, 1, 2, 3].map((k) => {
    const h = 8 + Math.floor(sliceHash(frame, k * 3 + 1) * 22);
    return {
      y: Math.floor(sliceHash(frame, k * 3) * Math.max(1, height - h)),
      h,
      dx: Math.round((sliceHash(frame, k * 3 + 2) * 2 - 1) * 22),
    };
  });
}

/** The count line under the broken path. */
export function shopperCountText(count: number): { n: string; tail: string } {
  const n = Math.max(1, Math.floor(count) || 0);
  return { n: n.toLocaleString('en-US'), tail: n === 1 ? ' shopper today' : ' shoppers today' };
}
