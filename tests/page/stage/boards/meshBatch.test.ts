import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { MeshBatch, mergePlainMeshes, poseMatrix, vertexColourMatte } from '../../../../web/stage/boards/meshBatch';

const boxOf = (geometry: THREE.BufferGeometry) => {
  geometry.computeBoundingBox();
  return geometry.boundingBox!;
};

describe('MeshBatch', () => {
  it('merges shapes into one geometry with one index over all and a colour per vertex', () => {
    const batch = new MeshBatch();
    batch.box(1, 1, 1, '#ff0000').box(1, 1, 1, '#0000ff', { at: [3, 0, 0] });
    const geometry = batch.geometry();
    const position = geometry.getAttribute('position');
    const colour = geometry.getAttribute('color');
    expect(position.count).toBe(48);
    expect(geometry.index!.count).toBe(72);
    // the second box's faces point at its own vertices, not the first box's
    const second = Array.from({ length: 36 }, (_, i) => geometry.index!.getX(36 + i));
    expect(Math.min(...second)).toBe(24);
    expect(Math.max(...second)).toBe(47);
    expect([colour.getX(0), colour.getY(0), colour.getZ(0)]).toEqual([1, 0, 0]);
    expect([colour.getX(47), colour.getY(47), colour.getZ(47)]).toEqual([0, 0, 1]);
    const box = boxOf(geometry);
    expect(box.min.toArray()).toEqual([-0.5, -0.5, -0.5]);
    expect(box.max.toArray()).toEqual([3.5, 0.5, 0.5]);
  });

  it('places shapes under its base matrix', () => {
    const batch = new MeshBatch(poseMatrix({ at: [0, 2, 0], scale: [2, 2, 2] }));
    batch.box(1, 1, 1, '#888888', { at: [1, 0, 0] });
    const box = boxOf(batch.geometry());
    expect(box.min.x).toBeCloseTo(1);
    expect(box.max.x).toBeCloseTo(3);
    expect(box.min.y).toBeCloseTo(1);
    expect(box.max.y).toBeCloseTo(3);
  });

  it('turns normals with the shape and keeps them unit length under uneven scale', () => {
    const batch = new MeshBatch();
    batch.box(1, 1, 1, '#fff', { rot: [0, Math.PI / 2, 0], scale: [4, 1, 1] });
    const geometry = batch.geometry();
    const normal = geometry.getAttribute('normal');
    const position = geometry.getAttribute('position');
    for (let i = 0; i < normal.count; i++) {
      const n = new THREE.Vector3().fromBufferAttribute(normal, i);
      expect(n.length()).toBeCloseTo(1);
    }
    // turned a quarter about y, the box's +x face (its first vertices) faces -z, stretched 4 along it
    const n0 = new THREE.Vector3().fromBufferAttribute(normal, 0);
    expect(n0.z).toBeCloseTo(-1);
    expect(new THREE.Vector3().fromBufferAttribute(position, 0).z).toBeCloseTo(-2);
  });

  it('keeps faces pointing outwards under a mirroring scale', () => {
    const plain = new MeshBatch().box(1, 1, 1, '#fff').geometry();
    const mirrored = new MeshBatch().box(1, 1, 1, '#fff', { scale: [-1, 1, 1] }).geometry();
    const facing = (geometry: THREE.BufferGeometry) => {
      const position = geometry.getAttribute('position');
      const index = geometry.index!;
      const corner = (k: number) => new THREE.Vector3().fromBufferAttribute(position, index.getX(k));
      const a = corner(0);
      const cross = corner(1).sub(a).cross(corner(2).sub(a));
      // the first triangle's winding normal against its own direction from the centre
      return Math.sign(cross.dot(a));
    };
    expect(facing(plain)).toBe(1);
    expect(facing(mirrored)).toBe(1);
  });

  it('an empty batch makes an empty mesh; merging frees the shapes and empties the batch', () => {
    expect(new MeshBatch().geometry().getAttribute('position').count).toBe(0);
    const shape = new THREE.SphereGeometry(0.2, 6, 4);
    let freed = false;
    shape.addEventListener('dispose', () => { freed = true; });
    const batch = new MeshBatch().add(shape, 'red', { at: [0, 1, 0] });
    const mesh = batch.mesh();
    expect(freed).toBe(true);
    expect(batch.size).toBe(0);
    expect((mesh.material as THREE.MeshStandardMaterial).vertexColors).toBe(true);
    expect(mesh.geometry.index!.count).toBe(shape.index!.count);
  });
});

describe('mergePlainMeshes', () => {
  const plain = (colour: string) => new THREE.MeshStandardMaterial({ color: colour });
  const meshAt = (material: THREE.Material, x: number) => {
    const mesh = new THREE.Mesh(new THREE.BoxGeometry(1, 1, 1), material);
    mesh.position.x = x;
    return mesh;
  };
  const meshesOf = (object: THREE.Object3D) => {
    const found: THREE.Mesh[] = [];
    object.traverse((node) => { if ((node as THREE.Mesh).isMesh) found.push(node as THREE.Mesh); });
    return found;
  };

  it('merges plain colours and keeps pictures, glow and see-through apart, each where it was', () => {
    const picture = new THREE.MeshBasicMaterial({ map: new THREE.Texture() });
    const glow = new THREE.MeshStandardMaterial({ color: '#fff', emissive: '#ffcc88', emissiveIntensity: 1 });
    const glass = new THREE.MeshStandardMaterial({ color: '#fff', transparent: true, opacity: 0.4 });
    const inner = new THREE.Group();
    inner.position.y = 2;
    inner.add(meshAt(plain('#00ff00'), 1), meshAt(picture, 5));
    const root = new THREE.Group();
    root.position.set(10, 10, 10);
    root.add(meshAt(plain('#ff0000'), 0), meshAt(glow, 3), meshAt(glass, 4), inner);
    const material = vertexColourMatte();
    const merged = mergePlainMeshes(root, material);
    const meshes = meshesOf(merged);
    expect(meshes).toHaveLength(4);
    expect(meshes[0]!.material).toBe(material);
    const box = new THREE.Box3().setFromBufferAttribute(meshes[0]!.geometry.getAttribute('position') as THREE.BufferAttribute);
    // the two plain boxes, placed relative to the root: one at the origin, one 1 across and 2 up
    expect(box.min.toArray()).toEqual([-0.5, -0.5, -0.5]);
    expect(box.max.toArray()).toEqual([1.5, 2.5, 0.5]);
    const kept = meshes.slice(1).map((m) => [m.material, m.position.x, m.position.y]);
    expect(kept).toEqual([[glow, 3, 0], [glass, 4, 0], [picture, 5, 2]]);
  });

  it('leaves shared geometries alone and takes a merged geometry handed back for a repeat', () => {
    const shared = new THREE.BoxGeometry(1, 1, 1);
    let freed = false;
    shared.addEventListener('dispose', () => { freed = true; });
    const root = new THREE.Group();
    root.add(new THREE.Mesh(shared, plain('#123456')), new THREE.Mesh(shared, plain('#654321')));
    const made: THREE.BufferGeometry[] = [];
    const cache = (make: () => THREE.BufferGeometry) => made[0] ?? (made[0] = make());
    const first = meshesOf(mergePlainMeshes(root, vertexColourMatte(), cache))[0]!;
    const second = meshesOf(mergePlainMeshes(root, vertexColourMatte(), cache))[0]!;
    expect(freed).toBe(false);
    expect(first.geometry).toBe(second.geometry);
    expect(first.geometry.getAttribute('position').count).toBe(48);
  });
});
