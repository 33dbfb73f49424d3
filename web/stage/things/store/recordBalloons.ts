// Record balloons: out on a record day (more orders than any day before), and while arranging
// so they can be moved.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import { MeshBatch, vertexColourMatte } from '../../boards/meshBatch';
import { keepForDisposal, onDisplayTick, onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { thingsView, todaySnapshot } from '../thingViews';
import { balloonsCard } from './storeThingTexts';
import { modelOf } from './storeThingKit';

const balloonColours = ['#e08a9a', '#f0c26a', '#7fa39a', '#d9715f', '#9fc3bb'];

/** Five balloons on strings from a weight, merged into one mesh; the strings are thin rods. */
export function builtBunch(): THREE.Object3D {
  const batch = new MeshBatch();
  const up = new THREE.Vector3(0, 1, 0);
  balloonColours.forEach((colour, i) => {
    const a = (i / balloonColours.length) * Math.PI * 2;
    const x = Math.cos(a) * 0.22;
    const z = Math.sin(a) * 0.14;
    const y = 1.55 + (i % 2) * 0.18;
    batch.ball(0.17, colour, { at: [x, y, z], scale: [1, 1.18, 1] }, 16);
    batch.cyl(0.03, 0.03, 0.04, colour, { at: [x, y - 0.21, z] }, 8);
    // the string runs from the weight's top to the balloon's knot
    const from = new THREE.Vector3(0, 0.08, 0);
    const to = new THREE.Vector3(x, y - 0.22, z);
    const along = to.clone().sub(from);
    const turn = new THREE.Euler().setFromQuaternion(new THREE.Quaternion().setFromUnitVectors(up, along.clone().normalize()));
    const middle = from.clone().add(to).multiplyScalar(0.5);
    batch.cyl(0.006, 0.006, along.length(), '#8f817a', { at: [middle.x, middle.y, middle.z], rot: [turn.x, turn.y, turn.z] }, 4);
  });
  batch.cyl(0.08, 0.1, 0.08, '#8a6a58', { at: [0, 0.04, 0] }, 12);
  const material = vertexColourMatte(0.5);
  const mesh = batch.mesh(material);
  keepForDisposal(mesh.geometry, material);
  const g = new THREE.Group();
  g.add(mesh);
  return g;
}

export function buildRecordBalloons(props: ReadonlyMap<string, THREE.Object3D>): THREE.Object3D {
  const root = new THREE.Group();
  const bunch = modelOf(props, 'balloons') ?? builtBunch();
  root.add(bunch);
  let record = false;
  const update = (data: TodayData) => {
    record = data.recordDay;
    bunch.visible = record || thingsView.arranging;
  };
  update(todaySnapshot());
  onTodayData(update);
  let t = 0;
  onDisplayTick((seconds, calm) => {
    if (calm || !bunch.visible) return;
    t += seconds;
    bunch.rotation.z = Math.sin(t * 1.1) * 0.035;
    bunch.rotation.x = Math.sin(t * 0.8 + 1) * 0.025;
  });
  addThingInfo(root, 'balloons', () => balloonsCard(record));
  return root;
}
