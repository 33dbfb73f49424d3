// Cached materials and geometries of the hand-made shapes. The shape caches are emptied (and
// their contents disposed) before every build; painted materials and their textures live for
// the whole page.
import * as THREE from 'three';
import { palette } from './palette';
import { registerDim, registerGlow } from './night';
import { makeCanvas } from './canvas';
import { paintFlags, paintPlanks, paintPlaster, paintTimber, textureSizes, type TextureKind } from './paintTextures';

const matteCache = new Map<string, THREE.MeshStandardMaterial>();
const signCache = new Map<string, THREE.MeshBasicMaterial>();
const geometryCache = new Map<string, THREE.BufferGeometry>();

/** One geometry per primitive and size; callers never dispose it. */
export function sharedGeometry<G extends THREE.BufferGeometry>(key: string, make: () => G): G {
  let geometry = geometryCache.get(key);
  if (!geometry) {
    geometry = make();
    geometryCache.set(key, geometry);
  }
  return geometry as G;
}

export function matte(colour: THREE.ColorRepresentation, opacity = 1): THREE.MeshStandardMaterial {
  const key = `${new THREE.Color(colour).getHexString()}/${opacity}`;
  let material = matteCache.get(key);
  if (!material) {
    material = new THREE.MeshStandardMaterial({ color: colour, roughness: 1, metalness: 0 });
    if (opacity < 1) {
      material.transparent = true;
      material.opacity = opacity;
      material.depthWrite = false;
    }
    matteCache.set(key, material);
  }
  return material;
}

/** Unlit sign materials by text, colours and size. */
export function cachedSignMaterial(key: string, make: () => THREE.MeshBasicMaterial): THREE.MeshBasicMaterial {
  let material = signCache.get(key);
  if (!material) {
    material = make();
    signCache.set(key, material);
  }
  return material;
}

/** Disposes and forgets the cached matte and sign materials and the shared geometries. */
export function emptyShapeCaches(): void {
  for (const material of matteCache.values()) material.dispose();
  for (const material of signCache.values()) {
    material.map?.dispose();
    material.dispose();
  }
  for (const geometry of geometryCache.values()) geometry.dispose();
  matteCache.clear();
  signCache.clear();
  geometryCache.clear();
}

let brass: THREE.MeshStandardMaterial | null = null;

export function brassMaterial(): THREE.MeshStandardMaterial {
  if (!brass) {
    brass = new THREE.MeshStandardMaterial({ color: palette.brass, roughness: 0.34, metalness: 0.55, emissive: '#7a5412' });
    registerGlow(brass, 0.45);
  }
  return brass;
}

// ---- painted textures (village look) ----

export const defaultPlanks: readonly [number, number, number] = [170, 27, 50];

const textures = new Map<string, THREE.CanvasTexture>();

function canvasTexture(key: string, size: number, paint: (ctx: ReturnType<typeof makeCanvas>['ctx']) => void): THREE.CanvasTexture {
  let texture = textures.get(key);
  if (!texture) {
    const { canvas, ctx } = makeCanvas(size, size);
    paint(ctx);
    texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    texture.wrapS = THREE.RepeatWrapping;
    texture.wrapT = THREE.RepeatWrapping;
    texture.anisotropy = 8;
    textures.set(key, texture);
  }
  return texture;
}

export function paintedTexture(kind: TextureKind, hsl: readonly [number, number, number] = defaultPlanks): THREE.CanvasTexture {
  const size = textureSizes[kind];
  switch (kind) {
    case 'timber':
      return canvasTexture('timber', size, paintTimber);
    case 'plaster':
      return canvasTexture('plaster', size, paintPlaster);
    case 'flags':
      return canvasTexture('flags', size, paintFlags);
    case 'planks':
      return canvasTexture(`planks/${hsl.join(',')}`, size, (ctx) => paintPlanks(ctx, hsl[0], hsl[1], hsl[2]));
  }
}

/** How many painted textures exist; a repeated room tint must not paint another. */
export function paintedTextureCount(): number {
  return textures.size;
}

export type PaintedKind = 'timber' | 'timberDark' | 'timberPale' | 'plaster' | 'planks' | 'stone' | 'stoneDark';

const paintedColours: Partial<Record<PaintedKind, string>> = { timberDark: '#c9a487', timberPale: '#fff1d6', stoneDark: '#cdc4b8' };
const painted = new Map<PaintedKind, THREE.MeshStandardMaterial>();

function textureOf(kind: PaintedKind): TextureKind {
  if (kind === 'planks') return 'planks';
  if (kind === 'plaster') return 'plaster';
  if (kind === 'stone' || kind === 'stoneDark') return 'flags';
  return 'timber';
}

export function paintedMaterial(kind: PaintedKind | 'flagsFlat'): THREE.MeshStandardMaterial {
  if (kind === 'flagsFlat') return flagstoneMaterial();
  let material = painted.get(kind);
  if (!material) {
    const texture = paintedTexture(textureOf(kind));
    const colour = paintedColours[kind] ?? '#ffffff';
    material = new THREE.MeshStandardMaterial({
      color: colour,
      map: texture,
      emissive: colour,
      emissiveMap: texture,
      roughness: kind === 'plaster' ? 0.96 : 0.82,
      metalness: 0,
    });
    registerGlow(material, kind === 'timberPale' ? 0.3 : 0.2);
    painted.set(kind, material);
  }
  return material;
}

let flagstone: THREE.MeshStandardMaterial | null = null;

export function flagstoneMaterial(): THREE.MeshStandardMaterial {
  if (!flagstone) {
    const texture = paintedTexture('flags').clone();
    texture.repeat.set(1 / 3, 1 / 3);
    texture.needsUpdate = true;
    flagstone = new THREE.MeshStandardMaterial({
      color: '#ffffff', map: texture, roughness: 0.9, metalness: 0, emissive: '#ffffff', emissiveMap: texture,
    });
    registerGlow(flagstone, 0.16);
    registerDim(flagstone);
  }
  return flagstone;
}

let lastTint: string | null = null;

/** Recolours the plaster and repaints the planks in the room's colours (village look). */
export function tintRoom(plaster: THREE.ColorRepresentation, planks: readonly [number, number, number]): void {
  const key = `${new THREE.Color(plaster).getHexString()}/${planks.join(',')}`;
  if (key === lastTint) return;
  lastTint = key;
  const wall = paintedMaterial('plaster');
  wall.color.set(plaster);
  wall.emissive.set(plaster);
  const floor = paintedMaterial('planks');
  const texture = paintedTexture('planks', planks);
  floor.map = texture;
  floor.emissiveMap = texture;
  floor.needsUpdate = true;
}
