// A model with a live board on its face: the footfall counter, the "Most asked" board and the
// record board.
import type * as THREE from 'three';
import { paintedBoard, type BoardPainter } from '../canvasBoard';
import { paintAsked } from './askedBoard';
import { paintFootfall } from './footfallBoard';
import { paintRecords } from './recordBoard';

export type LiveBoardKind = 'footfall' | 'asked' | 'record';

const models: Readonly<Record<LiveBoardKind, string>> = { footfall: 'footfall', asked: 'asked-board', record: 'record-board' };
const painters: Readonly<Record<LiveBoardKind, BoardPainter>> = { footfall: paintFootfall, asked: paintAsked, record: paintRecords };

/** The kind's model with its board, or null when the look has no such model. */
export function liveBoard(kind: LiveBoardKind, props: ReadonlyMap<string, THREE.Object3D>): THREE.Object3D | null {
  const model = props.get(models[kind])?.clone();
  if (!model) return null;
  const board = paintedBoard(kind, painters[kind]);
  model.add(board.mesh.clone());
  return model;
}
