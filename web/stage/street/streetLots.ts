// What stands on each lot of the street: a store's house (the look's house model with a hanging
// sign, or a built shop front with an awning when the look has no models), or the add plot that
// invites another store. Each is drawn into its lot's group, facing the street along +z.
import * as THREE from 'three';
import { brandPalette } from '../boards/brandPalette';
import { contactShadow, nightGlowDisc } from '../kit/lighting';
import type { StageCache } from '../kit/stageCache';
import { awningShape, shopFrontShape } from './builtFrontShape';
import { emptyLotShape } from './emptyLotShape';
import { frontPalette, paletteTexels, paletteTexture } from './frontPalette';
import type { SignSheet } from './signSheet';
import { builtFront } from './streetArc';
import type { StreetHouse } from './streetLabels';
import type { StreetParts } from './streetParts';

/** A built front's palette and its two palette textures, repainted as its store's state changes. */
export interface BuiltFrontPaint { palette: string[]; map: THREE.DataTexture; glow: THREE.DataTexture }

export interface LotDrawing {
  /** Where the lot's label stands above the ground. */
  top: number;
  /** The box a pointer picks the lot by, in the lot's own frame. */
  bounds: THREE.Box3;
  /** A model house's meshes, whose materials follow the store's state. */
  meshes: THREE.Mesh[];
  /** The glow on the pavement before a model house, shown while it has visitors. */
  pool: THREE.Mesh | null;
  front: BuiltFrontPaint | null;
}

export interface LotKit { parts: StreetParts; signs: SignSheet; cache: StageCache; lookId: string; props: Map<string, THREE.Object3D> }

const box = (x0: number, y0: number, z0: number, x1: number, y1: number, z1: number) =>
  new THREE.Box3(new THREE.Vector3(x0, y0, z0), new THREE.Vector3(x1, y1, z1));

/** House i as a copy of the look's house model, scaled by `scale`, with its sign hanging at its front corner. */
export function modelHouseLot(lot: THREE.Group, kit: LotKit, i: number, house: StreetHouse, model: THREE.Object3D, scale: number): LotDrawing {
  const meshes: THREE.Mesh[] = [];
  const clone = model.clone(true);
  clone.scale.setScalar(scale);
  clone.position.set(-0.6, 0, 0);
  clone.traverse((node) => {
    const mesh = node as THREE.Mesh;
    if (!mesh.isMesh) return;
    mesh.castShadow = mesh.receiveShadow = true;
    mesh.userData.base = mesh.material;
    meshes.push(mesh);
  });
  lot.add(clone);
  const size = new THREE.Box3().setFromObject(clone);
  const height = size.max.y;
  hangingSign(lot, kit, i, house, size);
  const pool = nightGlowDisc(kit.cache, 3.2);
  pool.scale.set(1, 2.6 / 3.2, 1);
  pool.rotation.x = -Math.PI / 2;
  pool.position.set(0, 0.02, 1.6);
  lot.add(pool);
  const shadow = contactShadow(kit.cache, size.max.x - size.min.x + 0.9, size.max.z - size.min.z + 0.9);
  shadow.position.set(-0.6, 0.01, 0);
  lot.add(shadow);
  const bounds = box(size.min.x, 0, size.min.z, size.max.x, height, Math.max(size.max.z, 1.5));
  return { top: height + 0.3, bounds, meshes, pool, front: null };
}

