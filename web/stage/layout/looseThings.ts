// Loose things (the room builder's signs, rugs, accessories and street things): where the
// merchant moved them, which floor they stand on, and the tiles a solid one blocks.
import { doorZ, tileKey, type Point } from './layoutTables';
import { avoidStairs, changed, insideFloor, type LayoutState, rebuildBlocked, saveLayout, thingIsUp } from './layoutState';
import { nearestOutdoorPoint, outdoorBoxFree } from './outdoor';
import type { Offset } from './layoutRecord';

export type LooseKind = 'floor' | 'left' | 'back' | 'street';

export interface MoveOptions {
  kerb?: boolean;
  size?: Point;
  outdoor?: boolean;
  foot?: Point;
}

export function loosePose(layout: LayoutState, id: string): Offset {
  return layout.loose.get(id) ?? [0, 0, 0];
}

export function thingFloor(layout: LayoutState, id: string): number {
  return thingIsUp(layout, id) ? 1 : 0;
}

export function setThingFloor(layout: LayoutState, id: string, up: boolean): void {
  if (up) layout.up.add(id);
  else layout.up.delete(id);
  saveLayout(layout);
}

const clamp = (v: number, low: number, high: number) => Math.min(high, Math.max(low, v));

/** Drags a loose thing; answers its new offset from its default centre (cx, cz). */
export function moveThing(layout: LayoutState, id: string, kind: LooseKind, cx: number, cz: number, x: number, z: number, options: MoveOptions = {}): Point {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const [, , turns] = loosePose(layout, id);
  if (options.kerb) {
    // The van only slides along its kerb line.
    const [sw, sd] = options.size ?? [2.6, 1.6];
    const target = clamp(x, -2.5, w + 2.5);
    let best = target;
    let bestDistance = Infinity;
    for (let gx = Math.ceil(-2.5 / 0.125) * 0.125; gx <= w + 2.5 + 1e-9; gx += 0.125) {
      const distance = Math.abs(gx - target);
      if (distance >= bestDistance) continue;
      if (!outdoorBoxFree(layout, id, { x0: gx - sw / 2, x1: gx + sw / 2, z0: cz - sd / 2, z1: cz + sd / 2 }, 0.1)) continue;
      best = gx;
      bestDistance = distance;
    }
    layout.loose.set(id, [best - cx, 0, 0]);
    saveLayout(layout);
    return [best - cx, 0];
  }
  const floor = thingFloor(layout, id);
  let nx = x;
  let nz = z;
  const outside = options.outdoor || x < 0 || z < 0 || x > w || z > d;
  if ((kind === 'floor' || kind === 'street') && floor === 0 && outside) {
    const [sw, sd] = options.size ?? [0.8, 0.8];
    [nx, nz] = nearestOutdoorPoint(layout, x, z, sw, sd, options.foot);
  } else {
    const [dx, dz] = loosePose(layout, id);
    if (kind === 'left') {
      nx = cx + dx;
      nz = clamp(z, 0.5, d - 0.5);
    } else if (kind === 'back') {
      nz = cz + dz;
      nx = clamp(x, 0.5, w - 0.5);
    } else {
      nx = clamp(x, 0.5, w - 0.5);
      nz = clamp(z, 0.5, d - 0.5);
      nx = avoidStairs(layout, nx, nz, floor);
      if (layout.thingTiles.has(id) && floor === 0 && Math.abs(nz - doorZ) <= 1.6) nx = Math.max(nx, 2.6);
    }
  }
  layout.loose.set(id, [nx - cx, nz - cz, turns]);
  saveLayout(layout);
  return [nx - cx, nz - cz];
}

export function turnThing(layout: LayoutState, id: string): number {
  const [dx, dz, turns] = loosePose(layout, id);
  const next = (turns + 1) % 4;
  layout.loose.set(id, [dx, dz, next]);
  saveLayout(layout);
  return next;
}

export function isRemoved(layout: LayoutState, id: string): boolean {
  return layout.removed.has(id);
}

export function removeThing(layout: LayoutState, id: string): void {
  const instance = /^acc-(\d+)$/.exec(id);
  if (instance) {
    const n = Number(instance[1]);
    layout.added = layout.added.filter(([m]) => m !== n);
    layout.loose.delete(id);
    layout.up.delete(id);
    layout.thingTiles.delete(id);
  } else {
    layout.removed.add(id);
  }
  layout.outdoorBoxes.delete(id);
  changed(layout);
}

export function addedThings(layout: LayoutState): Array<[number, string]> {
  return layout.added;
}

/** Places one more instance of an item; answers its number. */
export function addThing(layout: LayoutState, item: string): number {
  const n = layout.added.reduce((most, [m]) => Math.max(most, m), 0) + 1;
  layout.added.push([n, item]);
  saveLayout(layout);
  return n;
}

export function ownsThing(layout: LayoutState, item: string): boolean {
  return layout.owned.has(item);
}

export function ownThing(layout: LayoutState, item: string): void {
  layout.owned.add(item);
  saveLayout(layout);
}

/** Drops an item and every placed instance of it; answers whether anything changed. */
export function disownThing(layout: LayoutState, item: string): boolean {
  let any = layout.owned.delete(item);
  for (const [n, what] of [...layout.added]) {
    if (what !== item) continue;
    any = true;
    const id = `acc-${n}`;
    layout.added = layout.added.filter(([m]) => m !== n);
    layout.loose.delete(id);
    layout.up.delete(id);
    layout.thingTiles.delete(id);
    layout.outdoorBoxes.delete(id);
  }
  if (any) changed(layout);
  return any;
}

/** The tiles a box covers by at least 0.2 each way (the door zone skipped on the ground floor). */
export function tilesUnderBox(layout: LayoutState, floor: number, x0: number, z0: number, x1: number, z1: number): string[] {
  const tiles: string[] = [];
  for (let i = Math.floor(x0); i <= Math.floor(x1); i++) {
    for (let j = Math.floor(z0); j <= Math.floor(z1); j++) {
      if (Math.min(x1, i + 1) - Math.max(x0, i) < 0.2 || Math.min(z1, j + 1) - Math.max(z0, j) < 0.2) continue;
      if (!insideFloor(layout, i, j)) continue;
      if (floor === 0 && i <= 1 && j >= 8 && j <= 10) continue;
      tiles.push(tileKey(i, j));
    }
  }
  return tiles;
}

export function markThingTiles(layout: LayoutState, id: string, floor: number, x0: number, z0: number, x1: number, z1: number): void {
  const tiles = tilesUnderBox(layout, floor, x0, z0, x1, z1);
  const before = layout.thingTiles.get(id);
  layout.thingTiles.set(id, { floor, tiles });
  if (before && before.floor === floor && before.tiles.join(';') === tiles.join(';')) return;
  rebuildBlocked(layout);
}

export function clearThingTiles(layout: LayoutState): void {
  if (!layout.thingTiles.size) return;
  layout.thingTiles.clear();
  rebuildBlocked(layout);
}
