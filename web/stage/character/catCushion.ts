// Tells the cushion from the sitting cat in the cat model: the widest of the lowest height
// bands is the cushion, and its top is the first band above that is clearly narrower.

export interface CushionSplit {
  /** Height below which a triangle's centre belongs to the cushion. */
  top: number;
  /** The cushion's largest distance from the vertical centre line. */
  radius: number;
  /** Where the vertical centre line stands. */
  cx: number;
  cz: number;
}

const bands = 40;

/** The split of a model whose positions (x, y, z triples) lie in its frame, or null to keep it whole. */
export function cushionSplit(positions: ArrayLike<number>): CushionSplit | null {
  const n = Math.floor(positions.length / 3);
  if (n === 0) return null;
  let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity, z0 = Infinity, z1 = -Infinity;
  for (let i = 0; i < n; i++) {
    const x = positions[3 * i]!, y = positions[3 * i + 1]!, z = positions[3 * i + 2]!;
    x0 = Math.min(x0, x); x1 = Math.max(x1, x);
    y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    z0 = Math.min(z0, z); z1 = Math.max(z1, z);
  }
  const h = y1 - y0;
  if (!(h > 0)) return null;
  const cx = (x0 + x1) / 2;
  const cz = (z0 + z1) / 2;
  // A band that no vertex falls in tells nothing, so it is never the narrower one.
  const reach = new Array<number>(bands).fill(-1);
  for (let i = 0; i < n; i++) {
    const band = Math.min(bands - 1, Math.floor(((positions[3 * i + 1]! - y0) / h) * bands));
    reach[band] = Math.max(reach[band]!, Math.hypot(positions[3 * i]! - cx, positions[3 * i + 2]! - cz));
  }
  const radius = Math.max(...reach.slice(0, 8));
  if (!(radius > 0)) return null;
  for (let band = 2; band < 18; band++) {
    if (reach[band]! >= 0 && reach[band]! < 0.86 * radius) return { top: y0 + (band / bands) * h, radius, cx, cz };
  }
  return null;
}

/** Which triangles (by their centre's height) belong to the cushion. */
export function cushionTriangles(positions: ArrayLike<number>, index: ArrayLike<number> | null, top: number): boolean[] {
  const count = index ? index.length : Math.floor(positions.length / 3);
  const at = (k: number) => (index ? index[k]! : k);
  const out: boolean[] = [];
  for (let t = 0; t + 2 < count; t += 3) {
    const y = (positions[3 * at(t) + 1]! + positions[3 * at(t + 1) + 1]! + positions[3 * at(t + 2) + 1]!) / 3;
    out.push(y < top);
  }
  return out;
}

/**
 * The texture places (u, v) of the cushion's top, where its colour is read: the middle of every
 * cushion triangle (of a non-indexed list) that faces up (normal y at least 0.85) and lies
 * between 55 % and 85 % of the cushion's radius from its centre line.
 */
export function cushionTopUvs(positions: ArrayLike<number>, uvs: ArrayLike<number>, split: CushionSplit): Array<[number, number]> {
  const out: Array<[number, number]> = [];
  const p = (v: number, c: number) => positions[3 * v + c]!;
  for (let t = 0; 3 * t + 2 < positions.length / 3; t++) {
    const [a, b, c] = [3 * t, 3 * t + 1, 3 * t + 2];
    const y = (p(a, 1) + p(b, 1) + p(c, 1)) / 3;
    if (y >= split.top) continue;
    const ux = p(b, 0) - p(a, 0), uy = p(b, 1) - p(a, 1), uz = p(b, 2) - p(a, 2);
    const vx = p(c, 0) - p(a, 0), vy = p(c, 1) - p(a, 1), vz = p(c, 2) - p(a, 2);
    const nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const length = Math.hypot(nx, ny, nz);
    if (!(length > 0) || ny / length < 0.85) continue;
    const x = (p(a, 0) + p(b, 0) + p(c, 0)) / 3, z = (p(a, 2) + p(b, 2) + p(c, 2)) / 3;
    const d = Math.hypot(x - split.cx, z - split.cz);
    if (d < 0.55 * split.radius || d > 0.85 * split.radius) continue;
    out.push([(uvs[2 * a]! + uvs[2 * b]! + uvs[2 * c]!) / 3, (uvs[2 * a + 1]! + uvs[2 * b + 1]! + uvs[2 * c + 1]!) / 3]);
  }
  return out;
}

/** The mean of colours given as 0..255 channel triples; null for none. */
export function meanColour(samples: ReadonlyArray<readonly [number, number, number]>): [number, number, number] | null {
  if (!samples.length) return null;
  const sum = [0, 0, 0];
  for (const s of samples) for (let c = 0; c < 3; c++) sum[c]! += s[c]!;
  return [sum[0]! / samples.length, sum[1]! / samples.length, sum[2]! / samples.length];
}
