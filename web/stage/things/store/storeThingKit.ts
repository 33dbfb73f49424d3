// Small makings the store things share: plain shapes whose resources go with the build, boards
// laid on a model's face, and the look's icon as a stand-in picture.
import * as THREE from 'three';
import { iconUrl } from '../../kit/looks';
import { canvasBoard, mountPose, type BoardMount, type CanvasBoard } from '../canvasBoard';
import { keepForDisposal } from '../displayPass';
import { MeshBatch, vertexColourMatte } from '../../boards/meshBatch';

export function paint(colour: THREE.ColorRepresentation, extra: THREE.MeshStandardMaterialParameters = {}): THREE.MeshStandardMaterial {
  const material = new THREE.MeshStandardMaterial({ color: colour, roughness: 0.85, metalness: 0, ...extra });
  keepForDisposal(material);
  return material;
}

export function shape(geometry: THREE.BufferGeometry, material: THREE.Material, x = 0, y = 0, z = 0): THREE.Mesh {
  keepForDisposal(geometry);
  const mesh = new THREE.Mesh(geometry, material);
  mesh.position.set(x, y, z);
  mesh.castShadow = true;
  return mesh;
}

export function block(w: number, h: number, d: number, colour: THREE.ColorRepresentation, x = 0, y = 0, z = 0): THREE.Mesh {
  return shape(new THREE.BoxGeometry(w, h, d), paint(colour), x, y, z);
}

export function post(radius: number, height: number, colour: THREE.ColorRepresentation, x = 0, y = 0, z = 0): THREE.Mesh {
  return shape(new THREE.CylinderGeometry(radius, radius, height, 10), paint(colour), x, y + height / 2, z);
}

/** Plain shapes drawn as one mesh; its geometry and material go with the build. */
export function batched(draw: (batch: MeshBatch) => void, roughness = 0.85): THREE.Mesh {
  const batch = new MeshBatch();
  draw(batch);
  const material = vertexColourMatte(roughness);
  const mesh = batch.mesh(material);
  keepForDisposal(mesh.geometry, material);
  return mesh;
}

/** A canvas board lying on a model's face, turned to the face's normal and just in front of it. */
export function mountedBoard(mount: BoardMount, look: string, x = mount.at[0]): CanvasBoard {
  const board = canvasBoard(mount.w, mount.h, mount.px, { look });
  const { position, tilt } = mountPose({ ...mount, at: [x, mount.at[1], mount.at[2]] });
  board.mesh.position.copy(position);
  board.mesh.rotation.x = tilt;
  return board;
}

/** The look's icon as a see-through picture; it goes with the build. */
export function iconMaterial(name: string, look: string): THREE.MeshBasicMaterial {
  const material = new THREE.MeshBasicMaterial({ transparent: true, alphaTest: 0.05, toneMapped: false });
  keepForDisposal(material);
  if (typeof document !== 'undefined') {
    const tex = new THREE.TextureLoader().load(iconUrl(name, look), () => {
      material.needsUpdate = true;
    });
    tex.colorSpace = THREE.SRGBColorSpace;
    material.map = tex;
    keepForDisposal(tex);
  }
  return material;
}

/** The model of that name from the look's props, cloned; null when it is not loaded. */
export function modelOf(props: ReadonlyMap<string, THREE.Object3D>, name: string): THREE.Object3D | null {
  return props.get(name)?.clone() ?? null;
}
