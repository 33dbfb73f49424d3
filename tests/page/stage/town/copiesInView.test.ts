import { beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { CopiesInView } from '../../../../web/stage/town/copiesInView';
import { shapeKinds, type Copy } from '../../../../web/stage/town/townPlan';
import { VoduBackdrop } from '../../../../web/stage/town/voduBackdrop';
import { defaultPose, fitFrustum, shopFraming } from '../../../../web/stage/view/cameraPose';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { installCanvas } from '../fixtures/canvasShim';

// Places as the batch stores them (single precision).
const place = (e: ArrayLike<number>) => `${Math.fround(e[12]!)},${Math.fround(e[14]!)}`;
const at = (x: number, z: number, colour: string): Copy => ({ colour, matrix: new THREE.Matrix4().makeTranslation(x, 0, z) });

/** A camera looking straight down at (x, z), 4 m each way. */
function above(x: number, z: number): THREE.OrthographicCamera {
  const camera = new THREE.OrthographicCamera(-4, 4, 4, -4, 0.1, 50);
  camera.position.set(x, 20, z);
  camera.up.set(0, 0, -1);
  camera.lookAt(x, 0, z);
  camera.updateMatrixWorld();
  return camera;
}

const frustumOf = (camera: THREE.Camera) =>
  new THREE.Frustum().setFromProjectionMatrix(new THREE.Matrix4().multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse));

/** The copies a batch draws now: their places and colours. */
function drawn(batch: CopiesInView): string[] {
  const mesh = batch.mesh;
  const matrix = new THREE.Matrix4();
  const colour = new THREE.Color();
  return Array.from({ length: mesh.count }, (_, i) => {
    mesh.getMatrixAt(i, matrix);
    mesh.getColorAt(i, colour);
    return `${place(matrix.elements)} #${colour.getHexString()}`;
  });
}

describe('a batch of copies keeps those in view', () => {
  const copies = [at(0, 0, '#ff0000'), at(20, 0, '#00ff00'), at(1, 1, '#0000ff'), at(4.5, 0, '#ffffff'), at(40, 40, '#000000')];
  const batch = () => new CopiesInView(new THREE.InstancedMesh(new THREE.SphereGeometry(1, 8, 6), new THREE.MeshBasicMaterial(), copies.length), copies);

  it('draws every copy until a view is chosen', () => {
    const b = batch();
    expect(drawn(b)).toHaveLength(5);
    expect(b.mesh.frustumCulled).toBe(false);
  });

  it.each([
    ['the copies near the start, one reaching in from outside', above(0, 0), ['0,0 #ff0000', '1,1 #0000ff', '4.5,0 #ffffff']],
    ['the one far off alone', above(40, 40), ['40,40 #000000']],
    ['nothing', above(-30, -30), []],
  ])('a view of %s', (_, camera, expected) => {
    const b = batch();
    expect(b.show(frustumOf(camera))).toBe(expected.length);
    expect(drawn(b)).toEqual(expected);
    expect(b.mesh.visible).toBe(expected.length > 0);
  });

  it('a view after another brings back what the first left out, colours with their places', () => {
    const b = batch();
    b.show(frustumOf(above(40, 40)));
    b.show(frustumOf(above(20, 0)));
    expect(drawn(b)).toEqual(['20,0 #00ff00']);
    b.show(frustumOf(above(0, 0)));
    expect(drawn(b)).toEqual(['0,0 #ff0000', '1,1 #0000ff', '4.5,0 #ffffff']);
  });
});

describe('the town behind the shop', () => {
  beforeAll(installCanvas);

  // The shop's own camera: its framing of a 14 × 11 floor in a 1440 × 900 window.
  function shopCamera(theta = defaultPose().theta): THREE.OrthographicCamera {
    const pose = defaultPose();
    const framing = shopFraming(14, 11, false);
    const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.1, 200);
    Object.assign(camera, fitFrustum(framing.view, framing.wide, 1440 / 900));
    const target = new THREE.Vector3(...framing.target);
    camera.position.setFromSpherical(new THREE.Spherical(pose.radius, pose.phi, theta)).add(target);
    camera.lookAt(target);
    camera.updateProjectionMatrix();
    return camera;
  }

  /** Every copy of the plan whose bounds reach into the camera's view, as its batch draws it. */
  function inView(backdrop: VoduBackdrop, camera: THREE.Camera): string[][] {
    camera.updateMatrixWorld();
    const frustum = frustumOf(camera);
    return backdrop.batches.map((batch) => {
      const kind = batch.mesh.name.replace('town-', '') as (typeof shapeKinds)[number];
      const geometry = batch.mesh.geometry;
      geometry.computeBoundingSphere();
      const seen = backdrop.plan!.copies[kind].filter((copy) => frustum.intersectsSphere(geometry.boundingSphere!.clone().applyMatrix4(copy.matrix)));
      const colour = new THREE.Color();
      return seen.map((copy) => `${place(copy.matrix.elements)} #${colour.set(copy.colour).getHexString()}`);
    });
  }

  it('draws just the copies the shop camera sees, and again those of a turned camera', () => {
    const backdrop = new VoduBackdrop();
    backdrop.build(freshStageState().cache, '#b7aba2', '#ecdccb', null, false, [7, 5.5], null);
    const all = backdrop.batches.reduce((n, b) => n + b.shown, 0);
    expect(all).toBe(shapeKinds.reduce((n, kind) => n + backdrop.plan!.copies[kind].length, 0));
    for (const camera of [shopCamera(), shopCamera(0.1), shopCamera()]) {
      backdrop.showInView(camera);
      expect(backdrop.batches.map(drawn)).toEqual(inView(backdrop, camera));
      expect(backdrop.batches.reduce((n, b) => n + b.shown, 0)).toBeLessThan(all / 2);
    }
  });
});
