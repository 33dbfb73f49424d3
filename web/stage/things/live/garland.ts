// The garland of lights along the back wall's top: one bulb lights for each shopper in the shop.
import * as THREE from 'three';
import { buildingDisplays, displayLook, keepForDisposal } from '../displayPass';
import { MeshBatch, vertexColourMatte } from '../../boards/meshBatch';
import { addThingInfo } from '../thingCards';
import { isHolidaySeason, showToday, todaySnapshot } from '../thingViews';
import { garlandBulbs, garlandLit, garlandSampleLit } from './garlandLights';

const length = 2.6;
const sag = 0.16;
const bulbColours = ['#ffcf5a', '#ff6b6b', '#7fd1ff', '#9be07a'];

/** The rope's point at t (0 to 1), hung between its two ends with a gentle sag. */
function ropeAt(t: number): THREE.Vector3 {
  return new THREE.Vector3((t - 0.5) * length, -sag * 4 * t * (1 - t), 0);
}

export function garlandInfo(present: number): { title: string; sub: string; rows: Array<[string, string]> } {
  return {
    title: 'Garland of lights',
    sub: 'One bulb lights for each shopper in your shop now.',
    rows: [['In the shop now', present.toLocaleString('en-US')]],
  };
}

/** The garland in the shop's frame: its top 0.135 higher in the holiday season, upstairs when there is one. */
export function buildGarland(upstairs = false, wallTop = 3.2, upperFloor = 3.5): THREE.Object3D {
  const look = displayLook();
  const root = new THREE.Group();
  const holder = new THREE.Group();
  holder.position.set(0, (upstairs ? upperFloor : 0) + wallTop - 0.14 + (isHolidaySeason() ? 0.135 : 0), 0.08);
  root.add(holder);
  const curve = new THREE.CatmullRomCurve3(Array.from({ length: 9 }, (_, i) => ropeAt(i / 8)));
  const bulbGeometry = new THREE.SphereGeometry(0.035, 10, 8);
  // The rope, its leaves and bows are one mesh; only the bulbs change.
  const batch = new MeshBatch();
  batch.add(new THREE.TubeGeometry(curve, 48, 0.035, 6, false), look === 'village' ? '#3f6b3a' : '#5f9a62');
  const leafGreen = look === 'village' ? '#4f7f45' : '#78b46f';
  for (let i = 0; i < 40; i++) {
    const t = (i + 0.5) / 40;
    const at = ropeAt(t).add(new THREE.Vector3(0, (i % 2 ? 1 : -1) * 0.03, 0.02));
    batch.add(new THREE.SphereGeometry(0.06, 6, 4), leafGreen, { at: [at.x, at.y, at.z], rot: [0, 0, (i % 3) * 0.6], scale: [1.2, 0.6, 0.5] });
  }
  for (const t of [0, 0.5, 1]) {
    for (const side of [-1, 1]) {
      const at = ropeAt(t).add(new THREE.Vector3(side * 0.05, 0.02, 0.05));
      batch.add(new THREE.TorusGeometry(0.05, 0.02, 6, 12), '#c8423a', { at: [at.x, at.y, at.z], scale: [1, 0.7, 0.6] });
    }
  }
  const greenery = vertexColourMatte(0.8);
  const rope = batch.mesh(greenery);
  holder.add(rope);
  const lit = bulbColours.map((c) => new THREE.MeshStandardMaterial({ color: c, emissive: c, emissiveIntensity: 1.4, roughness: 0.3 }));
  const dark = new THREE.MeshStandardMaterial({ color: '#6e6660', roughness: 0.5 });
  const bulbs: THREE.Mesh[] = [];
  for (let i = 0; i < garlandBulbs; i++) {
    const bulb = new THREE.Mesh(bulbGeometry, dark);
    bulb.position.copy(ropeAt((i + 0.5) / garlandBulbs)).add(new THREE.Vector3(0, -0.07, 0.04));
    bulb.userData.noShadow = true;
    bulbs.push(bulb);
    holder.add(bulb);
  }
  keepForDisposal(rope.geometry, greenery, bulbGeometry, dark, ...lit);
  const light = (present: number) => {
    garlandLit(present).forEach((on, i) => {
      bulbs[i]!.material = on ? lit[i % lit.length]! : dark;
    });
  };
  if (buildingDisplays()) showToday((data) => light(data.present));
  else light(garlandSampleLit);
  addThingInfo(root, 'garland', () => garlandInfo(todaySnapshot().present));
  return root;
}
