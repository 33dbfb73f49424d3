// The street around the shop: painted paving faded out toward its far edges, the pavement slab
// the shop stands on, two birds on the pavement, and in the village two more vans parked on
// the road behind the shop.
import * as THREE from 'three';
import { makeCanvas } from '../kit/canvas';
import { flagstoneMaterial } from '../kit/materials';
import { seededRandom } from '../kit/seededRandom';
import type { StageCache } from '../kit/stageCache';
import { streetLevel } from '../layout/outdoor';
import { Bird, builtBird } from './streetBirds';

export { streetLevel };

/** Paving stones in rows: a colour map and a bump map, 1024 px for `size` tiles (repeated by the caller). */
export function groundTexture(size = 64, village = false): { map: THREE.CanvasTexture; bump: THREE.CanvasTexture } {
  const random = seededRandom(7);
  const px = 1024;
  const colour = makeCanvas(px, px);
  const bump = makeCanvas(px, px);
  const c = colour.ctx;
  const b = bump.ctx;
  c.fillStyle = village ? '#8f8275' : '#c9beb2';
  c.fillRect(0, 0, px, px);
  b.fillStyle = '#000';
  b.fillRect(0, 0, px, px);
  const rows = 16;
  const rh = px / rows;
  for (let r = 0; r < rows; r++) {
    let x = -random() * 60;
    while (x < px) {
      const long = 46 + random() * 44;
      const hue = 25 + random() * 20;
      const light = (village ? 46 : 72) + random() * (village ? 12 : 10);
      c.fillStyle = `hsl(${hue}, ${8 + random() * 10}%, ${light}%)`;
      c.fillRect(x + 2, r * rh + 2, long - 4, rh - 4);
      b.fillStyle = `rgb(${150 + random() * 60}, 0, 0)`;
      b.fillRect(x + 2, r * rh + 2, long - 4, rh - 4);
      x += long;
    }
  }
  const map = new THREE.CanvasTexture(colour.canvas as HTMLCanvasElement);
  map.colorSpace = THREE.SRGBColorSpace;
  const bumpMap = new THREE.CanvasTexture(bump.canvas as HTMLCanvasElement);
  for (const t of [map, bumpMap]) {
    t.wrapS = THREE.RepeatWrapping;
    t.wrapT = THREE.RepeatWrapping;
    t.repeat.set(size / 5, size / 5);
  }
  return { map, bump: bumpMap };
}

function fadeMap(): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(256, 256);
  const g = ctx.createRadialGradient(128, 128, 60, 128, 128, 128);
  g.addColorStop(0, '#ffffff');
  g.addColorStop(1, '#000000');
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, 256, 256);
  return new THREE.CanvasTexture(canvas as HTMLCanvasElement);
}

function roundedSlab(x0: number, z0: number, x1: number, z1: number, r: number, thick: number): THREE.ExtrudeGeometry {
  const s = new THREE.Shape();
  s.moveTo(x0 + r, z0);
  s.lineTo(x1 - r, z0);
  s.quadraticCurveTo(x1, z0, x1, z0 + r);
  s.lineTo(x1, z1 - r);
  s.quadraticCurveTo(x1, z1, x1 - r, z1);
  s.lineTo(x0 + r, z1);
  s.quadraticCurveTo(x0, z1, x0, z1 - r);
  s.lineTo(x0, z0 + r);
  s.quadraticCurveTo(x0, z0, x0 + r, z0);
  const g = new THREE.ExtrudeGeometry(s, { depth: thick, bevelEnabled: false, curveSegments: 8 });
  // The shape is drawn in x and z; stand it so that its depth runs down from the top.
  g.rotateX(Math.PI / 2);
  return g;
}

export interface Outside {
  group: THREE.Group;
  birds: Bird[];
  trash: Array<{ dispose(): void }>;
}

