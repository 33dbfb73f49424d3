// Many small coloured shapes drawn as one mesh: each shape's vertices are moved into place and
// carry its colour, so a thing of forty leaves costs one draw call instead of forty.
import * as THREE from 'three';
import { RoundedBoxGeometry } from 'three/examples/jsm/geometries/RoundedBoxGeometry.js';

type Colour = THREE.ColorRepresentation;

/** Where a shape sits: position, optional turn (x, y, z radians) and scale. */
export interface Pose {
  at?: readonly [number, number, number];
  rot?: readonly [number, number, number];
  scale?: readonly [number, number, number];
}

interface Part {
  geometry: THREE.BufferGeometry;
  colour: THREE.Color;
  matrix: THREE.Matrix4;
}

export function poseMatrix(pose: Pose = {}): THREE.Matrix4 {
  const [x, y, z] = pose.at ?? [0, 0, 0];
  const [rx, ry, rz] = pose.rot ?? [0, 0, 0];
  const [sx, sy, sz] = pose.scale ?? [1, 1, 1];
  return new THREE.Matrix4().compose(
    new THREE.Vector3(x, y, z),
    new THREE.Quaternion().setFromEuler(new THREE.Euler(rx, ry, rz)),
    new THREE.Vector3(sx, sy, sz),
  );
}

export class MeshBatch {
  /** Every shape added is placed under this matrix too (a group's transform). */
  base = new THREE.Matrix4();
  private readonly parts: Part[] = [];

  constructor(base?: THREE.Matrix4) {
    if (base) this.base.copy(base);
  }

  get size(): number {
    return this.parts.length;
  }

  /** Adds a geometry in one colour; the batch takes it and frees it once merged. */
  add(geometry: THREE.BufferGeometry, colour: Colour, pose: Pose | THREE.Matrix4 = {}): this {
    const local = pose instanceof THREE.Matrix4 ? pose : poseMatrix(pose);
    this.parts.push({ geometry, colour: new THREE.Color(colour), matrix: this.base.clone().multiply(local) });
    return this;
  }

  box(w: number, h: number, d: number, colour: Colour, pose: Pose = {}): this {
    return this.add(new THREE.BoxGeometry(w, h, d), colour, pose);
  }

  /** A box with rounded edges (radius kept below half of the smallest side). */
  round(w: number, h: number, d: number, radius: number, colour: Colour, pose: Pose = {}): this {
    const r = Math.min(radius, w / 2 - 0.001, h / 2 - 0.001, d / 2 - 0.001);
    return this.add(r > 0.004 ? new RoundedBoxGeometry(w, h, d, 2, r) : new THREE.BoxGeometry(w, h, d), colour, pose);
  }

  /** A cylinder (or cone) standing on the y axis, centred at its pose. */
  cyl(top: number, bottom: number, h: number, colour: Colour, pose: Pose = {}, segments = 14): this {
    return this.add(new THREE.CylinderGeometry(top, bottom, h, segments), colour, pose);
  }

  ball(radius: number, colour: Colour, pose: Pose = {}, segments = 12): this {
    return this.add(new THREE.SphereGeometry(radius, segments, Math.max(4, Math.round(segments * 0.7))), colour, pose);
  }

