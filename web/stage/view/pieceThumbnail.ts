// A 192 × 192 picture of one Shop piece or building work, for the Shop drawer: the piece in a
// small scene of its own, framed by its box, read back and gamma-corrected into a PNG address.
import * as THREE from 'three';

export const thumbnailSide = 192;

/** The orthographic frame of a piece: its half-size and where the camera stands. */
export function thumbnailFrame(box: THREE.Box3, onWall: boolean): { half: number; from: THREE.Vector3; at: THREE.Vector3 } {
  const c = box.getCenter(new THREE.Vector3());
  const s = box.getSize(new THREE.Vector3());
  if (onWall) return { half: Math.max(s.x, s.y, 0.4) * 0.58, from: c.clone().add(new THREE.Vector3(1.6, 0.8, 8)), at: c };
  const half = Math.max(0.82 * s.x, 0.62 * s.y, 0.82 * s.z, 0.3);
  return { half, from: c.clone().add(new THREE.Vector3(6, s.y < 0.1 ? 9 : 5, 6)), at: c };
}

/** 255 × (v / 255)^(1 / 2.2): the linear target's channels as the eye expects them. */
export function gammaByte(v: number): number {
  return Math.round(255 * Math.pow(v / 255, 1 / 2.2));
}

export function renderThumbnail(renderer: THREE.WebGLRenderer, environment: THREE.Texture | null, object: THREE.Object3D, onWall: boolean): string {
  const scene = new THREE.Scene();
  scene.environment = environment;
  scene.environmentIntensity = 0.5;
  scene.add(new THREE.HemisphereLight('#ffffff', '#f0d8c0', 1.6));
  const sun = new THREE.DirectionalLight('#fff2dc', 2.2);
  sun.position.set(4, 7, 6);
  scene.add(sun, object);
  object.updateMatrixWorld(true);
  const box = new THREE.Box3().setFromObject(object);
  if (box.isEmpty()) return '';
  const { half, from, at } = thumbnailFrame(box, onWall);
  const camera = new THREE.OrthographicCamera(-half, half, half, -half, 0.1, 100);
  camera.position.copy(from);
  camera.lookAt(at);
  const target = new THREE.WebGLRenderTarget(thumbnailSide, thumbnailSide);
  const tone = renderer.toneMapping;
  const before = renderer.getRenderTarget();
  const clear = renderer.getClearColor(new THREE.Color());
  const alpha = renderer.getClearAlpha();
  try {
    renderer.toneMapping = THREE.NoToneMapping;
    renderer.setRenderTarget(target);
    renderer.setClearColor(0x000000, 0);
    renderer.clear();
    renderer.render(scene, camera);
    const pixels = new Uint8Array(thumbnailSide * thumbnailSide * 4);
    renderer.readRenderTargetPixels(target, 0, 0, thumbnailSide, thumbnailSide, pixels);
    const canvas = document.createElement('canvas');
    canvas.width = thumbnailSide;
    canvas.height = thumbnailSide;
    const drawing = canvas.getContext('2d');
    if (!drawing) return '';
    const image = drawing.createImageData(thumbnailSide, thumbnailSide);
    const row = thumbnailSide * 4;
    for (let y = 0; y < thumbnailSide; y++) {
      const from = (thumbnailSide - 1 - y) * row;
      for (let x = 0; x < row; x += 4) {
        const to = y * row + x;
        image.data[to] = gammaByte(pixels[from + x]!);
        image.data[to + 1] = gammaByte(pixels[from + x + 1]!);
        image.data[to + 2] = gammaByte(pixels[from + x + 2]!);
        image.data[to + 3] = pixels[from + x + 3]!;
      }
    }
    drawing.putImageData(image, 0, 0);
    return canvas.toDataURL('image/png');
  } catch {
    return '';
  } finally {
    renderer.setRenderTarget(before);
    renderer.setClearColor(clear, alpha);
    renderer.toneMapping = tone;
    target.dispose();
    scene.remove(object);
  }
}
