// @vitest-environment happy-dom
// Clicking the station pieces of a drawn shop, and picking them while arranging: each piece
// reports the station it carries under its card's name for the look and store type, and no
// station piece of either look counts as a removable plant.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { defaultPieces } from '../../../../web/stage/layout';
import type { Stage } from '../../../../web/stage/core/stage';
import { drawnStage, finish, leaveDrawingWorld, useDrawingWorld, type EventLog } from '../fixtures/drawnStage';

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

const index = (piece: string, nth = 0) => defaultPieces.map((d, i) => [d.piece, i] as const).filter(([p]) => p === piece)[nth]![1];

/** A point on the page where the piece is the nearest thing under the pointer. */
function pointOn(stage: Stage, piece: number): { x: number; y: number } {
  const group = stage.shop!.pieces.get(piece)!;
  const camera = (stage as unknown as { camera: THREE.Camera }).camera;
  const box = new THREE.Box3().setFromObject(group);
  const ray = new THREE.Raycaster();
  // Try points over the piece's box, nearest its middle first, until the piece is hit before anything else.
  for (const [fx, fy, fz] of [[0.5, 0.5, 0.5], [0.5, 0.7, 0.5], [0.3, 0.5, 0.5], [0.7, 0.5, 0.5], [0.5, 0.3, 0.5], [0.5, 0.6, 0.7], [0.5, 0.6, 0.3]]) {
    const at = new THREE.Vector3(box.min.x + fx! * (box.max.x - box.min.x), box.min.y + fy! * (box.max.y - box.min.y), box.min.z + fz! * (box.max.z - box.min.z)).project(camera);
    ray.setFromCamera(new THREE.Vector2(at.x, at.y), camera);
    const first = ray.intersectObject(stage.shop!.root, true).find((hit) => hit.object.visible);
    let node: THREE.Object3D | null = first?.object ?? null;
    while (node && node !== group) node = node.parent;
    if (node === group) return { x: ((at.x + 1) / 2) * 800, y: ((1 - at.y) / 2) * 600 };
  }
  throw new Error(`no clear point on piece ${piece}`);
}

function click(stage: Stage, at: { x: number; y: number }): void {
  const canvas = stage.renderer!.domElement;
  canvas.dispatchEvent(new PointerEvent('pointerdown', { clientX: at.x, clientY: at.y, buttons: 1, bubbles: true }));
  canvas.dispatchEvent(new PointerEvent('pointerup', { clientX: at.x, clientY: at.y, bubbles: true }));
  canvas.dispatchEvent(new MouseEvent('click', { clientX: at.x, clientY: at.y, bubbles: true }));
}

const stations = (log: EventLog) => log.filter(([name]) => name === 'onStation').map(([, args]) => args[0]);

describe('a click on a station piece', () => {
  it.each([
    // look, store type, piece, nth of that piece, reported station
    ['soft-clay', 'fashion', 'baskets', 0, { id: 'cart', name: 'Baskets' }],
    ['soft-clay', 'fashion', 'rack', 1, { id: 'rack2', name: 'Clothes rack' }],
    ['soft-clay', 'food', 'rack', 0, { id: 'rack', name: 'Market crate stand' }],
    ['soft-clay', 'food', 'table', 0, { id: 'table', name: 'Bread basket display' }],
    ['village', 'fashion', 'podium', 0, { id: 'podium', name: 'Best sellers podium' }],
    ['village', 'fashion', 'baskets', 0, { id: 'cart', name: 'Baskets' }],
    ['village', 'fashion', 'banner', 0, { id: 'banner', name: 'Offer banner' }],
    ['village', 'fashion', 'video', 0, { id: 'video', name: 'Video screen' }],
    ['village', 'pets', 'rack', 0, { id: 'rack', name: 'Pet supplies stand' }],
    ['village', 'food', 'table', 0, { id: 'table', name: 'Product pedestal' }],
  ] as const)('in %s for a %s store, the %s (#%d) reports %j', async (look, type, piece, nth, want) => {
    const log: EventLog = [];
    const stage = await drawnStage(log);
    stage.setStoreType(type);
    await finish(stage.build(look));
    click(stage, pointOn(stage, index(piece, nth)));
    expect(stations(log)).toEqual([want]);
    stage.stop();
  });
});

describe('a station piece picked while arranging', () => {
  it.each(['podium', 'baskets', 'banner', 'video'])('in the village look the %s keeps its soft-clay card and is never removed', async (piece) => {
    const log: EventLog = [];
    const stage = await drawnStage(log);
    await finish(stage.build('village'));
    stage.arrange(true);
    const at = pointOn(stage, index(piece));
    stage.renderer!.domElement.dispatchEvent(new PointerEvent('pointerdown', { clientX: at.x, clientY: at.y, buttons: 1, bubbles: true }));
    expect(stage.picked).toEqual({ kind: 'piece', index: index(piece) });
    const picked = log.filter(([name]) => name === 'onPicked').at(-1)![1][0] as { name: string; removable: boolean; note: string };
    expect(picked.name).not.toBe('Potted plant');
    expect(picked).toMatchObject({ removable: false });
    expect(picked.note).toMatch(/It can be moved and turned, but not removed\.$/);
    expect(stage.removePicked()).toBe(false);
    expect(stage.layout.removed.has(`piece-${index(piece)}`)).toBe(false);
    stage.stop();
  });
});
