// Flat boards with a painted canvas: free-standing, in a timber frame, or laid on a model's face.
// A board redraws only when the key of what it shows changes.
import * as THREE from 'three';
import type { TodayData } from '../../service/today-memory';
import { makeCanvas, type Paintable, type Painter } from '../kit/canvas';
import { keepForDisposal, displayLook, onTodayData, oncePerPass } from './displayPass';
import { todaySnapshot } from './thingViews';

export interface CanvasBoard {
  cv: Paintable;
  /** Its 2D context, scaled 2× so drawing uses W × H units. */
  c: Painter;
  tex: THREE.CanvasTexture;
  mesh: THREE.Mesh;
  /** The key of the last drawing; a NUL at first. */
  said: string;
  W: number;
  H: number;
}

export interface BoardOptions {
  /** Shown as painted, unlit. */
  lit?: boolean;
  /** The unpainted canvas is see-through. */
  clear?: boolean;
  look?: string;
}

/** A w × h board whose canvas is px drawing units wide, drawn at twice that resolution. */
export function canvasBoard(w: number, h: number, px: number, options: BoardOptions = {}): CanvasBoard {
  const W = px;
  const H = Math.max(8, Math.round((px * h) / w));
  const { canvas, ctx } = makeCanvas(W * 2, H * 2);
  ctx.scale(2, 2);
  const tex = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  tex.colorSpace = THREE.SRGBColorSpace;
  tex.anisotropy = 4;
  const village = (options.look ?? displayLook()) === 'village';
  const material = options.lit
    ? new THREE.MeshBasicMaterial({ map: tex, transparent: !!options.clear, toneMapped: false })
    : new THREE.MeshStandardMaterial({
      map: tex, transparent: !!options.clear, roughness: 0.9, metalness: 0,
      emissive: new THREE.Color('#ffffff'), emissiveMap: tex, emissiveIntensity: village ? 0.34 : 0.18,
      polygonOffset: true, polygonOffsetFactor: -1, polygonOffsetUnits: -1,
    });
  if (options.clear) material.depthWrite = false;
  const mesh = new THREE.Mesh(new THREE.PlaneGeometry(w, h), material);
  mesh.userData.noShadow = true;
  keepForDisposal(tex, material, mesh.geometry);
  return { cv: canvas, c: ctx, tex, mesh, said: '\u0000', W, H };
}

/** Draws when the key changed since the last drawing; answers whether it drew. */
export function repaint(board: CanvasBoard, key: string, draw: () => void): boolean {
  if (board.said === key) return false;
  board.said = key;
  draw();
  board.tex.needsUpdate = true;
  return true;
}

export const frameWoods: Readonly<Record<string, string>> = { 'soft-clay': '#c79a6b', village: '#c2854d' };

/** A canvas board in a timber frame 0.06 wider on each side; the board faces +z. */
export function framedBoard(w: number, h: number, px: number, options: BoardOptions = {}): { group: THREE.Group; board: CanvasBoard } {
  const look = options.look ?? displayLook();
  const board = canvasBoard(w, h, px, { ...options, look });
  const frameMaterial = new THREE.MeshStandardMaterial({ color: frameWoods[look] ?? frameWoods['soft-clay'], roughness: 0.8 });
  const frame = new THREE.Mesh(new THREE.BoxGeometry(w + 0.12, h + 0.12, 0.05), frameMaterial);
  frame.castShadow = true;
  frame.position.z = 0.025;
  board.mesh.position.z = 0.052;
  keepForDisposal(frameMaterial, frame.geometry);
  const group = new THREE.Group();
  group.add(frame, board.mesh);
  return { group, board };
}

export interface BoardMount {
  at: readonly [number, number, number];
  w: number;
  h: number;
  /** The face's slope: how far it leans back per unit of height. */
  dzdy: number;
  px: number;
}

export type MountedKind = 'footfall' | 'asked' | 'record' | 'van';

export const boardMounts: Readonly<Record<string, Readonly<Record<MountedKind, BoardMount>>>> = {
  village: {
    footfall: { at: [0, 0.215, 0.078], w: 0.35, h: 0.235, dzdy: 0, px: 256 },
    asked: { at: [-0.011, 0.785, 0.034], w: 0.86, h: 0.67, dzdy: 0, px: 384 },
    record: { at: [0, 0.335, 0.028], w: 0.99, h: 0.48, dzdy: 0, px: 512 },
    van: { at: [0.445, 0.97, 0.565], w: 0.94, h: 0.52, dzdy: -0.06, px: 256 },
  },
  'soft-clay': {
    footfall: { at: [0, 0.302, 0.131], w: 0.3, h: 0.28, dzdy: -0.01, px: 256 },
    asked: { at: [-0.003, 0.725, 0.057], w: 0.81, h: 0.74, dzdy: -0.058, px: 384 },
    record: { at: [0.003, 0.369, 0.018], w: 0.97, h: 0.49, dzdy: 0, px: 512 },
    van: { at: [0.419, 0.95, 0.513], w: 0.92, h: 0.56, dzdy: -0.008, px: 256 },
  },
};

export function boardMount(kind: MountedKind, look: string): BoardMount {
  return (boardMounts[look] ?? boardMounts['soft-clay']!)[kind];
}

/** Where a mounted board's face lies: turned to the normal (0, −slope, 1) and 0.006 out along it. */
export function mountPose(mount: BoardMount): { position: THREE.Vector3; tilt: number } {
  const normal = new THREE.Vector3(0, -mount.dzdy, 1).normalize();
  const position = new THREE.Vector3(...mount.at).addScaledVector(normal, 0.006);
  return { position, tilt: Math.atan(mount.dzdy) };
}

export type BoardPainter = (board: CanvasBoard, data: TodayData, look: string) => void;

/**
 * The mounted board of a kind for the pass's look, made once per pass, painted at once with
 * today's data and repainted on every update. Callers place a clone of its mesh on their model.
 */
export function paintedBoard(kind: MountedKind, painter: BoardPainter): CanvasBoard {
  const look = displayLook();
  return oncePerPass(`board:${kind}:${look}`, () => {
    const mount = boardMount(kind, look);
    const board = canvasBoard(mount.w, mount.h, mount.px, { look });
    const { position, tilt } = mountPose(mount);
    board.mesh.position.copy(position);
    board.mesh.rotation.x = tilt;
    painter(board, todaySnapshot(), look);
    onTodayData((data) => painter(board, data, look));
    return board;
  });
}
