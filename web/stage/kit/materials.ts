// Cached materials and geometries of the hand-made shapes, kept in the stage's cache. The
// shape caches are emptied (and their contents disposed) before every build; painted
// materials and their textures live as long as the stage.
import * as THREE from 'three';
import { palette } from './palette';
import { makeCanvas } from './canvas';
import { paintFlags, paintPlanks, paintPlaster, paintTimber, textureSizes, type TextureKind } from './paintTextures';
import type { StageCache } from './stageCache';

/** One geometry per primitive and size; callers never dispose it. */
export function sharedGeometry<G extends THREE.BufferGeometry>(cache: StageCache, key: string, make: () => G): G {
  let geometry = cache.geometries.get(key);
  if (!geometry) {
    geometry = make();
    cache.geometries.set(key, geometry);
  }
  return geometry as G;
}

export function matte(cache: StageCache, colour: THREE.ColorRepresentation, opacity = 1): THREE.MeshStandardMaterial {
  const key = `${new THREE.Color(colour).getHexString()}/${opacity}`;
  let material = cache.matte.get(key);
  if (!material) {
    material = new THREE.MeshStandardMaterial({ color: colour, roughness: 1, metalness: 0 });
    if (opacity < 1) {
      material.transparent = true;
      material.opacity = opacity;
      material.depthWrite = false;
    }
    cache.matte.set(key, material);
  }
  return material;
}

/** Unlit sign materials by text, colours and size. */
export function cachedSignMaterial(cache: StageCache, key: string, make: () => THREE.MeshBasicMaterial): THREE.MeshBasicMaterial {
  let material = cache.signs.get(key);
  if (!material) {
    material = make();
    cache.signs.set(key, material);
  }
  return material;
}

export function brassMaterial(cache: StageCache): THREE.MeshStandardMaterial {
  return cache.keep('brass', () => {
    const brass = new THREE.MeshStandardMaterial({ color: palette.brass, roughness: 0.34, metalness: 0.55, emissive: '#7a5412' });
    cache.night.registerGlow(brass, 0.45);
    return brass;
  });
}

// ---- painted textures (village look) ----

export const defaultPlanks: readonly [number, number, number] = [170, 27, 50];

const texturePrefix = 'painted-texture/';

function canvasTexture(cache: StageCache, key: string, size: number, paint: (ctx: ReturnType<typeof makeCanvas>['ctx']) => void): THREE.CanvasTexture {
  return cache.keep(`${texturePrefix}${key}`, () => {
    const { canvas, ctx } = makeCanvas(size, size);
    paint(ctx);
    const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    texture.wrapS = THREE.RepeatWrapping;
    texture.wrapT = THREE.RepeatWrapping;
    texture.anisotropy = 8;
    return texture;
  });
}

export function paintedTexture(cache: StageCache, kind: TextureKind, hsl: readonly [number, number, number] = defaultPlanks): THREE.CanvasTexture {
  const size = textureSizes[kind];
  switch (kind) {
    case 'timber':
      return canvasTexture(cache, 'timber', size, paintTimber);
    case 'plaster':
      return canvasTexture(cache, 'plaster', size, paintPlaster);
    case 'flags':
      return canvasTexture(cache, 'flags', size, paintFlags);
    case 'planks':
      return canvasTexture(cache, `planks/${hsl.join(',')}`, size, (ctx) => paintPlanks(ctx, hsl[0], hsl[1], hsl[2]));
  }
}

/** How many painted textures exist; a repeated room tint must not paint another. */
export function paintedTextureCount(cache: StageCache): number {
  return cache.count(texturePrefix);
}

export type PaintedKind = 'timber' | 'timberDark' | 'timberPale' | 'plaster' | 'planks' | 'stone' | 'stoneDark';

const paintedColours: Partial<Record<PaintedKind, string>> = { timberDark: '#c9a487', timberPale: '#fff1d6', stoneDark: '#cdc4b8' };

function textureOf(kind: PaintedKind): TextureKind {
  if (kind === 'planks') return 'planks';
  if (kind === 'plaster') return 'plaster';
  if (kind === 'stone' || kind === 'stoneDark') return 'flags';
  return 'timber';
}

export function paintedMaterial(cache: StageCache, kind: PaintedKind | 'flagsFlat'): THREE.MeshStandardMaterial {
  if (kind === 'flagsFlat') return flagstoneMaterial(cache);
  return cache.keep(`painted/${kind}`, () => {
    const texture = paintedTexture(cache, textureOf(kind));
    const colour = paintedColours[kind] ?? '#ffffff';
    const material = new THREE.MeshStandardMaterial({
      color: colour,
      map: texture,
      emissive: colour,
      emissiveMap: texture,
      roughness: kind === 'plaster' ? 0.96 : 0.82,
      metalness: 0,
    });
    cache.night.registerGlow(material, kind === 'timberPale' ? 0.3 : 0.2);
    return material;
  });
}

export function flagstoneMaterial(cache: StageCache): THREE.MeshStandardMaterial {
  return cache.keep('flagstone', () => {
    const texture = paintedTexture(cache, 'flags').clone();
    texture.repeat.set(1 / 3, 1 / 3);
    texture.needsUpdate = true;
    const flagstone = new THREE.MeshStandardMaterial({
      color: '#ffffff', map: texture, roughness: 0.9, metalness: 0, emissive: '#ffffff', emissiveMap: texture,
    });
    cache.night.registerGlow(flagstone, 0.16);
    cache.night.registerDim(flagstone);
    return flagstone;
  });
}

/** Recolours the plaster and repaints the planks in the room's colours (village look). */
export function tintRoom(cache: StageCache, plaster: THREE.ColorRepresentation, planks: readonly [number, number, number]): void {
  const key = `${new THREE.Color(plaster).getHexString()}/${planks.join(',')}`;
  if (key === cache.roomTint) return;
  cache.roomTint = key;
  const wall = paintedMaterial(cache, 'plaster');
  wall.color.set(plaster);
  wall.emissive.set(plaster);
  const floor = paintedMaterial(cache, 'planks');
  const texture = paintedTexture(cache, 'planks', planks);
  floor.map = texture;
  floor.emissiveMap = texture;
  floor.needsUpdate = true;
}