/** A post and arm beside the house, with a board in the store's brand shade carrying its sign. */
function hangingSign(lot: THREE.Group, kit: LotKit, i: number, house: StreetHouse, size: THREE.Box3): void {
  const { parts } = kit;
  const x = size.max.x + 0.15, z = size.max.z + 0.45;
  const wood = parts.matte('#5e4030'), light = parts.matte('#7b553c');
  lot.add(parts.mesh(new THREE.BoxGeometry(0.11, 2.44, 0.11), wood, x, 1.22, z));
  lot.add(parts.mesh(new THREE.BoxGeometry(0.3, 0.1, 0.3), wood, x, 0.05, z));
  lot.add(parts.mesh(new THREE.BoxGeometry(0.16, 0.08, 0.16), light, x, 2.48, z));
  lot.add(parts.mesh(new THREE.BoxGeometry(0.06, 0.06, 1.72), light, x, 2.3, z - 0.86));
  const board = parts.matte(brandPalette(house.color, kit.lookId)?.base ?? '#7b553c');
  for (const dz of [-0.3, -1.3]) lot.add(parts.mesh(new THREE.BoxGeometry(0.02, 0.22, 0.02), parts.matte('#3d3533'), x, 2.16, z + dz));
  lot.add(parts.mesh(new THREE.BoxGeometry(0.08, 0.66, 1.5), board, x, 1.74, z - 0.8));
  const plate = kit.signs.plate(i, 1.38, 0.54);
  plate.position.set(x + 0.05, 1.74, z - 0.8);
  plate.rotation.y = Math.PI / 2;
  lot.add(plate);
}

/** House i as a built shop front in its palette, with its sign over the door and an awning. */
export function builtFrontLot(lot: THREE.Group, kit: LotKit, i: number, house: StreetHouse): LotDrawing {
  const { parts } = kit;
  const palette = frontPalette(house.color, i, kit.lookId);
  const texels = paletteTexels(palette, 0);
  const paint: BuiltFrontPaint = { palette, map: paletteTexture(texels.colour), glow: paletteTexture(texels.glow) };
  const material = parts.matte('#ffffff', { map: paint.map, emissive: '#ffffff', emissiveMap: paint.glow, emissiveIntensity: 0.6 });
  parts.keep(paint.map, paint.glow);
  lot.add(parts.mesh(shopFrontShape(), material, 0, 0, 0));
  const plate = kit.signs.plate(i, 1.68, 0.42);
  plate.position.set(0, 2.86, builtFront.d / 2 + 0.09);
  lot.add(plate);
  lot.add(parts.mesh(awningShape(), material, 0, 2.46, builtFront.d / 2));
  const shadow = contactShadow(kit.cache, 3.8, 3.4);
  shadow.position.set(0, 0.01, 0.2);
  lot.add(shadow);
  return { top: 3.64, bounds: box(-1.4, 0, -1.2, 1.4, 3.4, 1.8), meshes: [], pool: null, front: paint };
}

/**
 * The add plot: the look's plot model, or in the village a notice board on a patch of grass,
 * or without models a rounded slab with a plus sign.
 */
export function addPlotLot(lot: THREE.Group, kit: LotKit, models: boolean): LotDrawing {
  const { parts } = kit;
  const village = kit.lookId === 'village';
  const plot = !village && models ? kit.props.get('street-plot') : null;
  const board = village && models ? kit.props.get('board') : null;
  const drawing = (top: number, bounds: THREE.Box3): LotDrawing => ({ top, bounds, meshes: [], pool: null, front: null });
  if (plot) {
    const clone = plot.clone(true);
    const size = new THREE.Box3().setFromObject(plot).getSize(new THREE.Vector3());
    clone.scale.setScalar(2.7 / Math.max(size.x, size.z, 0.01));
    lot.add(clone);
    return drawing(1.2, box(-1.4, 0, -1.2, 1.4, 1.2, 1.2));
  }
  if (board) {
    lot.add(parts.mesh(new THREE.BoxGeometry(2.6, 0.06, 2.2), parts.matte('#cdbfa8'), 0, 0.03, 0));
    lot.add(parts.mesh(new THREE.BoxGeometry(2.2, 0.04, 1.6), parts.matte('#a9c088'), 0, 0.07, -0.1));
    const clone = board.clone(true);
    clone.scale.setScalar(1.18);
    clone.rotation.y = 0.16;
    lot.add(clone);
    return drawing(1.78, box(-1.3, 0, -1.1, 1.3, 1.6, 1.1));
  }
  const empty = emptyLotShape();
  empty.traverse((node) => {
    const mesh = node as THREE.Mesh;
    if (!mesh.isMesh) return;
    parts.keep(mesh.geometry, mesh.material as THREE.Material);
    mesh.castShadow = mesh.receiveShadow = true;
  });
  lot.add(empty);
  return drawing(1.4, box(-1.3, 0, -1.1, 1.3, 1.4, 1.1));
}
