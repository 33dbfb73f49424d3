// One stage's floor layout: sizes, where the pieces and shop assistants stand, the stations'
// places and the blocked tiles, with the caches built from them. Every function takes the layout
// it works on, so two stages never move each other's floor. Every change rebuilds what it
// touches and saves.
import {
  defaultPieces, doorTiles, staffHomes, stationPiece, stationSpots, tileKey, villageStationSpots,
  type Point, type StationSpots,
} from './layoutTables';
import { pageStorage, readStored, writeStored, type KeyValueStorage } from '../../settings/storage';
import { emptyRecord, parseLayoutRecord, serialiseLayoutRecord, type LayoutRecord, type Offset } from './layoutRecord';
import type * as THREE from 'three';
import type { LooseThing } from '../room/looseRegistry';

export interface ThingTiles {
  floor: number;
  tiles: string[];
}

export interface OutdoorBox {
  x0: number;
  z0: number;
  x1: number;
  z1: number;
}

export interface LayoutState extends LayoutRecord {
  look: string;
  storageKey: string | null;
  /** Blocked tile keys: [ground floor, upper floor]. */
  blocked: [Set<string>, Set<string>];
  thingTiles: Map<string, ThingTiles>;
  outdoorBoxes: Map<string, OutdoorBox>;
  /** Counts rebuilds of the blocked sets; caches compare it. */
  layoutVersion: number;
  /** Where the layout is read from and saved to: the page's own storage unless a test sets one. */
  storage: KeyValueStorage | null | undefined;
  /** The till queue, kept until the blocked sets are rebuilt. */
  queueCache: { version: number; queue: Point[] } | null;
  /** The loose things and arrange hints of the shop being built. */
  looseThings: LooseThing[];
  looseHints: THREE.Object3D[];
}

function freshState(): LayoutState {
  return {
    ...emptyRecord(), look: 'soft-clay', storageKey: null, blocked: [new Set(), new Set()],
    thingTiles: new Map(), outdoorBoxes: new Map(), layoutVersion: 0, storage: undefined, queueCache: null,
    looseThings: [], looseHints: [],
  };
}

/** A default floor with its blocked tiles built, not yet tied to a store. */
export function freshLayout(storage?: KeyValueStorage | null): LayoutState {
  const layout = freshState();
  layout.storage = storage;
  rebuildBlocked(layout);
  return layout;
}

// ---- turning by quarter turns (exact, so tiles never floor the wrong way) ----

const quarterCos = [1, 0, -1, 0];
const quarterSin = [0, 1, 0, -1];

/** Turns a local offset by n quarter turns, the same turn a model with that yaw makes. */
export function turnOffset(x: number, z: number, turns: number): Point {
  const n = ((turns % 4) + 4) % 4;
  const c = quarterCos[n]!;
  const s = quarterSin[n]!;
  return [x * c + z * s, -x * s + z * c];
}

// ---- pieces ----

export function pieceOffset(layout: LayoutState, index: number): Offset {
  return layout.pieces.get(index) ?? [0, 0, 0];
}

export function pieceCounts(layout: LayoutState, index: number): boolean {
  const def = defaultPieces[index];
  if (!def) return false;
  return (!def.look || def.look === layout.look) && !layout.removed.has(`piece-${index}`);
}

export function pieceFloor(layout: LayoutState, index: number): number {
  return layout.upstairs && layout.upPieces.has(index) ? 1 : 0;
}

export function piecePose(layout: LayoutState, index: number): [number, number, number] {
  const def = defaultPieces[index]!;
  const [dx, dz, turns] = pieceOffset(layout, index);
  return [def.x + dx, def.z + dz, def.yaw + (turns * Math.PI) / 2];
}

/** The tiles a piece covers with its centre at (x, z) and its current turns. */
export function pieceTilesAt(layout: LayoutState, index: number, x: number, z: number, turns = pieceOffset(layout, index)[2]): Point[] {
  const def = defaultPieces[index]!;
  return def.tiles.map(([tx, tz]) => {
    const [ox, oz] = turnOffset(tx + 0.5 - def.x, tz + 0.5 - def.z, turns);
    return [Math.floor(x + ox), Math.floor(z + oz)];
  });
}

export function pieceTiles(layout: LayoutState, index: number): Point[] {
  const [x, z] = piecePose(layout, index);
  return pieceTilesAt(layout, index, x, z);
}

// ---- staff ----

export function staffOffset(layout: LayoutState, index: number): Offset {
  return layout.staff.get(index) ?? [0, 0, 0];
}

export function staffPose(layout: LayoutState, index: number): [number, number, Point] {
  const home = staffHomes[index]!;
  const [dx, dz, turns] = staffOffset(layout, index);
  const x = home.at[0] + dx;
  const z = home.at[1] + dz;
  const [fx, fz] = turnOffset(home.face[0] - home.at[0], home.face[1] - home.at[1], turns);
  return [x, z, [x + fx, z + fz]];
}

// ---- stations ----

export function stationEntry(layout: LayoutState, station: string): StationSpots | undefined {
  return (layout.look === 'village' ? villageStationSpots[station] : undefined) ?? stationSpots[station];
}

export interface StationPlace {
  spots: Point[];
  look: Point;
  floor: number;
}

