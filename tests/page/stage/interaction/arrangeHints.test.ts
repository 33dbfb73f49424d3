import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { hintOwner, hintStep, setHintStrength, turnHandleHit } from '../../../../web/stage/interaction/arrangeHints';
import { addHints } from '../../../../web/stage/room/looseRegistry';
import { freshLayout } from '../../../../web/stage/layout';

describe('a hint easing towards its aim', () => {
  it.each([
    ['a 60th of a second up', 0.1, 1, 1 / 60, 0.1 + 0.9 * (8 / 60)],
    ['a long frame reaches the aim at once', 0.1, 1, 0.5, 1],
    ['down again', 1, 0.1, 1 / 30, 1 - 0.9 * (8 / 30)],
    ['within 0.01 it snaps', 0.995, 1, 1 / 60, 1],
    ['no time, no change', 0.4, 1, 0, 0.4],
  ])('%s', (_name, from, aim, seconds, next) => {
    expect(hintStep(from, aim, seconds)).toBeCloseTo(next, 9);
  });
});

describe('hints and their owners', () => {
  const layout = freshLayout(null);
  const piece = new THREE.Group();
  piece.userData.piece = 4;
  addHints(layout, piece, true, new THREE.Vector3(1, 1, 1), 1, 0);
  const holder = new THREE.Group();
  holder.userData.loose = { id: 'acc-3' };
  const anchor = new THREE.Group();
  holder.add(anchor);
  addHints(layout, anchor, false, new THREE.Vector3(1, 1, 1), 1, 0);
  const [pieceHint, wallHint] = layout.looseHints as [THREE.Object3D, THREE.Object3D];
  const pieceOf = (node: THREE.Object3D) => node.userData.piece as number | undefined;

  it('belong to the piece or loose thing above them', () => {
    expect(hintOwner(pieceHint, pieceOf)).toEqual({ kind: 'piece', index: 4 });
    expect(hintOwner(wallHint, pieceOf)).toEqual({ kind: 'loose', id: 'acc-3' });
    expect(hintOwner(new THREE.Group(), pieceOf)).toBeNull();
  });

  it('fade every part from its own opacity', () => {
    setHintStrength(pieceHint, 0.5);
    const opacities: number[] = [];
    pieceHint.traverse((n) => {
      const m = (n as THREE.Mesh).material as THREE.Material | undefined;
      if (m) opacities.push(m.opacity);
    });
    // The outline line (0.4), its fill (0.08), the handle's disc and ring (1).
    expect(opacities.sort()).toEqual([0.04, 0.2, 0.5, 0.5]);
  });

  it('a shown turn handle is hit from above; a hidden one is not', () => {
    piece.updateMatrixWorld(true);
    const ray = new THREE.Raycaster(new THREE.Vector3(0, 10, 0), new THREE.Vector3(0, -1, 0));
    pieceHint.visible = false;
    expect(turnHandleHit(ray, [pieceHint])).toBeNull();
    pieceHint.visible = true;
    expect(turnHandleHit(ray, [pieceHint])?.hint).toBe(pieceHint);
    const beside = new THREE.Raycaster(new THREE.Vector3(0.5, 10, 0), new THREE.Vector3(0, -1, 0));
    expect(turnHandleHit(beside, [pieceHint])).toBeNull();
  });
});
