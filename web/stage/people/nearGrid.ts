// A grid of square cells over the floor, one layer per floor, that answers which people stand
// near a point without looking at everyone. People are kept by their index; a person that moves
// is moved between cells, so the answers always follow the positions as they are now.

/** Who stands near whom, by index; `near` may answer more than the nearby, never fewer. */
export interface Neighbours {
  reset(count: number): void;
  put(index: number, x: number, z: number, floor: number): void;
  near(x: number, z: number, floor: number, after: number): number[];
}

/** Kept above the cell's side when leaving people out, so rounding never drops one at the edge. */
const edge = 1e-6;
/** Cells across and along each floor layer, and floor layers; the shop and its street fit well inside. */
const across = 64;
const layers = 4;
/** Where the cell column and row 0 lie, in cells, so the street before the door fits too. */
const offset = 16;

const clampTo = (v: number, high: number) => (v < 0 ? 0 : v > high ? high : v);

export class NearGrid implements Neighbours {
  // Each cell is a chain of the people in it: `first` per cell, `next` and `previous` per person,
  // -1 for none. A point beyond the covered floor counts in the nearest edge cell: cells stay
  // next to each other, so a query still finds everyone near and the distance check leaves the
  // others out.
  private readonly first = new Int32Array(layers * across * across).fill(-1);
  private readonly used: number[] = [];
  private cellOf = new Int32Array(0);
  private next = new Int32Array(0);
  private previous = new Int32Array(0);
  private xs = new Float64Array(0);
  private zs = new Float64Array(0);
  private readonly reach: number;

  /** `size` is the cell's side: a query finds everyone within `size` of its point. */
  constructor(readonly size: number) {
    this.reach = (size + edge) * (size + edge);
  }

  private column(v: number): number {
    return clampTo(Math.floor(v / this.size) + offset, across - 1);
  }

  private layer(floor: number): number {
    return clampTo(floor, layers - 1) * across * across;
  }

  /** Empties the grid for `count` people. */
  reset(count: number): void {
    for (const c of this.used) this.first[c] = -1;
    this.used.length = 0;
    if (this.cellOf.length !== count) {
      this.cellOf = new Int32Array(count);
      this.next = new Int32Array(count);
      this.previous = new Int32Array(count);
      this.xs = new Float64Array(count);
      this.zs = new Float64Array(count);
    }
    this.cellOf.fill(-1);
  }

  put(index: number, x: number, z: number, floor: number): void {
    this.xs[index] = x;
    this.zs[index] = z;
    const at = this.layer(floor) + this.column(x) * across + this.column(z);
    const old = this.cellOf[index]!;
    if (old === at) return;
    const { first, next, previous } = this;
    if (old >= 0) {
      const before = previous[index]!;
      const after = next[index]!;
      if (before >= 0) next[before] = after;
      else first[old] = after;
      if (after >= 0) previous[after] = before;
    }
    this.cellOf[index] = at;
    const head = first[at]!;
    if (head < 0) this.used.push(at);
    next[index] = head;
    previous[index] = -1;
    if (head >= 0) previous[head] = index;
    first[at] = index;
  }

  /**
   * The indices above `after` of everyone on that floor within `size` of a point, as they stood
   * when last put, in rising order. Anyone further off may be left out.
   */
  near(x: number, z: number, floor: number, after: number): number[] {
    const found: number[] = [];
    const layer = this.layer(floor);
    const cx = this.column(x);
    const cz = this.column(z);
    const { xs, zs, reach, first, next } = this;
    for (let col = Math.max(cx - 1, 0); col <= Math.min(cx + 1, across - 1); col++) {
      for (let row = Math.max(cz - 1, 0); row <= Math.min(cz + 1, across - 1); row++) {
        for (let i = first[layer + col * across + row]!; i >= 0; i = next[i]!) {
          if (i <= after) continue;
          const ox = xs[i]! - x;
          const oz = zs[i]! - z;
          if (ox * ox + oz * oz > reach) continue;
          // Insertion keeps the answer in rising order; it holds a handful of people.
          let at = found.length;
          found.push(i);
          while (at > 0 && found[at - 1]! > i) {
            found[at] = found[at - 1]!;
            at--;
          }
          found[at] = i;
        }
      }
    }
    return found;
  }
}
