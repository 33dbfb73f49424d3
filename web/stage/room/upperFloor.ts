// The stairs along the right wall, the stair head seen from below, and the upper floor with its
// walls, round windows and glass rails; built only while the shop has an upper floor.
import * as THREE from 'three';
import type { StageCache } from '../kit/stageCache';
import { paintedBox } from '../kit/paintedShapes';
import { contactShadow } from '../kit/lighting';
import { box, cylinder, group, placed } from '../kit/primitives';
import { upperFloorHeight } from '../layout/layoutTables';
import type { RoomColours } from './roomColours';
import { boardsTexture, wallHeight } from './roomShell';

const H = upperFloorHeight;

export function buildStairs(cache: StageCache, w: number, c: RoomColours): THREE.Group {
  const g = group();
  const x = w - 0.58;
  for (let n = 0; n < 16; n++) {
    const y = ((n + 1) / 16) * H;
    const z = 5 - (n + 0.5) * 0.25;
    const step = box(cache, 0.92, 0.08, 0.27, n % 2 ? c.wood : c.floor, 0.01);
    step.position.set(x, y - 0.04, z);
    step.castShadow = true;
    step.receiveShadow = true;
    g.add(step);
  }
  const stringer = (sx: number) => {
    const s = box(cache, 0.06, 0.3, 4.5, c.base, 0.01);
    s.position.set(sx, H / 2 - 0.1, 3);
    s.rotation.x = Math.atan2(H, 4);
    g.add(s);
  };
  stringer(x - 0.49);
  stringer(x + 0.49);
  const rail = box(cache, 0.06, 0.06, 4.8, '#b98258', 0.02);
  rail.position.set(x - 0.46, H / 2 + 0.9, 3);
  rail.rotation.x = Math.atan2(H, 4);
  g.add(rail);
  for (let k = 0; k < 5; k++) {
    const z = 4.6 - k * 0.85;
    const y = ((5 - z) / 4) * H;
    g.add(placed(cylinder(cache, 0.02, 0.02, 0.9, '#b98258'), x - 0.46, y + 0.45, z));
  }
  g.add(placed(box(cache, 0.12, 1.1, 0.12, '#b98258', 0.02), x - 0.46, 0.55, 5.05));
  const shadow = contactShadow(cache, 1.4, 4.6);
  shadow.position.set(x, 0.02, 3);
  g.add(shadow);
  return g;
}

export function buildLanding(cache: StageCache, w: number, c: RoomColours): THREE.Group {
  const g = group(placed(box(cache, 1.2, 0.22, 0.2, c.base, 0.02), w - 0.56, H - 0.11, 5.05));
  g.add(placed(box(cache, 0.04, 0.8, 4, '#cfe3e6', 0.01, 0.45), w - 1.14, H + 0.4, 3));
  return g;
}

function roundWindow(z: number): THREE.Object3D {
  const glass = new THREE.Mesh(new THREE.CircleGeometry(0.62, 32), new THREE.MeshStandardMaterial({ color: '#e6f2f3', transparent: true, opacity: 0.7 }));
  glass.rotation.y = Math.PI / 2;
  const frame = new THREE.Mesh(new THREE.TorusGeometry(0.64, 0.05, 8, 32), new THREE.MeshStandardMaterial({ color: '#b98258', roughness: 0.8 }));
  frame.rotation.y = Math.PI / 2;
  return placed(group(glass, frame), 0.03, H + 1.75, z);
}

export function buildUpperFloor(cache: StageCache, w: number, d: number, c: RoomColours, village: boolean): THREE.Group {
  const g = group();
  // The slab, leaving the stairwell open.
  const slabMaterial = village ? null : c.floor;
  const part = (x0: number, x1: number, z0: number, z1: number) => {
    const m = slabMaterial ? box(cache, x1 - x0, 0.14, z1 - z0, slabMaterial, 0.01) : paintedBox(cache, x1 - x0, 0.14, z1 - z0, 'planks', 0.01);
    m.position.set((x0 + x1) / 2, H - 0.07, (z0 + z1) / 2);
    m.receiveShadow = true;
    g.add(m);
  };
  part(0, w - 1.12, 0, d);
  part(w - 1.12, w, 0, 1);
  part(w - 1.12, w, 5, d);
  if (!village) {
    const texture = boardsTexture(cache, c.boards ?? c.floor).clone();
    texture.needsUpdate = true;
    texture.repeat.set((w - 1.12) / 5.6, d / 5.6);
    const boards = new THREE.Mesh(new THREE.PlaneGeometry(w - 1.22, d - 0.1), new THREE.MeshStandardMaterial({ map: texture, roughness: 0.9 }));
    boards.rotation.x = -Math.PI / 2;
    boards.position.set((w - 1.12) / 2, H + 0.012, d / 2);
    boards.receiveShadow = true;
    g.add(boards);
  }
  const wall = (sx: number, sz: number, x: number, z: number, colour: string) => {
    const m = village ? paintedBox(cache, sx, wallHeight, sz, 'plaster', 0.01) : box(cache, sx, wallHeight, sz, colour, 0.02);
    m.position.set(x, H + wallHeight / 2, z);
    m.receiveShadow = true;
    g.add(m);
  };
  wall(w + 0.3, 0.3, w / 2 - 0.15, -0.15, c.wallBack);
  wall(0.3, d, -0.15, d / 2, c.wallLeft);
  if (!village) {
    g.add(placed(box(cache, w, 0.2, 0.05, '#b9785f', 0.01), w / 2, H + 0.1, 0.02), placed(box(cache, 0.05, 0.2, d, '#b9785f', 0.01), 0.02, H + 0.1, d / 2));
    g.add(placed(box(cache, w, 0.05, 0.05, '#f7ead8', 0.01), w / 2, H + 2.3, 0.03), placed(box(cache, 0.05, 0.05, d, '#f7ead8', 0.01), 0.03, H + 2.3, d / 2));
    g.add(placed(box(cache, w, 0.86, 0.04, c.dadoBack ?? c.wallBack, 0.01), w / 2, H + 0.43, 0.02));
    g.add(placed(box(cache, 0.04, 0.86, d, c.dadoLeft ?? c.wallLeft, 0.01), 0.02, H + 0.43, d / 2));
  }
  g.add(roundWindow(3.2), roundWindow(7.6));
  // Glass rails along the open front edge and around the stairwell.
  const glassRail = (sx: number, sz: number, x: number, z: number) => {
    g.add(placed(box(cache, sx, 0.82, sz, '#cfe3e6', 0.005, 0.35), x, H + 0.41, z));
    g.add(placed(box(cache, sx + 0.04, 0.06, sz + 0.04, '#b98258', 0.01), x, H + 0.85, z));
    const length = Math.max(sx, sz);
    for (let k = 0; k <= Math.round(length / 2); k++) {
      const t = Math.round(length / 2) ? k / Math.round(length / 2) - 0.5 : 0;
      g.add(placed(box(cache, 0.05, 0.82, 0.05, '#b98258', 0.01), x + (sx > sz ? t * sx : 0), H + 0.41, z + (sz > sx ? t * sz : 0)));
    }
  };
  glassRail(w, 0.04, w / 2, d - 0.02);
  glassRail(0.04, 4, w - 1.14, 3);
  glassRail(1.12, 0.04, w - 0.56, 5);
  return g;
}
