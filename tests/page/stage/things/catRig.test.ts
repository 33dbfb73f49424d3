import * as THREE from 'three';
import { mergeGeometries } from 'three/examples/jsm/utils/BufferGeometryUtils.js';
import { describe, expect, it } from 'vitest';
import { boneIndex, catRig, catWalkPose } from '../../../../web/stage/character/catRig';
import { cushionSplit, cushionTriangles } from '../../../../web/stage/character/catCushion';

type Part = [w: number, h: number, d: number, x: number, y: number, z: number];

/** A blocky animal: finely divided boxes merged into one indexed geometry. */
function animal(parts: Part[]): THREE.BufferGeometry {
  const pieces = parts.map(([w, h, d, x, y, z]) => new THREE.BoxGeometry(w, h, d, 3, 6, 3).translate(x, y, z));
  return mergeGeometries(pieces)!;
}

// Height 0.5 (feet at 0), length 0.8 along z with the head at -z.
const legs = (gapFront: number, gapBack: number): Part[] => [
  [0.06, 0.22, 0.06, -0.07, 0.11, gapFront],
  [0.06, 0.22, 0.06, 0.07, 0.11, gapFront],
  [0.06, 0.22, 0.06, -0.07, 0.11, gapBack],
  [0.06, 0.22, 0.06, 0.07, 0.11, gapBack],
];
const quadruped = animal([
  [0.22, 0.16, 0.5, 0, 0.28, 0.05], // body
  [0.16, 0.14, 0.14, 0, 0.4, -0.28], // head
  [0.04, 0.04, 0.16, 0, 0.27, 0.32], // tail
  ...legs(-0.12, 0.22),
]);

// The head's top is the highest point, its front and the tail's end the two ends.
const height = 0.47;
const length = 0.75;

const rigOf = (g: THREE.BufferGeometry) => catRig(g.getAttribute('position').array, g.getIndex()?.array ?? null);

describe('rigging the walking cat from its shape', () => {
  const rig = rigOf(quadruped)!;

  it('finds four legs with hips on the body line and feet on the floor', () => {
    expect(rig).not.toBeNull();
    const bodyLine = 0.4 * height;
    expect(rig.bodyLine).toBeCloseTo(bodyLine, 6);
    const expected = [[-0.07, -0.12], [0.07, -0.12], [-0.07, 0.22], [0.07, 0.22]];
    rig.legs.forEach((leg, k) => {
      expect(leg.hip[0]).toBeCloseTo(expected[k]![0]!, 2);
      expect(leg.hip[2]).toBeCloseTo(expected[k]![1]!, 2);
      expect(leg.hip[1]).toBeCloseTo(bodyLine, 6);
      expect(leg.foot[1]).toBeLessThan(0.05);
    });
  });

  it('puts the head in front of the front legs and the tail behind the back legs', () => {
    expect(rig.head[2]).toBeLessThanOrEqual(-0.15);
    expect(rig.tip[2]).toBeLessThan(rig.head[2]);
    expect(rig.tail[2]).toBeCloseTo(0.25 + 0.06 * length, 6);
    expect(rig.tail[1]).toBeCloseTo(0.6 * height, 6);
  });

  it('gives every vertex weights that add up to one, feet wholly to their leg', () => {
    const pos = quadruped.getAttribute('position');
    for (let i = 0; i < pos.count; i++) {
      const w = rig.skinWeight.slice(4 * i, 4 * i + 4);
      expect(w.reduce((s, v) => s + v, 0)).toBeCloseTo(1, 5);
      if (pos.getY(i) < 0.14 * height) {
        const leg = (pos.getZ(i) < 0.05 ? 0 : 2) + (pos.getX(i) < 0 ? 0 : 1);
        expect(rig.skinIndex[4 * i + 1]).toBe(boneIndex.legs[leg]);
        expect(w[1]).toBeCloseTo(1, 5);
      }
    }
  });

  it('lets the leg weights fade up into the body', () => {
    const pos = quadruped.getAttribute('position');
    let partly = 0;
    for (let i = 0; i < pos.count; i++) {
      const w = rig.skinWeight[4 * i + 1]!;
      if (pos.getY(i) > 0.14 * height && w > 0.01 && w < 0.99) partly++;
    }
    expect(partly).toBeGreaterThan(0);
  });

  it.each([
    ['legs in one block with no gap between front and back', mergeGeometries([
      animal([[0.22, 0.16, 0.5, 0, 0.28, 0.05], [0.16, 0.14, 0.14, 0, 0.4, -0.28]]),
      new THREE.BoxGeometry(0.2, 0.22, 0.4, 3, 6, 40).translate(0, 0.11, 0.05),
    ])!],
    ['front and back legs 2 % of the length apart', animal([[0.22, 0.16, 0.5, 0, 0.28, 0.05], [0.16, 0.14, 0.14, 0, 0.4, -0.28], ...legs(0.02, 0.0975)])],
    ['too few vertices low down', new THREE.BoxGeometry(0.2, 0.5, 0.8)],
    ['no geometry', new THREE.BufferGeometry().setAttribute('position', new THREE.Float32BufferAttribute([], 3))],
  ])('has no rig (and walks unrigged) with %s', (_what, geometry) => {
    expect(rigOf(geometry)).toBeNull();
  });

  it.each([
    [0, [0, 0, 0, 0]],
    [Math.PI / 2, [0.36, -0.36, -0.36, 0.36]],
  ])('at phase %s the diagonal pairs swing together: %j', (p, swing) => {
    const pose = catWalkPose(p, 0.5);
    pose.swing.forEach((s, k) => expect(s).toBeCloseTo(swing[k]!, 6));
  });

  it('lifts a foot only on its forward half, by up to 5 % of the height', () => {
    expect(catWalkPose(0, 0.5).lift).toEqual([0.025, 0, 0, 0.025]);
    expect(Math.max(...catWalkPose(Math.PI, 0.5).lift)).toBeCloseTo(0.025, 6);
  });
});

describe('the cushion under the sitting cat', () => {
  const onCushion = animal([[0.7, 0.1, 0.7, 0, 0.05, 0], [0.3, 0.4, 0.25, 0, 0.32, 0]]);

  it('is the wide low part, cut where the model narrows', () => {
    const split = cushionSplit(onCushion.getAttribute('position').array)!;
    expect(split.radius).toBeCloseTo(Math.hypot(0.35, 0.35), 6);
    expect(split.top).toBeGreaterThanOrEqual(0.1 - 1e-6);
    expect(split.top).toBeLessThan(0.15);
    const cut = cushionTriangles(onCushion.getAttribute('position').array, onCushion.getIndex()!.array, split.top);
    expect(cut.some(Boolean)).toBe(true);
    expect(cut.some((c) => !c)).toBe(true);
  });

  it('leaves a model without a narrower band above its base whole', () => {
    expect(cushionSplit(new THREE.BoxGeometry(0.5, 0.5, 0.5, 2, 40, 2).getAttribute('position').array)).toBeNull();
  });
});
