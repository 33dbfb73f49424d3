// The shop floor's fixed tables: the default pieces, stations and their standing spots, and
// the shop assistants' homes. Lengths are in tiles; x from the door wall, z from the back wall.

export type Point = [number, number];

export const upperFloorHeight = 3.5;
export const doorZ = 9.5;
export const outsidePoint: Point = [-3.6, 9.5];
export const doorTiles: readonly string[] = ['0,9', '1,9'];
export const minWidth = 14;
export const maxWidth = 19;
export const minDepth = 11;
export const maxDepth = 14;

export const facing = { front: 0, right: Math.PI / 2, back: Math.PI, left: -Math.PI / 2 } as const;

export interface PieceDef {
  piece: string;
  x: number;
  z: number;
  yaw: number;
  tiles: Point[];
  look?: string;
  y?: number;
}

const { front, right } = facing;

export const defaultPieces: readonly PieceDef[] = [
  { piece: 'shelves', x: 0.62, z: 2.5, yaw: right, tiles: [[0, 1], [0, 2], [0, 3]] },
  { piece: 'mirror', x: 0.6, z: 4.45, yaw: right, tiles: [[0, 4]] },
  { piece: 'rack', x: 3.5, z: 4, yaw: right, tiles: [[3, 3], [3, 4]] },
  { piece: 'banner', x: 0.6, z: 8.05, yaw: right, tiles: [[0, 8]] },
  { piece: 'plant', x: 10.95, z: 0.65, yaw: 0.4, tiles: [[10, 0], [11, 0]] },
  { piece: 'video', x: 5.9, z: 0.6, yaw: front, tiles: [[5, 0], [6, 0]] },
  { piece: 'kiosk', x: 2.7, z: 0.62, yaw: front, tiles: [[2, 0]] },
  { piece: 'filters', x: 4.3, z: 0.55, yaw: front, tiles: [[3, 0], [4, 0]] },
  { piece: 'wishlist', x: 7.5, z: 0.6, yaw: front, tiles: [[7, 0]] },
  { piece: 'recommend', x: 9.1, z: 0.6, yaw: front, tiles: [[8, 0], [9, 0]] },
  { piece: 'bundle', x: 10.4, z: 2.7, yaw: front, tiles: [[10, 2]] },
  { piece: 'plant', x: 13.45, z: 0.65, yaw: 2.1, tiles: [[13, 0]] },
  { piece: 'counter', x: 12.2, z: 2.6, yaw: front, tiles: [[11, 2], [12, 2], [12, 1]] },
  { piece: 'table', x: 7.5, z: 5.2, yaw: front, tiles: [[6, 4], [7, 4], [8, 4], [6, 5], [7, 5], [8, 5], [7, 3]] },
  { piece: 'rack', x: 3.5, z: 6.9, yaw: right, tiles: [[3, 6], [3, 7]] },
  { piece: 'podium', x: 7.5, z: 9, yaw: front, tiles: [[7, 8]] },
  { piece: 'baskets', x: 13.55, z: 2.75, yaw: front, tiles: [[13, 2]] },
  { piece: 'cone', x: 13.35, z: 9.3, yaw: front, tiles: [[13, 9]] },
  { piece: 'plant', x: 5.8, z: 9.1, yaw: 1.2, tiles: [[5, 9]] },
  { piece: 'plant', x: 9.2, z: 9.1, yaw: 3, tiles: [[9, 9]] },
  { piece: 'feature-table', x: 3.5, z: 10.25, yaw: front, tiles: [[2, 10], [3, 10]], look: 'village' },
  { piece: 'sample-bench', x: 1, z: 6.2, yaw: right, tiles: [[0, 5], [0, 6]], look: 'village' },
  { piece: 'sold-out', x: 11.95, z: 9.3, yaw: front, tiles: [[11, 9], [12, 9]], look: 'village' },
];

export interface StaffHome {
  at: Point;
  face: Point;
}

export const staffHomes: readonly StaffHome[] = [
  { at: [12.2, 1.55], face: [12.2, 5] },
  { at: [7.5, 3.75], face: [7.5, 8] },
  { at: [3.5, 5.45], face: [8, 5.45] },
];

export interface StationSpots {
  spots: Point[];
  face: Point;
}

export const stationSpots: Readonly<Record<string, StationSpots>> = {
  doormat: { spots: [[1.5, 9.5], [2.5, 9.3], [2.3, 8.5]], face: [7.5, 5.2] },
  rack: { spots: [[4.5, 3.45], [4.5, 4.55]], face: [3.5, 4] },
  rack2: { spots: [[4.5, 6.35], [4.5, 7.45]], face: [3.5, 6.9] },
  shelves: { spots: [[1.7, 1.6], [1.7, 2.5], [1.7, 3.4]], face: [0, 2.5] },
  mirror: { spots: [[1.8, 4.45]], face: [0, 4.45] },
  table: { spots: [[5.95, 5.2], [6.6, 6.6], [8.4, 6.6], [9.05, 5.2]], face: [7.5, 5.2] },
  kiosk: { spots: [[2.7, 1.85], [3.5, 2.6]], face: [2.7, 0] },
  filters: { spots: [[4.3, 1.85]], face: [4.3, 0] },
  video: { spots: [[5.9, 1.85]], face: [5.9, 0] },
  wishlist: { spots: [[7.5, 1.85], [6.8, 2.6]], face: [7.5, 0] },
  recommend: { spots: [[9.1, 1.85]], face: [9.1, 0] },
  bundle: { spots: [[10.4, 3.85], [9.35, 3.2]], face: [10.4, 2.7] },
  counter: { spots: [[11.75, 3.8], [12.65, 3.8]], face: [12.2, 2.6] },
  cart: { spots: [[13.55, 3.8], [13.5, 4.6]], face: [13.55, 2.75] },
  podium: { spots: [[7, 10.15], [8, 10.15], [7.5, 7.95]], face: [7.5, 9] },
  cone: { spots: [[12.95, 10.45], [13.6, 10.1]], face: [13.35, 9.3] },
  banner: { spots: [[1.8, 8.05]], face: [0, 8.05] },
  outside: { spots: [outsidePoint], face: [-6, 9.5] },
};

export const villageStationSpots: Readonly<Record<string, StationSpots>> = {
  feature: { spots: [[2.3, 10.35], [4.7, 10.35], [4.1, 9.2]], face: [3.5, 10.25] },
  sample: { spots: [[1.85, 5.75], [1.85, 6.65]], face: [1, 6.2] },
  soldout: { spots: [[11.35, 10.45], [12.15, 10.45]], face: [11.95, 9.3] },
};

/** The piece that carries each station; the station moves and turns with it. */
export const stationPiece: Readonly<Record<string, number>> = {
  shelves: 0, mirror: 1, rack: 2, banner: 3, video: 5, kiosk: 6, filters: 7, wishlist: 8, recommend: 9,
  bundle: 10, counter: 12, table: 13, rack2: 14, podium: 15, cart: 16, cone: 17, feature: 20, sample: 21, soldout: 22,
};

/** The station a piece carries: the first in the table's order, or none (the plants). */
export function stationOfPiece(index: number): string | null {
  for (const [station, piece] of Object.entries(stationPiece)) if (piece === index) return station;
  return null;
}

export const tileKey = (x: number, z: number): string => `${x},${z}`;
