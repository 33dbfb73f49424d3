// Routes over the stairs between the ground floor and the upper floor. Going up and going down
// use the two lanes of the stairs, so people pass each other.
import { type LayoutState, } from '../layout/layoutState';
import { upperFloorHeight, type Point } from '../layout/layoutTables';
import { findPath } from './findPath';

export type FloorPoint = [number, number, number];

export interface StairRoute {
  reach: Point;
  steps: FloorPoint[];
  from: Point;
}

export function stairRoute(layout: LayoutState, goingUp: boolean): StairRoute {
  const w = layout.shopWidth;
  if (goingUp) {
    return { reach: [w - 0.79, 5.35], steps: [[w - 0.79, 0.86, 1], [w - 1.5, 0.86, 1]], from: [w - 1.5, 0.86] };
  }
  return { reach: [w - 1.5, 0.5], steps: [[w - 0.37, 0.5, 1], [w - 0.37, 5.75, 0]], from: [w - 0.37, 5.75] };
}

export function stairHeight(z: number): number {
  return upperFloorHeight * Math.min(1, Math.max(0, (5 - z) / 4));
}

/** The point kept free at the top (floor 1) or the foot (floor 0) of the stairs. */
export function stairLanding(layout: LayoutState, floor: number): Point {
  return floor === 1 ? [layout.shopWidth - 0.5, 0.5] : [layout.shopWidth - 0.5, 5.5];
}

const onFloor = (path: Point[], floor: number): FloorPoint[] => path.map(([x, z]) => [x, z, floor]);

export function routeBetweenFloors(layout: LayoutState, from: Point, fromFloor: number, to: Point, toFloor: number): FloorPoint[] {
  if (fromFloor === toFloor || !layout.upstairs) return onFloor(findPath(layout, from, to, fromFloor), fromFloor);
  const route = stairRoute(layout, toFloor > fromFloor);
  return [
    ...onFloor(findPath(layout, from, route.reach, fromFloor), fromFloor),
    ...route.steps,
    ...onFloor(findPath(layout, route.from, to, toFloor), toFloor),
  ];
}
