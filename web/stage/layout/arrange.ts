// Moving and turning the default pieces and the shop assistants.
import { defaultPieces, staffHomes, type Point } from './layoutTables';
import { avoidStairs, changed, type LayoutState, pieceFloor, pieceOffset, piecePose, saveLayout, staffOffset, staffPose } from './layoutState';

const clamp = (v: number, low: number, high: number) => Math.min(high, Math.max(low, v));

/** Drags a piece: kept 0.6 inside the walls and clear of the stairs. Answers the place used. */
export function movePiece(layout: LayoutState, index: number, x: number, z: number): Point {
  const def = defaultPieces[index]!;
  const cz = clamp(z, 0.6, layout.shopDepth - 0.6);
  const cx = avoidStairs(layout, clamp(x, 0.6, layout.shopWidth - 0.6), cz, pieceFloor(layout, index));
  layout.pieces.set(index, [cx - def.x, cz - def.z, pieceOffset(layout, index)[2]]);
  changed(layout);
  return [cx, cz];
}

/** One more quarter turn; answers the new yaw. */
export function turnPiece(layout: LayoutState, index: number): number {
  const [dx, dz, turns] = pieceOffset(layout, index);
  layout.pieces.set(index, [dx, dz, (turns + 1) % 4]);
  changed(layout);
  return piecePose(layout, index)[2];
}

export function setPieceFloor(layout: LayoutState, index: number, up: boolean): void {
  if (up) layout.upPieces.add(index);
  else layout.upPieces.delete(index);
  changed(layout);
}

export function moveStaff(layout: LayoutState, index: number, x: number, z: number): ReturnType<typeof staffPose> {
  const home = staffHomes[index]!;
  const cx = clamp(x, 0.5, layout.shopWidth - 0.4);
  const cz = clamp(z, 0.5, layout.shopDepth - 0.4);
  layout.staff.set(index, [cx - home.at[0], cz - home.at[1], staffOffset(layout, index)[2]]);
  changed(layout);
  return staffPose(layout, index);
}

/** Turns the direction an assistant faces; its tile does not change, so nothing is rebuilt. */
export function turnStaff(layout: LayoutState, index: number): ReturnType<typeof staffPose> {
  const [dx, dz, turns] = staffOffset(layout, index);
  layout.staff.set(index, [dx, dz, (turns + 1) % 4]);
  saveLayout(layout);
  return staffPose(layout, index);
}

/** Forgets every offset, removal and floor choice; accessories, sizes and payments stay. */
export function clearLayout(layout: LayoutState): void {
  layout.pieces.clear();
  layout.staff.clear();
  layout.loose.clear();
  layout.removed.clear();
  layout.up.clear();
  layout.upPieces.clear();
  changed(layout);
}
