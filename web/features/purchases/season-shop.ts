// The drawn shop's side of season pieces: copies added to and taken out of the floor layout,
// the rebuild, and moving a newly added piece off a place that is in the way.
import type * as THREE from 'three';
import {
  addThing, addedThings, moveThing, removeThing, stationEntry, stationPiece, stationPlace, stationSpots, type LayoutState,
} from '../../stage/layout';
import { queueSpots } from '../../stage/paths/spots';
import type { Stage } from '../../stage/core/stage';
import type { SeasonShop } from './economy';
import { pairOf, seasonSpot, type FloorBox, type PlacementFloor, type Point } from './season-placement';

const copiesOf = (layout: LayoutState, id: string): string[] =>
  addedThings(layout).filter(([, item]) => item === id).map(([n]) => `acc-${n}`);

/** Where shoppers stand on the ground floor: the doormat, every station's spots and the till queue. */
function standingSpots(layout: LayoutState): Point[] {
  const spots: Point[] = [...(stationSpots.doormat?.spots ?? [])].map((p) => [p[0], p[1]] as Point);
  for (const station of Object.keys(stationPiece)) {
    if (!stationEntry(layout, station)) continue;
    const place = stationPlace(layout, station);
    if (place.floor === 0) spots.push(...place.spots);
  }
  spots.push(...queueSpots(layout));
  return spots;
}

// The box comes from the stage, which holds the drawing code: this module stays out of the
// page's first script, which runs before the shop's code has loaded.
function floorBox(stage: Stage, object: THREE.Object3D): { box: FloorBox; bottom: number; height: number } | null {
  const b = stage.boundsOf(object);
  if (!b) return null;
  return { box: { x0: b.min.x, z0: b.min.z, x1: b.max.x, z1: b.max.z }, bottom: b.min.y, height: b.max.y - Math.max(0, b.min.y) };
}

export function seasonShopOf(stage: Stage | null): SeasonShop | null {
  if (!stage) return null;
  const layout = stage.layout;
  const looseOf = (id: string) => stage.shop?.loose.find((t) => t.item === id && t.floor === 0 && t.kind === 'floor') ?? null;

  /** Moves one newly added piece when its place is in the way; answers whether it moved. */
  const placeOne = (id: string): boolean => {
    const thing = looseOf(id);
    const shop = stage.shop;
    if (!thing || !shop || !pairOf(id)) return false;
    const own = floorBox(stage, thing.holder);
    if (!own) return false;
    const piece = { u: (own.box.x1 - own.box.x0) / 2, d: (own.box.z1 - own.box.z0) / 2, height: own.height };
    const pair = pairOf(id)!;
    const partnerThing = looseOf(pair.partner);
    const obstacles: FloorBox[] = [];
    // A second piece's partner is measured on its own: the piece may stand right beside it.
    const others: THREE.Object3D[] = [
      ...shop.loose.filter((t) => t !== thing && t.floor === 0 && t.holder.visible && !(pair.second && t === partnerThing)).map((t) => t.holder),
      ...shop.pieces.values(),
    ];
    for (const other of others) {
      const box = floorBox(stage, other);
      if (box && box.bottom < piece.height) obstacles.push(box.box);
    }
    const floor: PlacementFloor = { width: layout.shopWidth, depth: layout.shopDepth, upstairs: layout.upstairs, obstacles, spots: standingSpots(layout) };
    const partnerBox = partnerThing ? floorBox(stage, partnerThing.holder)?.box ?? null : null;
    const current: Point = [(own.box.x0 + own.box.x1) / 2, (own.box.z0 + own.box.z1) / 2];
    const spot = seasonSpot(id, floor, piece, current, partnerBox);
    if (!spot) return false;
    // The thing's centre is its default centre (cx, cz) plus its stored offset; moving sets the offset.
    moveThing(layout, thing.id, 'floor', thing.cx, thing.cz, spot[0], spot[1]);
    return true;
  };

  return {
    inShop: (id) => copiesOf(layout, id).length > 0,
    add: (id) => void addThing(layout, id),
    takeOut: (id) => {
      const copies = copiesOf(layout, id);
      for (const copy of copies) removeThing(layout, copy);
      return copies.length > 0;
    },
    rebuild: () => stage.build(stage.look),
    place: async (ids) => {
      for (const id of ids) if (placeOne(id)) await stage.build(stage.look);
    },
  };
}
