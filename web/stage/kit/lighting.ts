// Lights, tone mapping, lamp glows and contact shadows of the stage.
import * as THREE from 'three';
import { RoomEnvironment } from 'three/examples/jsm/environments/RoomEnvironment.js';
import { makeCanvas, roundedRect } from './canvas';
import { sharedGeometry } from './materials';
import type { StageCache } from './stageCache';

const plane = (cache: StageCache, w: number, d: number) => sharedGeometry(cache, `plane/${w}/${d}`, () => new THREE.PlaneGeometry(w, d));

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

// ---- lamp glows: the materials are the stage night's, so they follow its lamp amount ----

export function lampGlow(cache: StageCache, size: number): THREE.Sprite {
  const sprite = new THREE.Sprite(cache.night.lamps.lampMaterial());
  sprite.scale.set(size, size, 1);
  sprite.renderOrder = 3;
  return sprite;
}

export function glowDisc(cache: StageCache, size: number): THREE.Mesh {
  const mesh = new THREE.Mesh(plane(cache, size, size), cache.night.lamps.discMaterial());
  mesh.renderOrder = 2;
  return mesh;
}

export function nightLampGlow(cache: StageCache, size: number): THREE.Sprite {
  const sprite = new THREE.Sprite(cache.night.lamps.nightLampMaterial());
  sprite.scale.set(size, size, 1);
  sprite.renderOrder = 3;
  return sprite;
}

export function nightGlowDisc(cache: StageCache, size: number): THREE.Mesh {
  const mesh = new THREE.Mesh(plane(cache, size, size), cache.night.lamps.nightDiscMaterial());
  mesh.renderOrder = 2;
  return mesh;
}

/** A soft dark patch under a piece, lying on the floor. */
export function contactShadow(cache: StageCache, w: number, d: number): THREE.Mesh {
  const material = cache.keep('contact-shadow', () => {
    const { canvas, ctx } = makeCanvas(128, 128);
    ctx.fillStyle = 'rgba(74, 44, 28, 0.05)';
    for (let k = 0; k < 22; k++) {
      const inset = 6 + 1.6 * k;
      roundedRect(ctx, inset, inset, 128 - 2 * inset, 128 - 2 * inset, 22 - 0.4 * k);
      ctx.fill();
    }
    const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    return new THREE.MeshBasicMaterial({ map: texture, transparent: true, depthWrite: false });
  });
  const mesh = new THREE.Mesh(plane(cache, w, d), material);
  mesh.rotation.x = -Math.PI / 2;
  mesh.renderOrder = 1;
  return mesh;
}
