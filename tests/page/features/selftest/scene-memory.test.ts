import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { sceneMemory, sceneMemoryNote } from '../../../../web/features/selftest/scene-memory';

describe('scene memory', () => {
  it('counts a geometry and a texture once however many meshes and scenes share them', () => {
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.BufferAttribute(new Float32Array(300), 3));
    geometry.setIndex(new THREE.BufferAttribute(new Uint16Array(100), 1));
    const map = new THREE.DataTexture(new Uint8Array(64 * 64 * 4), 64, 64);
    map.generateMipmaps = false;
    const material = new THREE.MeshStandardMaterial({ map });
    const one = new THREE.Scene();
    const two = new THREE.Scene();
    one.add(new THREE.Mesh(geometry, material), new THREE.Mesh(geometry, material));
    two.add(new THREE.Mesh(geometry, material));
    const memory = sceneMemory([one, two], [{ width: 100, height: 50 }]);
    expect(memory).toMatchObject({
      geometries: 1, geometryBytes: 300 * 4 + 100 * 2, textures: 1, textureBytes: 64 * 64 * 4, canvases: 1, canvasBytes: 100 * 50 * 4,
    });
    // Not yet uploaded: the page holds no picture beside the driver's copy.
    expect(memory.heldPictureBytes).toBe(0);
  });

  it('adds a third for mipmaps and counts pictures still held after their upload', () => {
    const picture = { width: 256, height: 256 };
    const texture = new THREE.Texture(picture as unknown as HTMLImageElement);
    texture.needsUpdate = true; // as once uploaded: its version moves on
    const scene = new THREE.Scene();
    scene.environment = texture;
    const memory = sceneMemory([scene], []);
    expect(memory.textureBytes).toBe(Math.round(256 * 256 * 4 * 4 / 3));
    expect(memory.heldPictureBytes).toBe(memory.textureBytes);
    expect(sceneMemoryNote(memory)).toBe('scene-memory geometries=0 geometry_mb=0.0 textures=1 texture_mb=0.3 held_picture_mb=0.3 canvases=0 canvas_mb=0.0');
  });
});