export function buildOutside(cache: StageCache, props: ReadonlyMap<string, THREE.Object3D>, w: number, d: number, village: boolean): Outside {
  const g = new THREE.Group();
  g.name = 'outside';
  const trash: Array<{ dispose(): void }> = [];
  const { map, bump } = groundTexture(64, village);
  const fade = fadeMap();
  const groundMaterial = new THREE.MeshStandardMaterial({ map, bumpMap: bump, bumpScale: 2.2, roughness: 0.92, alphaMap: fade, transparent: true, depthWrite: false });
  const groundGeometry = new THREE.PlaneGeometry(64, 64);
  const ground = new THREE.Mesh(groundGeometry, groundMaterial);
  ground.rotation.x = -Math.PI / 2;
  ground.position.set(w / 2 + 6, streetLevel, d / 2 + 6);
  ground.receiveShadow = true;
  ground.renderOrder = -1;
  trash.push(map, bump, fade, groundMaterial, groundGeometry);
  // The pavement reaches down to the road so that it never floats above it.
  const top = -0.36;
  const slabGeometry = roundedSlab(-5.1, -1.25, w + 5.1, d + 1.35, 1.1, top - streetLevel);
  const slabMaterial = village ? flagstoneMaterial(cache) : new THREE.MeshStandardMaterial({ color: '#ddd2c8', roughness: 1 });
  const slab = new THREE.Mesh(slabGeometry, slabMaterial);
  slab.position.y = top;
  slab.receiveShadow = true;
  trash.push(slabGeometry);
  if (!village) trash.push(slabMaterial);
  g.add(ground, slab);
  if (!village) {
    const jointMaterial = new THREE.MeshBasicMaterial({ color: '#c9bcb0' });
    trash.push(jointMaterial);
    const joint = new THREE.PlaneGeometry(0.03, 1);
    trash.push(joint);
    for (let x = -5.1 + 1.15; x < w + 5.1 - 0.5; x += 1.15) {
      const m = new THREE.Mesh(joint, jointMaterial);
      m.rotation.x = -Math.PI / 2;
      m.scale.y = 1.3;
      m.position.set(x, top + 0.003, d + 0.75);
      g.add(m);
    }
  }
  const birds: Bird[] = [];
  const perch = (name: string, body: string, breast: string, x: number, z: number, yaw: number) => {
    const model = village ? props.get(name)?.clone() ?? null : null;
    const inner = model ? new THREE.Group().add(model) : builtBird(body, breast, trash);
    const holder = new THREE.Group().add(inner);
    holder.position.set(x, top, z);
    holder.rotation.y = yaw;
    holder.traverse((n) => { if ((n as THREE.Mesh).isMesh) n.castShadow = true; });
    g.add(holder);
    birds.push(new Bird(holder));
  };
  perch('bluetit', '#7d93a8', '#d9dfe4', 7.3, d + 1, 0.6);
  perch('robin', '#8a6a52', '#d9823f', 7.85, d + 0.8, -0.5);
  const van = village ? props.get('van') : undefined;
  if (van) {
    for (const x of [9.5, 21]) {
      const parked = van.clone();
      parked.rotation.y = Math.PI;
      parked.position.set(x, streetLevel, -2.45);
      g.add(parked);
    }
  }
  return { group: g, birds, trash };
}

/** The teal ring the stage lays under the selected person. */
export function spotRing(): THREE.Mesh {
  const { canvas, ctx } = makeCanvas(256, 256);
  const glow = ctx.createRadialGradient(128, 128, 0, 128, 128, 128);
  glow.addColorStop(0, 'rgba(63, 177, 168, 0.35)');
  glow.addColorStop(1, 'rgba(63, 177, 168, 0)');
  ctx.fillStyle = glow;
  ctx.fillRect(0, 0, 256, 256);
  ctx.strokeStyle = 'rgba(63, 177, 168, 0.95)';
  ctx.lineWidth = 8;
  ctx.beginPath();
  ctx.arc(128, 128, 84, 0, Math.PI * 2);
  ctx.stroke();
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  const ring = new THREE.Mesh(new THREE.PlaneGeometry(1.75, 1.75), new THREE.MeshBasicMaterial({ map: texture, transparent: true, depthWrite: false }));
  ring.rotation.x = -Math.PI / 2;
  ring.visible = false;
  ring.renderOrder = 2;
  return ring;
}
