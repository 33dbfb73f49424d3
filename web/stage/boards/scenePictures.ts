// The page's one cache of product pictures for the shop: each is loaded anonymously, drawn on
// white at most 256 px on its longer side, and becomes a matt material.
import * as THREE from 'three';
import { makeCanvas } from '../kit/canvas';
import { PictureCache, type PictureEntry, type PictureLoader } from './pictureCache';
import { scenePictureUrl, scenePictureWidth } from './scenePictureUrl';

function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.crossOrigin = 'anonymous';
    img.referrerPolicy = 'no-referrer';
    img.decoding = 'async';
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('picture did not load'));
    img.src = url;
  });
}

export const pictureLoader: PictureLoader<THREE.Material> = {
  async load(address) {
    const img = await loadImage(scenePictureUrl(address));
    const w = img.naturalWidth;
    const h = img.naturalHeight;
    if (!w || !h) throw new Error('empty picture');
    const k = Math.min(1, scenePictureWidth / Math.max(w, h));
    const cw = Math.max(1, Math.round(w * k));
    const ch = Math.max(1, Math.round(h * k));
    const { canvas, ctx } = makeCanvas(cw, ch);
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, cw, ch);
    ctx.drawImage(img, 0, 0, cw, ch);
    const tex = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    tex.colorSpace = THREE.SRGBColorSpace;
    const mat = new THREE.MeshStandardMaterial({ map: tex, roughness: 1, metalness: 0, polygonOffset: true, polygonOffsetFactor: -1, polygonOffsetUnits: -1 });
    return { mat, aspect: w / h };
  },
  free(mat) {
    (mat as THREE.MeshStandardMaterial).map?.dispose();
    mat.dispose();
  },
};

let cache = new PictureCache<THREE.Material>(pictureLoader);

/** Swaps the page's picture cache (tests use a fake loader). */
export function usePictureCache(next: PictureCache<THREE.Material>): void {
  cache = next;
}

export function pictureCache(): PictureCache<THREE.Material> {
  return cache;
}

export function takePicture(address: string): PictureEntry<THREE.Material> {
  return cache.take(address);
}

export function dropPicture(entry: PictureEntry<THREE.Material>): void {
  cache.drop(entry);
}
