// A grid of square cells over the floor, one layer per floor, that answers which people stand
// near a point without looking at everyone. People are kept by their index; a person that moves
// is moved between cells, so the answers always follow the positions as they are now.

/** Who stands near whom, by index; `near` may answer more than the nearby, never fewer. */
export interface Neighbours {
  reset(count: number): void;
  put(index: number, x: number, z: number, floor: number): void;
  near(x: number, z: number, floor: number, after: number): number[];
}

export class NearGrid implements Neighbours {
  private readonly cells = new Map<number, number[]>();
  private keys: number[] = [];

  /** `size` is the cell's side: a query finds everyone within `size` of its point. */
  constructor(readonly size: number) {}

  private key(x: number, z: number, floor: number): number {
    const cx = Math.floor(x / this.size) + 1024;
    const cz = Math.floor(z / this.size) + 1024;
    return (floor * 2048 + cx) * 2048 + cz;
  }

  /** Empties the grid for `count` people. */
  reset(count: number): void {
    this.cells.clear();
    this.keys = new Array<number>(count).fill(Number.NaN);
  }

  put(index: number, x: number, z: number, floor: number): void {
    const key = this.key(x, z, floor);
    const old = this.keys[index]!;
    if (old === key) return;
    if (!Number.isNaN(old)) {
      const cell = this.cells.get(old)!;
      cell.splice(cell.indexOf(index), 1);
    }
    this.keys[index] = key;
    const cell = this.cells.get(key);
    if (cell) cell.push(index);
    else this.cells.set(key, [index]);
  }

  /**
   * The indices above `after` in the nine cells around a point, in rising order: a superset of
   * everyone on that floor within `size` of the point.
   */
  near(x: number, z: number, floor: number, after: number): number[] {
    const found: number[] = [];
    const centre = this.key(x, z, floor);
    for (let dx = -1; dx <= 1; dx++) {
      for (let dz = -1; dz <= 1; dz++) {
        const cell = this.cells.get(centre + dx * 2048 + dz);
        if (!cell) continue;
        for (const i of cell) if (i > after) found.push(i);
      }
    }
    return found.sort((a, b) => a - b);
  }
}
