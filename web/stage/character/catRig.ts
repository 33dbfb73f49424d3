// Rigs the walking cat from its shape alone: four legs told apart by the gap between the front
// and back pairs, a head at the end of smaller z with a second bone toward the nose, a tail
// behind the back legs, and the body for the rest. When the shape does not allow it, there is
// no rig and the cat walks unrigged.

export type Vec3 = [number, number, number];

/** Where each bone stands in skin order: body, the four legs (front left, front right, back left, back right), head, head tip, tail. */
export const boneIndex = { body: 0, legs: [1, 2, 3, 4], head: 5, tip: 6, tail: 7 } as const;

export interface CatRig {
  /** Hip and foot of each leg: front left, front right, back left, back right. */
  legs: Array<{ hip: Vec3; foot: Vec3 }>;
  head: Vec3;
  tip: Vec3;
  tail: Vec3;
  /** Height of the body line. */
  bodyLine: number;
  height: number;
  /** Four bone indices and weights per vertex. */
  skinIndex: Uint16Array;
  skinWeight: Float32Array;
}

const mean = (points: Vec3[]): Vec3 => {
  const s: Vec3 = [0, 0, 0];
  for (const p of points) { s[0] += p[0]; s[1] += p[1]; s[2] += p[2]; }
  return [s[0] / points.length, s[1] / points.length, s[2] / points.length];
};

const dist = (a: Vec3, b: Vec3) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

/** Neighbours by shared triangle edges, with vertices at the same place welded together. */
function neighbours(points: Vec3[], index: ArrayLike<number> | null): number[][] {
  const n = points.length;
  const weld = new Map<string, number>();
  const rep = new Int32Array(n);
  for (let i = 0; i < n; i++) {
    const p = points[i]!;
    const key = `${Math.round(p[0] * 1e4)},${Math.round(p[1] * 1e4)},${Math.round(p[2] * 1e4)}`;
    const found = weld.get(key);
    if (found === undefined) weld.set(key, i);
    rep[i] = found ?? i;
  }
  const sets = Array.from({ length: n }, () => new Set<number>());
  const triangles = index ? index.length : n;
  const at = (k: number) => (index ? index[k]! : k);
  for (let t = 0; t + 2 < triangles; t += 3) {
    const a = rep[at(t)]!;
    const b = rep[at(t + 1)]!;
    const c = rep[at(t + 2)]!;
    sets[a]!.add(b).add(c);
    sets[b]!.add(a).add(c);
    sets[c]!.add(a).add(b);
  }
  // Every copy of a welded vertex shares its representative's neighbours.
  return Array.from({ length: n }, (_, i) => [...sets[rep[i]!]!].filter((j) => j !== rep[i]));
}

