// Record balloons: out on a record day (more orders than any day before), and while arranging
// so they can be moved.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import { onDisplayTick, onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { thingsView, todaySnapshot } from '../thingViews';
import { balloonsCard } from './storeThingTexts';
import { modelOf, paint, shape } from './storeThingKit';

const balloonColours = ['#e0605a', '#f2c45a', '#5fb3ab', '#b9a2d8', '#8fb6e0'];

function builtBunch(): THREE.Object3D {
  const g = new THREE.Group();
  balloonColours.forEach((colour, i) => {
    const a = (i / balloonColours.length) * Math.PI * 2;
    const x = Math.cos(a) * 0.22;
    const z = Math.sin(a) * 0.14;
    const y = 1.55 + (i % 2) * 0.18;
    const balloon = shape(new THREE.SphereGeometry(0.17, 16, 12), paint(colour, { roughness: 0.4 }), x, y, z);
    balloon.scale.y = 1.18;
    const line = new THREE.BufferGeometry().setFromPoints([new THREE.Vector3(0, 0.05, 0), new THREE.Vector3(x, y - 0.2, z)]);
    g.add(balloon, shape(line as THREE.BufferGeometry, paint('#8f817a'), 0, 0, 0));
  });
  g.add(shape(new THREE.CylinderGeometry(0.08, 0.1, 0.08, 12), paint('#8a6a58'), 0, 0.04, 0));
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