/** A station's spots and facing point with its piece at (x, z) and turns, unclamped. */
export function stationSpotsAt(layout: LayoutState, station: string, x: number, z: number, turns: number): { spots: Point[]; look: Point } | null {
  const entry = stationEntry(layout, station);
  const index = stationPiece[station];
  if (!entry) return null;
  if (index === undefined) return { spots: entry.spots.map((p) => [...p] as Point), look: [...entry.face] as Point };
  const def = defaultPieces[index]!;
  const move = ([px, pz]: Point): Point => {
    const [ox, oz] = turnOffset(px - def.x, pz - def.z, turns);
    return [x + ox, z + oz];
  };
  return { spots: entry.spots.map(move), look: move(entry.face) };
}

export function stationPlace(layout: LayoutState, station: string): StationPlace {
  const entry = stationEntry(layout, station);
  const index = stationPiece[station];
  if (!entry) return { spots: [], look: [0, 0], floor: 0 };
  if (index === undefined || !layout.pieces.has(index)) {
    return { spots: entry.spots.map((p) => [...p] as Point), look: [...entry.face] as Point, floor: index === undefined ? 0 : pieceFloor(layout, index) };
  }
  const [x, z] = piecePose(layout, index);
  const moved = stationSpotsAt(layout, station, x, z, pieceOffset(layout, index)[2])!;
  const clamp = (v: number, low: number, high: number) => Math.min(high, Math.max(low, v));
  return {
    spots: moved.spots.map(([sx, sz]) => [clamp(sx, 0.45, layout.shopWidth - 0.4), clamp(sz, 0.45, layout.shopDepth - 0.4)]),
    look: moved.look,
    floor: pieceFloor(layout, index),
  };
}

export function stairwellTiles(layout: LayoutState): string[] {
  if (!layout.upstairs) return [];
  const x = layout.shopWidth - 1;
  return [1, 2, 3, 4].map((z) => tileKey(x, z));
}

/** Pushes an x clear of the stairwell and its landings (only while there is an upper floor). */
export function avoidStairs(layout: LayoutState, x: number, z: number, floor: number): number {
  if (!layout.upstairs) return x;
  const w = layout.shopWidth;
  let out = x;
  if (out > w - 1.6 && z < 5.5) out = w - 1.7;
  const nearLanding = floor === 1 ? z < 1.6 : z >= 4.6 && z <= 6.6;
  if (nearLanding && out > w - 2.6) out = w - 2.7;
  return out;
}

export function insideFloor(layout: LayoutState, x: number, z: number): boolean {
  return x >= 0 && z >= 0 && x < layout.shopWidth && z < layout.shopDepth;
}

// ---- blocked tiles ----

export function rebuildBlocked(layout: LayoutState): void {
  const ground = new Set<string>();
  const upper = new Set<string>();
  const sets = [ground, upper];
  defaultPieces.forEach((_def, index) => {
    if (!pieceCounts(layout, index)) return;
    const set = sets[pieceFloor(layout, index)]!;
    for (const [x, z] of pieceTiles(layout, index)) set.add(tileKey(x, z));
  });
  for (const { floor, tiles } of layout.thingTiles.values()) {
    const onFloor = floor === 1 ? upper : ground;
    for (const tile of tiles) onFloor.add(tile);
  }
  staffHomes.forEach((_home, index) => {
    const [x, z] = staffPose(layout, index);
    const tx = Math.floor(x);
    const tz = Math.floor(z);
    const key = tileKey(tx, tz);
    if (insideFloor(layout, x, z) && !doorTiles.includes(key)) ground.add(key);
  });
  for (const key of stairwellTiles(layout)) {
    ground.add(key);
    upper.add(key);
  }
  layout.blocked = [ground, upper];
  layout.layoutVersion += 1;
}

export function thingIsUp(layout: LayoutState, id: string): boolean {
  return layout.upstairs && layout.up.has(id);
}

export function isBlocked(layout: LayoutState, x: number, z: number, floor: number): boolean {
  return layout.blocked[floor === 1 ? 1 : 0].has(tileKey(x, z));
}

// ---- loading and saving ----

const storageBase = 'vantor.layout.v3';

/** The storage the layout is read from and saved to: the page's own unless a test sets one. */
export function useLayoutStorage(layout: LayoutState, next: KeyValueStorage | null): void {
  layout.storage = next;
}

function layoutStorage(layout: LayoutState): KeyValueStorage | null {
  return layout.storage === undefined ? pageStorage() : layout.storage;
}

export function saveLayout(layout: LayoutState): void {
  if (!layout.storageKey) return;
  writeStored(layoutStorage(layout), layout.storageKey, serialiseLayoutRecord(layout));
}

export function loadLayout(layout: LayoutState, handle: string): void {
  const key = `${storageBase}.${handle}`;
  const text = readStored(layoutStorage(layout), key);
  // The look stays with the build; the version keeps counting so caches never mistake the
  // loaded floor for an earlier one; the storage and the build's lists stay as they are.
  const { look, layoutVersion, storage, looseThings, looseHints } = layout;
  Object.assign(layout, freshState(), parseLayoutRecord(text), { look, layoutVersion, storage, looseThings, looseHints, storageKey: key });
  rebuildBlocked(layout);
}

export function changed(layout: LayoutState): void {
  rebuildBlocked(layout);
  saveLayout(layout);
}
