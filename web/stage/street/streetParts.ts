// The geometries, materials and textures one build of the street makes for itself. The street
// is made again whenever its stores change, so everything it makes is kept here and disposed
// together before the next build.
import * as THREE from 'three';

export class StreetParts {
  private readonly kept: Array<{ dispose(): void }> = [];

  keep(...things: Array<{ dispose(): void }>): void {
    this.kept.push(...things);
  }

  /** A plain, fully rough material of this colour. */
  matte(colour: THREE.ColorRepresentation, extra: THREE.MeshStandardMaterialParameters = {}): THREE.MeshStandardMaterial {
    const material = new THREE.MeshStandardMaterial({ color: colour, roughness: 1, metalness: 0, ...extra });
    this.keep(material);
    return material;
  }

  /** A mesh at (x, y, z) that casts and takes shadows. */
  mesh(geometry: THREE.BufferGeometry, material: THREE.Material, x: number, y: number, z: number): THREE.Mesh {
    this.keep(geometry);
    const mesh = new THREE.Mesh(geometry, material);
    mesh.position.set(x, y, z);
    mesh.castShadow = mesh.receiveShadow = true;
    return mesh;
  }

  dispose(): void {
    for (const thing of this.kept.splice(0)) thing.dispose();
  }
}
