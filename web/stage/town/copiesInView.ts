// The town's copies of one shape that the camera can see. The camera frames a corner of the
// town, and software drawing pays for every triangle sent, seen or not: the batch keeps all its
// copies aside and hands the renderer only those whose bounds reach into the view, worked out
// again only when the view changes.
import * as THREE from 'three';
import type { Copy } from './townPlan';

const sphere = new THREE.Sphere();

export class CopiesInView {
  /** How many of the copies the batch draws now. */
  get shown(): number {
    return this.mesh.count;
  }

  private readonly matrices: Float32Array;
  private readonly colours: Float32Array;
  /** Each copy's bounds: centre x, y, z and radius. */
  private readonly bounds: Float32Array;

  /** Fills `mesh` (made for `copies.length` instances) with the copies, every one shown. */
  constructor(readonly mesh: THREE.InstancedMesh, copies: readonly Copy[]) {
    const n = copies.length;
    this.matrices = new Float32Array(n * 16);
    this.colours = new Float32Array(n * 3);
    this.bounds = new Float32Array(n * 4);
    const geometry = mesh.geometry;
    if (!geometry.boundingSphere) geometry.computeBoundingSphere();
    const own = geometry.boundingSphere!;
    const colour = new THREE.Color();
    copies.forEach((copy, i) => {
      copy.matrix.toArray(this.matrices, i * 16);
      colour.set(copy.colour).toArray(this.colours, i * 3);
      sphere.copy(own).applyMatrix4(copy.matrix);
      this.bounds.set([sphere.center.x, sphere.center.y, sphere.center.z, sphere.radius], i * 4);
    });
    mesh.instanceMatrix.array.set(this.matrices);
    mesh.instanceColor = new THREE.InstancedBufferAttribute(this.colours.slice(), 3);
    mesh.count = n;
    // The renderer sends the batch whole; which copies are in it is this class's choice.
    mesh.frustumCulled = false;
  }

  /** Keeps in the batch only the copies that reach into `frustum`; answers how many. */
  show(frustum: THREE.Frustum): number {
    const matrices = this.mesh.instanceMatrix;
    const colours = this.mesh.instanceColor!;
    const n = this.bounds.length / 4;
    let kept = 0;
    for (let i = 0; i < n; i++) {
      sphere.center.fromArray(this.bounds, i * 4);
      sphere.radius = this.bounds[i * 4 + 3]!;
      if (!frustum.intersectsSphere(sphere)) continue;
      matrices.array.set(this.matrices.subarray(i * 16, i * 16 + 16), kept * 16);
      colours.array.set(this.colours.subarray(i * 3, i * 3 + 3), kept * 3);
      kept++;
    }
    this.mesh.count = kept;
    // No call at all for a shape with nothing in view.
    this.mesh.visible = kept > 0;
    matrices.clearUpdateRanges();
    matrices.addUpdateRange(0, kept * 16);
    matrices.needsUpdate = true;
    colours.clearUpdateRanges();
    colours.addUpdateRange(0, kept * 3);
    colours.needsUpdate = true;
    return kept;
  }
}
