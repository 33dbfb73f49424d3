// Lights, tone mapping, lamp glows and contact shadows of the stage.
import * as THREE from 'three';
import { RoomEnvironment } from 'three/examples/jsm/environments/RoomEnvironment.js';
import { makeCanvas, roundedRect } from './canvas';
import { sharedGeometry } from './materials';

const plane = (w: number, d: number) => sharedGeometry(`plane/${w}/${d}`, () => new THREE.PlaneGeometry(w, d));

export function setToneMapping(renderer: THREE.WebGLRenderer): void {
  renderer.toneMapping = THREE.NeutralToneMapping;
  renderer.toneMappingExposure = 0.98;
}

export function roomEnvironment(renderer: THREE.WebGLRenderer): THREE.Texture {
  const generator = new THREE.PMREMGenerator(renderer);
  const environment = new RoomEnvironment();
  const target = generator.fromScene(environment, 0.04);
  environment.dispose();
  generator.dispose();
  return target.texture;
}

/** Sky, sun and the sun's target, for a shop floor of that size. */
export function makeLights(width: number, depth: number): [THREE.HemisphereLight, THREE.DirectionalLight, THREE.Object3D] {
  const sky = new THREE.HemisphereLight('#dfe8ff', '#f0c49e', 0.55);
  const sun = new THREE.DirectionalLight('#ffd9a8', 2.25);
  sun.position.set(width / 2 + 15, 17, depth / 2 + 1.5);
  const target = new THREE.Object3D();
  target.position.set(width / 2, 0, depth / 2);
  sun.target = target;
  sun.castShadow = true;
  sun.shadow.mapSize.set(2048, 2048);
  sun.shadow.radius = 6;
  sun.shadow.bias = -0.0004;
  sun.shadow.normalBias = 0.03;
  Object.assign(sun.shadow.camera, { left: -15, right: 15, top: 13, bottom: -13, near: 1, far: 60 });
  sun.shadow.camera.updateProjectionMatrix();
  return [sky, sun, target];
}

// ---- lamp glows ----

function gradientTexture(stops: Array<[number, string]>): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(128, 128);
  const g = ctx.createRadialGradient(64, 64, 0, 64, 64, 64);
  for (const [at, colour] of stops) g.addColorStop(at, colour);
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, 128, 128);
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
}

let lampMaterial: THREE.SpriteMaterial | null = null;
let discMaterial: THREE.MeshBasicMaterial | null = null;
let nightLampMaterial: THREE.SpriteMaterial | null = null;
let nightDiscMaterial: THREE.MeshBasicMaterial | null = null;
let bulbMaterial: THREE.MeshStandardMaterial | null = null;
let lampAmount = 0;

function sharedLampMaterial(): THREE.SpriteMaterial {
  lampMaterial ??= new THREE.SpriteMaterial({
    map: gradientTexture([
      [0, 'rgba(255, 240, 200, 0.95)'], [0.18, 'rgba(255, 222, 150, 0.55)'],
      [0.5, 'rgba(255, 196, 110, 0.14)'], [1, 'rgba(255, 190, 100, 0)'],
    ]),
    blending: THREE.AdditiveBlending, depthWrite: false, toneMapped: false,
  });
  return lampMaterial;
}

function sharedDiscMaterial(): THREE.MeshBasicMaterial {
  discMaterial ??= new THREE.MeshBasicMaterial({
    map: gradientTexture([[0, 'rgba(255, 214, 140, 0.34)'], [0.45, 'rgba(255, 206, 130, 0.14)'], [1, 'rgba(255, 200, 120, 0)']]),
    blending: THREE.AdditiveBlending, transparent: true, depthWrite: false, toneMapped: false,
  });
  return discMaterial;
}

/** The wall lamps' bulbs glow with the lamp amount. */
export function registerBulbMaterial(material: THREE.MeshStandardMaterial): void {
  bulbMaterial = material;
  applyLampGlow();
}

function applyLampGlow(): void {
  const t = Math.min(1, lampAmount);
  lampMaterial?.color.setScalar(1 + 0.55 * lampAmount);
  discMaterial?.color.setScalar(1 + 1.7 * lampAmount);
  if (bulbMaterial) bulbMaterial.emissiveIntensity = 0.9 + 0.9 * lampAmount;
  if (nightLampMaterial) {
    nightLampMaterial.color.setScalar(1.55 * t);
    nightLampMaterial.visible = t > 0.01;
  }
  if (nightDiscMaterial) {
    nightDiscMaterial.color.setScalar(2.7 * t);
    nightDiscMaterial.visible = t > 0.01;
  }
}

export function setLampGlow(amount: number): void {
  lampAmount = amount;
  applyLampGlow();
}

export function lampGlow(size: number): THREE.Sprite {
  const sprite = new THREE.Sprite(sharedLampMaterial());
  sprite.scale.set(size, size, 1);
  sprite.renderOrder = 3;
  return sprite;
}

export function glowDisc(size: number): THREE.Mesh {
  const mesh = new THREE.Mesh(plane(size, size), sharedDiscMaterial());
  mesh.renderOrder = 2;
  return mesh;
}

export function nightLampGlow(size: number): THREE.Sprite {
  if (!nightLampMaterial) {
    nightLampMaterial = sharedLampMaterial().clone();
    applyLampGlow();
  }
  const sprite = new THREE.Sprite(nightLampMaterial);
  sprite.scale.set(size, size, 1);
  sprite.renderOrder = 3;
  return sprite;
}

export function nightGlowDisc(size: number): THREE.Mesh {
  if (!nightDiscMaterial) {
    nightDiscMaterial = sharedDiscMaterial().clone();
    applyLampGlow();
  }
  const mesh = new THREE.Mesh(plane(size, size), nightDiscMaterial);
  mesh.renderOrder = 2;
  return mesh;
}

let shadowMaterial: THREE.MeshBasicMaterial | null = null;

/** A soft dark patch under a piece, lying on the floor. */
export function contactShadow(w: number, d: number): THREE.Mesh {
  if (!shadowMaterial) {
    const { canvas, ctx } = makeCanvas(128, 128);
    ctx.fillStyle = 'rgba(74, 44, 28, 0.05)';
    for (let k = 0; k < 22; k++) {
      const inset = 6 + 1.6 * k;
      roundedRect(ctx, inset, inset, 128 - 2 * inset, 128 - 2 * inset, 22 - 0.4 * k);
      ctx.fill();
    }
    const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    shadowMaterial = new THREE.MeshBasicMaterial({ map: texture, transparent: true, depthWrite: false });
  }
  const mesh = new THREE.Mesh(plane(w, d), shadowMaterial);
  mesh.rotation.x = -Math.PI / 2;
  mesh.renderOrder = 1;
  return mesh;
}