  /**
   * The merged geometry: positions and normals moved into place, a colour per vertex, one
   * index over all. Texture coordinates are dropped; the shapes are plain colours.
   */
  geometry(): THREE.BufferGeometry {
    let vertices = 0;
    let indices = 0;
    for (const part of this.parts) {
      const count = part.geometry.getAttribute('position').count;
      vertices += count;
      indices += part.geometry.index ? part.geometry.index.count : count;
    }
    const positions = new Float32Array(vertices * 3);
    const normals = new Float32Array(vertices * 3);
    const colours = new Float32Array(vertices * 3);
    const index = vertices > 65535 ? new Uint32Array(indices) : new Uint16Array(indices);
    const p = new THREE.Vector3();
    const n = new THREE.Vector3();
    const normalMatrix = new THREE.Matrix3();
    let v = 0;
    let k = 0;
    for (const part of this.parts) {
      const position = part.geometry.getAttribute('position');
      const normal = part.geometry.getAttribute('normal');
      normalMatrix.getNormalMatrix(part.matrix);
      for (let i = 0; i < position.count; i++) {
        const at = (v + i) * 3;
        p.fromBufferAttribute(position, i).applyMatrix4(part.matrix);
        positions[at] = p.x;
        positions[at + 1] = p.y;
        positions[at + 2] = p.z;
        if (normal) {
          n.fromBufferAttribute(normal, i).applyMatrix3(normalMatrix).normalize();
          normals[at] = n.x;
          normals[at + 1] = n.y;
          normals[at + 2] = n.z;
        }
        colours[at] = part.colour.r;
        colours[at + 1] = part.colour.g;
        colours[at + 2] = part.colour.b;
      }
      // A mirroring matrix turns the faces inside out; swapping two corners of each triangle turns them back.
      const mirrored = part.matrix.determinant() < 0;
      const own = part.geometry.index;
      const count = own ? own.count : position.count;
      for (let i = 0; i < count; i++) {
        const corner = mirrored && i % 3 !== 0 ? i + (i % 3 === 1 ? 1 : -1) : i;
        index[k++] = (own ? own.getX(corner) : corner) + v;
      }
      v += position.count;
      part.geometry.dispose();
    }
    this.parts.length = 0;
    const merged = new THREE.BufferGeometry();
    merged.setAttribute('position', new THREE.BufferAttribute(positions, 3));
    merged.setAttribute('normal', new THREE.BufferAttribute(normals, 3));
    merged.setAttribute('color', new THREE.BufferAttribute(colours, 3));
    merged.setIndex(new THREE.BufferAttribute(index, 1));
    merged.computeBoundingBox();
    merged.computeBoundingSphere();
    return merged;
  }

  /** One mesh of every shape added, in a vertex-coloured material (a matt one unless given). */
  mesh(material: THREE.Material = vertexColourMatte()): THREE.Mesh {
    const mesh = new THREE.Mesh(this.geometry(), material);
    mesh.castShadow = true;
    mesh.receiveShadow = true;
    return mesh;
  }
}

/** A matt material that takes its colour from the vertices. */
export function vertexColourMatte(roughness = 0.85): THREE.MeshStandardMaterial {
  return new THREE.MeshStandardMaterial({ vertexColors: true, roughness, metalness: 0 });
}

/** A mesh in one plain opaque colour, without a picture: one that can join a batch. */
function plainColour(mesh: THREE.Mesh): THREE.Color | null {
  const material = mesh.material;
  if (Array.isArray(material) || !(material instanceof THREE.MeshStandardMaterial)) return null;
  const glows = material.emissiveIntensity > 0 && material.emissive.getHex() !== 0;
  if (material.map || material.transparent || material.opacity < 1 || glows) return null;
  return material.color;
}

/**
 * The same thing drawn with fewer meshes: every plain-coloured mesh under `object` is merged
 * into one vertex-coloured mesh; meshes with pictures, glow or see-through stay as they are.
 * `shared` may hand back a geometry merged before (the same shapes), so repeats cost nothing.
 */
export function mergePlainMeshes(
  object: THREE.Object3D,
  material: THREE.Material,
  shared: (make: () => THREE.BufferGeometry) => THREE.BufferGeometry = (make) => make(),
): THREE.Group {
  object.updateMatrixWorld(true);
  const toRoot = object.matrixWorld.clone().invert();
  const plain: Array<{ geometry: THREE.BufferGeometry; colour: THREE.Color; matrix: THREE.Matrix4 }> = [];
  const kept: THREE.Mesh[] = [];
  object.traverse((node) => {
    const mesh = node as THREE.Mesh;
    if (!mesh.isMesh) return;
    const matrix = toRoot.clone().multiply(mesh.matrixWorld);
    const colour = plainColour(mesh);
    if (colour && !(mesh as THREE.InstancedMesh).isInstancedMesh) plain.push({ geometry: mesh.geometry, colour, matrix });
    else {
      const copy = mesh.clone(false);
      matrix.decompose(copy.position, copy.quaternion, copy.scale);
      kept.push(copy);
    }
  });
  const result = new THREE.Group();
  if (plain.length) {
    const geometry = shared(() => {
      const batch = new MeshBatch();
      // the shapes' geometries may be shared with others: the batch gets copies to free
      for (const part of plain) batch.add(part.geometry.clone(), part.colour, part.matrix);
      return batch.geometry();
    });
    const merged = new THREE.Mesh(geometry, material);
    merged.castShadow = true;
    merged.receiveShadow = true;
    result.add(merged);
  }
  if (kept.length) result.add(...kept);
  return result;
}
