// Moving the loose things while arranging and when the floor changes: the drag plane, the drag
// on the quarter grid, fitting floor and street things onto the paving outside, and bringing
// things down to clear floor when the floor they stood on is taken out.
import {
  findOutdoorSpot, findThingSpot, groundHeight, isOutdoors, loosePose, moveThing, nearestOutdoorPoint, saveLayout, upperFloorHeight,
  type LayoutState, type Point,
} from '../layout';
import { placeThing, thingBounds, thingFootprint, type LooseThing } from '../room/looseRegistry';
import { turnsOnGround } from './arrangePick';

/** Where a loose thing's middle stands now. */
export function looseMiddle(layout: LayoutState, thing: Pick<LooseThing, 'id' | 'cx' | 'cz'>): Point {
  const [dx, dz] = loosePose(layout, thing.id);
  return [thing.cx + dx, thing.cz + dz];
}

/** Its box's width and depth (0.8 × 0.8 without a box) and its footprint, at least 0.3 each way. */
export function looseSize(thing: Pick<LooseThing, 'holder'>): { size: Point; foot: Point } {
  const box = thingBounds(thing);
  const size: Point = box.isEmpty() ? [0.8, 0.8] : [box.max.x - box.min.x, box.max.z - box.min.z];
  const footBox = thingFootprint(thing);
  const foot: Point = footBox.isEmpty() ? [...size] : [footBox.max.x - footBox.min.x, footBox.max.z - footBox.min.z];
  return { size, foot: [Math.max(0.3, foot[0]), Math.max(0.3, foot[1])] };
}

/** The height of the plane a loose thing is dragged on. */
export function dragPlane(layout: LayoutState, thing: LooseThing): number {
  if (thing.floor === 1) return upperFloorHeight;
  if (thing.options.kerb) return thing.options.base ?? 0;
  if (turnsOnGround(thing)) {
    const [x, z] = looseMiddle(layout, thing);
    return groundHeight(layout, x, z);
  }
  return 0;
}

/** Drags a loose thing so that its middle goes to (x, z), as far as its kind lets it. */
export function dragLoose(layout: LayoutState, thing: LooseThing, x: number, z: number): void {
  const { size, foot } = looseSize(thing);
  moveThing(layout, thing.id, thing.kind, thing.cx, thing.cz, x, z, {
    ...(thing.options.kerb ? { kerb: true } : {}), ...(thing.options.outdoor ? { outdoor: true } : {}), size, foot,
  });
  placeThing(layout, thing);
}

/** Moves a loose thing's middle to (x, z), keeping its turn. */
export function setLooseMiddle(layout: LayoutState, thing: LooseThing, x: number, z: number): void {
  const [, , turns] = loosePose(layout, thing.id);
  layout.loose.set(thing.id, [x - thing.cx, z - thing.cz, turns]);
  saveLayout(layout);
  placeThing(layout, thing);
}

const standsOutside = (layout: LayoutState, thing: LooseThing): boolean =>
  turnsOnGround(thing) && thing.floor === 0 && isOutdoors(layout, ...looseMiddle(layout, thing));

/**
 * A floor or street thing on the ground floor whose middle lies outside the floor moves to the
 * nearest place on the paving where it fits. Answers whether it moved.
 */
export function fitOutdoors(layout: LayoutState, thing: LooseThing): boolean {
  if (!standsOutside(layout, thing)) return false;
  const [x, z] = looseMiddle(layout, thing);
  const { size, foot } = looseSize(thing);
  const spot = findOutdoorSpot(layout, thing.id, x, z, size[0], size[1], foot);
  if (!spot) return false;
  setLooseMiddle(layout, thing, spot[0], spot[1]);
  return true;
}

/** Puts a thing that stood outdoors back on the paving (the floor changed under it), then fits it. */
export function replaceOutdoors(layout: LayoutState, thing: LooseThing): void {
  if (!turnsOnGround(thing) || thing.floor !== 0) return;
  const [x, z] = looseMiddle(layout, thing);
  const { size, foot } = looseSize(thing);
  const [px, pz] = nearestOutdoorPoint(layout, x, z, size[0], size[1], foot);
  if (Math.abs(px - x) > 1e-9 || Math.abs(pz - z) > 1e-9) setLooseMiddle(layout, thing, px, pz);
  fitOutdoors(layout, thing);
}

/** What a loose thing was before the floor was taken out. */
export interface StoodThing {
  id: string;
  middle: Point;
  size: Point;
  floor: number;
  outdoors: boolean;
  cx: number;
  cz: number;
  solidFloor: boolean;
}

/** Every loose thing that is not a street thing, as it stands now. */
export function rememberThings(layout: LayoutState, things: readonly LooseThing[]): StoodThing[] {
  return things.filter((t) => t.kind !== 'street').map((t) => {
    const middle = looseMiddle(layout, t);
    return {
      id: t.id, middle, size: looseSize(t).size, floor: t.floor, outdoors: isOutdoors(layout, ...middle), cx: t.cx, cz: t.cz,
      solidFloor: t.solid && t.kind === 'floor',
    };
  });
}

/**
 * After the floor was taken out: things that stood upstairs, or now lie beyond the floor and are
 * not outdoors, come down to the ground floor inside it; a solid floor thing at the nearest free
 * place when there is one. Answers the ids moved.
 */
export function bringThingsDown(layout: LayoutState, stood: readonly StoodThing[]): string[] {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const moved: string[] = [];
  for (const t of stood) {
    const [x, z] = t.middle;
    const beyond = (x > w - 0.3 || z > d - 0.3) && !t.outdoors;
    if (t.floor !== 1 && !beyond) continue;
    layout.up.delete(t.id);
    let at: Point = [Math.min(w - 0.5, x), Math.min(d - 0.5, z)];
    if (t.solidFloor) at = findThingSpot(layout, t.id, at[0], at[1], t.size[0], t.size[1]) ?? at;
    const [, , turns] = loosePose(layout, t.id);
    layout.loose.set(t.id, [at[0] - t.cx, at[1] - t.cz, turns]);
    moved.push(t.id);
  }
  if (moved.length) saveLayout(layout);
  return moved;
}
