// What the drawn scenes hold in memory, counted from the objects themselves: the vertex data of
// every geometry, the pixels of every texture (with their mipmaps) and of the page's canvases.
// In software rendering the graphics driver keeps its own copy of what is uploaded in the same
// process, so what stays in the page besides counts twice. The footprint benchmark notes it.
import type * as THREE from 'three';

export interface SceneMemory {
  geometries: number;
  geometryBytes: number;
  textures: number;
  textureBytes: number;
  /** Pixels of textures whose picture is still held by the page after it was uploaded. */
  heldPictureBytes: number;
  canvases: number;
  canvasBytes: number;
}

interface Picture {
  width?: number;
  height?: number;
  data?: ArrayBufferView | null;
}

function pictureBytes(image: Picture | null | undefined): number {
  if (!image) return 0;
  if (image.data && typeof image.data.byteLength === 'number') return image.data.byteLength;
  return (image.width ?? 0) * (image.height ?? 0) * 4;
}

function textureBytes(texture: THREE.Texture): number {
  const images = (Array.isArray(texture.image) ? texture.image : [texture.image]) as Picture[];
  const bytes = images.reduce((sum, image) => sum + pictureBytes(image), 0);
  return texture.generateMipmaps ? Math.round(bytes * 4 / 3) : bytes;
}

/** Counts each geometry and texture once, however many meshes and scenes share it. */
export function sceneMemory(scenes: Iterable<THREE.Object3D>, canvases: Iterable<{ width: number; height: number }>): SceneMemory {
  const arrays = new Set<ArrayBufferLike>();
  const geometries = new Set<THREE.BufferGeometry>();
  const textures = new Set<THREE.Texture>();
  let geometryBytes = 0;
  const addTexture = (value: unknown) => {
    if (value && typeof value === 'object' && (value as THREE.Texture).isTexture) textures.add(value as THREE.Texture);
  };
  for (const scene of scenes) {
    const asScene = scene as THREE.Scene;
    addTexture(asScene.environment);
    addTexture(asScene.background);
    scene.traverse((object) => {
      const mesh = object as THREE.Mesh & { skeleton?: THREE.Skeleton; shadow?: { map?: THREE.WebGLRenderTarget | null } };
      if (mesh.geometry && !geometries.has(mesh.geometry)) {
        geometries.add(mesh.geometry);
        const attributes = [...Object.values(mesh.geometry.attributes), ...(mesh.geometry.index ? [mesh.geometry.index] : [])];
        for (const attribute of attributes) {
          const array = (attribute as THREE.BufferAttribute).array as ArrayLike<number> & { buffer?: ArrayBufferLike; byteLength?: number };
          if (!array?.buffer || arrays.has(array.buffer)) continue;
          arrays.add(array.buffer);
          geometryBytes += array.byteLength ?? 0;
        }
      }
      addTexture(mesh.skeleton?.boneTexture);
      addTexture(mesh.shadow?.map?.texture);
      const materials = Array.isArray(mesh.material) ? mesh.material : mesh.material ? [mesh.material] : [];
      for (const material of materials) for (const value of Object.values(material)) addTexture(value);
    });
  }
  let texBytes = 0;
  let held = 0;
  for (const texture of textures) {
    const bytes = textureBytes(texture);
    texBytes += bytes;
    if (texture.version > 0 && texture.image) held += bytes;
  }
  let canvasCount = 0;
  let canvasBytes = 0;
  for (const canvas of canvases) {
    canvasCount += 1;
    canvasBytes += canvas.width * canvas.height * 4;
  }
  return {
    geometries: geometries.size, geometryBytes, textures: textures.size, textureBytes: texBytes, heldPictureBytes: held,
    canvases: canvasCount, canvasBytes,
  };
}

const mb = (bytes: number) => (bytes / 1048576).toFixed(1);

export function sceneMemoryNote(memory: SceneMemory): string {
  return `scene-memory geometries=${memory.geometries} geometry_mb=${mb(memory.geometryBytes)} textures=${memory.textures}` +
    ` texture_mb=${mb(memory.textureBytes)} held_picture_mb=${mb(memory.heldPictureBytes)}` +
    ` canvases=${memory.canvases} canvas_mb=${mb(memory.canvasBytes)}`;
}