/** The rig of a walking cat whose positions (x, y, z triples) lie in the model's frame, or null. */
export function catRig(positions: ArrayLike<number>, index: ArrayLike<number> | null = null): CatRig | null {
  const n = Math.floor(positions.length / 3);
  if (n === 0) return null;
  const points: Vec3[] = Array.from({ length: n }, (_, i) => [positions[3 * i]!, positions[3 * i + 1]!, positions[3 * i + 2]!]);
  let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity, z0 = Infinity, z1 = -Infinity;
  for (const [x, y, z] of points) {
    x0 = Math.min(x0, x); x1 = Math.max(x1, x);
    y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    z0 = Math.min(z0, z); z1 = Math.max(z1, z);
  }
  const h = y1 - y0;
  const l = z1 - z0;
  const b = y0;
  const cx = (x0 + x1) / 2;
  if (!(h > 0) || !(l > 0)) return null;
  const bodyLine = b + 0.4 * h;
  const legZone = (i: number) => points[i]![1] < b + 0.25 * h;
  const legVerts = points.map((_, i) => i).filter(legZone);
  if (legVerts.length < 40) return null;

  // Front and back legs are split on each side at the largest gap along z near the floor.
  const splits: number[] = [];
  for (const side of [0, 1]) {
    const low = legVerts
      .filter((i) => points[i]![1] < b + 0.15 * h && (points[i]![0] < cx ? 0 : 1) === side)
      .map((i) => points[i]![2])
      .sort((a, c) => a - c);
    if (low.length < 10) return null;
    let gap = 0;
    let at = 0;
    for (let k = 1; k < low.length; k++) {
      const g = low[k]! - low[k - 1]!;
      if (g > gap) { gap = g; at = (low[k]! + low[k - 1]!) / 2; }
    }
    if (gap < 0.04 * l) return null;
    splits.push(at);
  }
  // Legs: 0 front left (x < centre), 1 front right, 2 back left, 3 back right.
  const legOf = (p: Vec3) => {
    const side = p[0] < cx ? 0 : 1;
    return (p[2] < splits[side]! ? 0 : 2) + side;
  };
  const members: Vec3[][] = [[], [], [], []];
  for (const i of legVerts) members[legOf(points[i]!)]!.push(points[i]!);
  const legs: CatRig['legs'] = [];
  for (const m of members) {
    if (!m.length) return null;
    const upper = m.filter((p) => p[1] > b + 0.15 * h);
    const feet = m.filter((p) => p[1] < b + 0.1 * h);
    if (!feet.length) return null;
    const hip = mean(upper.length ? upper : m);
    hip[1] = bodyLine;
    legs.push({ hip, foot: mean(feet) });
  }
  const frontLegsStart = Math.min(...[...members[0]!, ...members[1]!].map((p) => p[2]));
  const backLegsEnd = Math.max(...[...members[2]!, ...members[3]!].map((p) => p[2]));

  // The head starts at the first slice from the front whose width above the body line is at
  // least half the widest, but never behind the front legs.
  const slices = 40;
  const wide = Array.from({ length: slices }, () => [Infinity, -Infinity]);
  const sliceOf = (z: number) => Math.min(slices - 1, Math.floor(((z - z0) / l) * slices));
  for (const p of points) {
    if (p[1] <= bodyLine) continue;
    const s = wide[sliceOf(p[2])]!;
    s[0] = Math.min(s[0]!, p[0]);
    s[1] = Math.max(s[1]!, p[0]);
  }
  const widths = wide.map(([a, c]) => (c! > a! ? c! - a! : 0));
  const widest = Math.max(...widths);
  if (!(widest > 0)) return null;
  let first = widths.findIndex((w) => w >= widest / 2);
  if (first < 0) first = 0;
  const headStart = Math.min(z0 + ((first + 1) / slices) * l, frontLegsStart);
  const headVerts = points.filter((p) => p[1] > bodyLine && p[2] < headStart);
  const headY = headVerts.length ? mean(headVerts)[1] : b + 0.7 * h;
  const head: Vec3 = [cx, headY, headStart];
  const tip: Vec3 = [cx, headY, (headStart + z0) / 2];
  const tail: Vec3 = [cx, b + 0.6 * h, backLegsEnd + 0.06 * l];

  // Weights: feet to their leg, spread up the mesh; the head and the tail to theirs.
  const near = neighbours(points, index);
  const legWeight = Array.from({ length: 4 }, () => new Float32Array(n));
  const pinned = new Uint8Array(n);
  for (let i = 0; i < n; i++) {
    if (points[i]![1] < b + 0.14 * h) {
      legWeight[legOf(points[i]!)]![i] = 1;
      pinned[i] = 1;
    }
  }
  for (const w of legWeight) {
    let from = w;
    for (let round = 0; round < 160; round++) {
      const to = new Float32Array(n);
      for (let i = 0; i < n; i++) {
        if (pinned[i]) { to[i] = from[i]!; continue; }
        const ns = near[i]!;
        if (!ns.length) { to[i] = from[i]!; continue; }
        let s = from[i]!;
        for (const j of ns) s += from[j]!;
        to[i] = s / (ns.length + 1);
      }
      from = to;
    }
    w.set(from);
  }
  const skinIndex = new Uint16Array(n * 4);
  const skinWeight = new Float32Array(n * 4);
  for (let i = 0; i < n; i++) {
    const p = points[i]!;
    const o = i * 4;
    if (p[1] > bodyLine && p[2] < headStart && !pinned[i]) {
      const dh = dist(p, head);
      const dt = dist(p, tip);
      const toTip = dh + dt > 0 ? dh / (dh + dt) : 0.5;
      skinIndex.set([boneIndex.head, boneIndex.tip, 0, 0], o);
      skinWeight.set([1 - toTip, toTip, 0, 0], o);
      continue;
    }
    if (p[2] > backLegsEnd && p[1] >= b + 0.45 * h && p[1] <= b + 0.58 * h && !pinned[i]) {
      skinIndex.set([boneIndex.tail, 0, 0, 0], o);
      skinWeight.set([1, 0, 0, 0], o);
      continue;
    }
    const ws = legWeight.map((w, k) => [w[i]!, k] as const).sort((a, c) => c[0] - a[0]).slice(0, 3);
    let total = ws.reduce((s, [w]) => s + w, 0);
    const scale = total > 1 ? 1 / total : 1;
    total = Math.min(1, total);
    skinIndex.set([boneIndex.body, ...ws.map(([, k]) => boneIndex.legs[k]!)], o);
    skinWeight.set([1 - total, ...ws.map(([w]) => w * scale)], o);
  }
  return { legs, head, tip, tail, bodyLine, height: h, skinIndex, skinWeight };
}

export interface CatWalkPose {
  /** Swing of each leg about its hip (radians), in rig order. */
  swing: [number, number, number, number];
  /** Lift of each foot, in model units. */
  lift: [number, number, number, number];
  headNod: number;
  headTurn: number;
  tipTurn: number;
  tailSway: number;
  tailSwing: number;
}

/** The walking cat's pose at gait phase p; diagonal pairs swing together. */
export function catWalkPose(p: number, height: number): CatWalkPose {
  const pair = [p, p + Math.PI, p + Math.PI, p];
  return {
    swing: pair.map((q) => 0.36 * Math.sin(q)) as CatWalkPose['swing'],
    lift: pair.map((q) => Math.max(0, Math.cos(q)) * 0.05 * height) as CatWalkPose['lift'],
    headNod: 0.08 * Math.sin(2 * p),
    headTurn: 0.22 * Math.sin(p / 2),
    tipTurn: 0.32 * Math.sin(p / 2 - 0.9),
    tailSway: 0.05 * Math.sin(2 * p + 0.6),
    tailSwing: 0.06 * Math.sin(p / 4),
  };
}
