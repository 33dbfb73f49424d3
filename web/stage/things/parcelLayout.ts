// The parcel pile: one parcel for each order today, in four layers, and a tag for the rest.

export const parcelLayers: ReadonlyArray<readonly [number, number]> = [[3, 2], [3, 2], [2, 2], [2, 1]];
export const parcelLimit = 18;
export const parcelSize = { w: 0.24, h: 0.17, d: 0.2 } as const;
export const parcelTints = ['#d2a26a', '#c8945a', '#dcb27c'] as const;

export interface Parcel {
  x: number;
  y: number;
  z: number;
  turn: number;
  tint: string;
}

/** The parcels for a number of orders, lowest layer first, and how many are left over. */
export function parcelPile(orders: number): { parcels: Parcel[]; more: number } {
  const n = Math.max(0, Math.floor(orders) || 0);
  const parcels: Parcel[] = [];
  let i = 0;
  parcelLayers.forEach(([cols, rows], layer) => {
    for (let r = 0; r < rows; r++) {
      for (let c = 0; c < cols; c++) {
        if (i >= Math.min(n, parcelLimit)) return;
        parcels.push({
          x: (c - (cols - 1) / 2) * (parcelSize.w + 0.015),
          y: layer * parcelSize.h,
          z: (r - (rows - 1) / 2) * (parcelSize.d + 0.015),
          turn: (((i * 5 + layer * 3) % 7) - 3) * 0.035,
          tint: parcelTints[i % 3]!,
        });
        i++;
      }
    }
  });
  return { parcels, more: Math.max(0, n - parcelLimit) };
}
