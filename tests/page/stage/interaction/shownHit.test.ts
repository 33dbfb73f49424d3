// A click finds the sign as drawn: its hidden arrange hints in front of it do not catch the ray,
// and a sign that is not shown is not hit at all.
import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { shownHit } from '../../../../web/stage/interaction/shownHit';

function signWithHint(): { root: THREE.Group; hint: THREE.Group; board: THREE.Mesh } {
  const root = new THREE.Group();
  const board = new THREE.Mesh(new THREE.BoxGeometry(1, 1, 0.1));
  board.position.z = -5;
  const hint = new THREE.Group();
  hint.visible = false;
  const handle = new THREE.Mesh(new THREE.BoxGeometry(1, 1, 0.1));
  handle.position.z = -2;
  hint.add(handle);
  root.add(board, hint);
  root.updateMatrixWorld(true);
  return { root, hint, board };
}

const rayDown = () => new THREE.Raycaster(new THREE.Vector3(0, 0, 0), new THREE.Vector3(0, 0, -1));

describe('shownHit', () => {
  it.each([
    { name: 'hidden hint in front: the board is hit', change: () => {}, want: 4.95 },
    { name: 'hint shown while arranging: the hint is hit first', change: (s: ReturnType<typeof signWithHint>) => { s.hint.visible = true; }, want: 1.95 },
    { name: 'the board itself hidden, the hint too: nothing', change: (s: ReturnType<typeof signWithHint>) => { s.board.visible = false; }, want: null },
    { name: 'the whole sign hidden: nothing', change: (s: ReturnType<typeof signWithHint>) => { s.root.visible = false; s.hint.visible = true; }, want: null },
  ])('$name', ({ change, want }) => {
    const sign = signWithHint();
    change(sign);
    const got = shownHit(rayDown(), sign.root);
    if (want === null) expect(got).toBeNull();
    else expect(got).toBeCloseTo(want, 5);
  });

  it('misses what is beside the ray', () => {
    const sign = signWithHint();
    sign.board.position.x = 3;
    sign.root.updateMatrixWorld(true);
    expect(shownHit(rayDown(), sign.root)).toBeNull();
  });
});
