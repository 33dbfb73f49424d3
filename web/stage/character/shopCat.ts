// The shop cat: on its cushion while shoppers are in, asleep while the shop is empty, off to
// the till at an order as the walking cat (rigged from its shape when it allows), and a small
// reaction when clicked.
import * as THREE from 'three';
import { ball, box, cylinder, group, placed } from '../kit/primitives';
import { boneIndex, catRig, catWalkPose } from './catRig';
import { cushionSplit, cushionTopUvs, cushionTriangles, meanColour } from './catCushion';
import { makeCanvas } from '../kit/canvas';
import { CatMoves, type CatPose, type CatWorld } from './catMoves';
import { catCard } from './characterCards';
import { modelClone, type BuildKit, type LiveThing, type Props } from './liveThing';
import type { StageCache } from '../kit/stageCache';

/** Where a cat is, for the stage to keep people clear of it. */
export interface CatReport {
  at: [number, number];
  floor: number;
}

export interface CatHooks {
  world(): CatWorld | null;
  /** The cat tells the stage where it is every frame. */
  report(place: CatReport | null): void;
}

type Rigged = { root: THREE.Object3D; bones: THREE.Bone[]; height: number } | null;

function meshesOf(object: THREE.Object3D): THREE.Mesh[] {
  const out: THREE.Mesh[] = [];
  object.updateMatrixWorld(true);
  object.traverse((node) => { if ((node as THREE.Mesh).isMesh) out.push(node as THREE.Mesh); });
  return out;
}

/** Every mesh's geometry moved into the frame of `root`, non-indexed pieces left as they are. */
function bakedGeometries(root: THREE.Object3D): Array<{ mesh: THREE.Mesh; geometry: THREE.BufferGeometry }> {
  const inverse = new THREE.Matrix4().copy(root.matrixWorld).invert();
  return meshesOf(root).map((mesh) => {
    const geometry = mesh.geometry.clone();
    geometry.applyMatrix4(new THREE.Matrix4().multiplyMatrices(inverse, mesh.matrixWorld));
    return { mesh, geometry };
  });
}

function joined(parts: Array<{ geometry: THREE.BufferGeometry }>): { positions: Float32Array; index: Uint32Array } {
  let count = 0;
  let indices = 0;
  for (const { geometry } of parts) {
    count += geometry.getAttribute('position').count;
    indices += geometry.getIndex()?.count ?? geometry.getAttribute('position').count;
  }
  const positions = new Float32Array(count * 3);
  const index = new Uint32Array(indices);
  let v = 0;
  let k = 0;
  for (const { geometry } of parts) {
    const pos = geometry.getAttribute('position');
    for (let i = 0; i < pos.count; i++) positions.set([pos.getX(i), pos.getY(i), pos.getZ(i)], 3 * (v + i));
    const idx = geometry.getIndex();
    const n = idx?.count ?? pos.count;
    for (let i = 0; i < n; i++) index[k + i] = v + (idx ? idx.getX(i) : i);
    v += pos.count;
    k += n;
  }
  return { positions, index };
}

/** The walking cat as skinned meshes on its shape's rig, its length along z and its nose at −z; null without a rig. */
export function rigWalkingCat(model: THREE.Object3D): Rigged {
  const holder = new THREE.Group();
  holder.add(model);
  const size = new THREE.Box3().setFromObject(model).getSize(new THREE.Vector3());
  // A model lying along x is turned so that its length lies along z.
  if (size.x > size.z) model.rotation.y -= Math.PI / 2;
  holder.updateMatrixWorld(true);
  const parts = bakedGeometries(holder);
  if (!parts.length) return null;
  const { positions, index } = joined(parts);
  const rig = catRig(positions, index);
  if (!rig) return null;
  const root = new THREE.Bone();
  const bones: THREE.Bone[] = [root];
  const at = (p: readonly number[], parent: THREE.Bone) => {
    const bone = new THREE.Bone();
    const world = new THREE.Vector3(p[0], p[1], p[2]);
    parent.updateMatrixWorld(true);
    bone.position.copy(parent.worldToLocal(world));
    parent.add(bone);
    bones.push(bone);
    return bone;
  };
  for (const leg of rig.legs) at(leg.hip, root);
  const head = at(rig.head, root);
  at(rig.tip, head);
  at(rig.tail, root);
  const skeleton = new THREE.Skeleton(bones);
  const out = new THREE.Group();
  out.add(root);
  let offset = 0;
  for (const { mesh, geometry } of parts) {
    const n = geometry.getAttribute('position').count;
    geometry.setAttribute('skinIndex', new THREE.Uint16BufferAttribute(rig.skinIndex.slice(offset * 4, (offset + n) * 4), 4));
    geometry.setAttribute('skinWeight', new THREE.Float32BufferAttribute(rig.skinWeight.slice(offset * 4, (offset + n) * 4), 4));
    offset += n;
    const skinned = new THREE.SkinnedMesh(geometry, mesh.material);
    skinned.castShadow = true;
    skinned.frustumCulled = false;
    out.add(skinned);
    skinned.bind(skeleton, new THREE.Matrix4());
  }
  return { root: out, bones, height: rig.height };
}

function poseRig(rigged: NonNullable<Rigged>, gait: number): void {
  const p = catWalkPose(gait, rigged.height);
  boneIndex.legs.forEach((b, k) => {
    const bone = rigged.bones[b]!;
    bone.rotation.x = p.swing[k]!;
    bone.userData.rest ??= bone.position.y;
    bone.position.y = (bone.userData.rest as number) + p.lift[k]!;
  });
  const head = rigged.bones[boneIndex.head]!;
  head.rotation.set(p.headNod, p.headTurn, 0);
  rigged.bones[boneIndex.tip]!.rotation.y = p.tipTurn;
  rigged.bones[boneIndex.tail]!.rotation.set(p.tailSwing, p.tailSway, 0);
}

function builtCat(cache: StageCache): THREE.Group {
  return group(
    placed(cylinder(cache, 0.34, 0.34, 0.1, '#3f8f8a'), 0, 0.05, 0),
    placed(ball(cache, 0.17, '#f2b77c', 1.2, 0.7, 1), 0, 0.2, 0),
    placed(ball(cache, 0.1, '#f2b77c'), 0.12, 0.28, 0.12),
    placed(box(cache, 0.04, 0.06, 0.02, '#d99a62', 0.005), 0.08, 0.38, 0.12),
    placed(box(cache, 0.04, 0.06, 0.02, '#d99a62', 0.005), 0.16, 0.38, 0.12),
  );
}

/** The texture's colours (0..255) at the given places; none when its picture cannot be read. */
function textureTexels(texture: THREE.Texture, uvs: ReadonlyArray<[number, number]>): Array<[number, number, number]> {
  const image = texture.image as { width?: number; height?: number } | null;
  if (!uvs.length || !image?.width || !image.height) return [];
  // A small copy is enough for a mean colour.
  const w = Math.min(128, image.width), h = Math.min(128, image.height);
  try {
    const { ctx } = makeCanvas(w, h);
    ctx.drawImage(image as CanvasImageSource, 0, 0, w, h);
    const data = ctx.getImageData(0, 0, w, h).data;
    texture.updateMatrix();
    const at = new THREE.Vector2();
    return uvs.map(([u, v]) => {
      texture.transformUv(at.set(u, v));
      const x = Math.min(w - 1, Math.max(0, Math.floor(at.x * w)));
      const y = Math.min(h - 1, Math.max(0, Math.floor(at.y * h)));
      const i = 4 * (y * w + x);
      return [data[i]!, data[i + 1]!, data[i + 2]!];
    });
  } catch {
    return [];
  }
}

/** Splits the sitting cat from its cushion and closes the cushion's top with a disc. */
export function splitCushion(model: THREE.Object3D): { cushion: THREE.Object3D; cat: THREE.Object3D } | null {
  const holder = new THREE.Group();
  holder.add(model);
  holder.updateMatrixWorld(true);
  const parts = bakedGeometries(holder);
  const { positions } = joined(parts);
  const split = cushionSplit(positions);
  if (!split) return null;
  const cushion = new THREE.Group();
  const cat = new THREE.Group();
  let colour: THREE.Color | null = null;
  const texels: Array<[number, number, number]> = [];
  for (const { mesh, geometry } of parts) {
    const flat = geometry.index ? geometry.toNonIndexed() : geometry;
    const pos = flat.getAttribute('position');
    const low = cushionTriangles(pos.array, null, split.top);
    const pick = (keep: boolean) => {
      const g = new THREE.BufferGeometry();
      for (const [name, attribute] of Object.entries(flat.attributes)) {
        const a = attribute as THREE.BufferAttribute;
        const out: number[] = [];
        low.forEach((isLow, t) => {
          if (isLow !== keep) return;
          for (let v = 3 * t; v < 3 * t + 3; v++) for (let c = 0; c < a.itemSize; c++) out.push(a.array[v * a.itemSize + c]!);
        });
        g.setAttribute(name, new THREE.Float32BufferAttribute(out, a.itemSize));
      }
      return g;
    };
    const lowPart = pick(true);
    const highPart = pick(false);
    if (lowPart.getAttribute('position').count) {
      cushion.add(new THREE.Mesh(lowPart, mesh.material));
      const m = (Array.isArray(mesh.material) ? mesh.material[0] : mesh.material) as THREE.MeshStandardMaterial | undefined;
      const uv = flat.getAttribute('uv');
      if (m?.map && uv) texels.push(...textureTexels(m.map, cushionTopUvs(pos.array, uv.array, split)));
      if (!colour && m?.color) colour = m.color.clone();
    }
    if (highPart.getAttribute('position').count) cat.add(new THREE.Mesh(highPart, mesh.material));
  }
  const mean = meanColour(texels);
  if (mean) colour = new THREE.Color().setRGB(mean[0] / 255, mean[1] / 255, mean[2] / 255, THREE.SRGBColorSpace);
  const disc = new THREE.Mesh(new THREE.CircleGeometry(0.75 * split.radius, 28), new THREE.MeshStandardMaterial({ color: colour ?? '#c9b9a4', roughness: 0.9 }));
  disc.rotation.x = -Math.PI / 2;
  disc.position.y = split.top;
  cushion.add(disc);
  return { cushion, cat };
}

export function buildShopCat({ cache, props, reads }: BuildKit, hooks: CatHooks | null = null): LiveThing {
  const sitting = modelClone(props, 'cat') ?? builtCat(cache);
  const parts = splitCushion(sitting);
  const cushion = parts?.cushion ?? null;
  const sittingCat = parts?.cat ?? sitting;
  const asleep = modelClone(props, 'cat-asleep');
  const walkModel = modelClone(props, 'cat-walk');
  const rigged = walkModel ? rigWalkingCat(walkModel.clone()) : null;
  // The walking cat's nose is at −z; its holder turns it to face the way it walks.
  const walking = new THREE.Group();
  const walker = rigged?.root ?? walkModel;
  if (walker) {
    if (!rigged && walkModel) {
      const size = new THREE.Box3().setFromObject(walkModel).getSize(new THREE.Vector3());
      if (size.x > size.z) walkModel.rotation.y -= Math.PI / 2;
    }
    walker.rotation.y += Math.PI;
    walking.add(walker);
  }
  walking.visible = false;
  const mover = new THREE.Group();
  mover.add(sittingCat);
  if (asleep) mover.add(asleep);
  const cat = new THREE.Group();
  if (cushion) cat.add(cushion);
  cat.add(mover, walking);
  cat.userData.catRigged = !!rigged;
  let present = reads.live ? 0 : 1;
  let lastOrder: number | null = null;
  let moves: CatMoves | null = null;
  let pose: CatPose | null = null;
  let wasArranging = false;
  const isAsleep = () => present === 0 && !!asleep && !(moves?.tripping ?? false);
  const show = () => {
    const tripping = moves?.tripping ?? false;
    const walkingNow = !!pose?.walking && !!walker;
    walking.visible = walkingNow;
    mover.visible = !walkingNow;
    sittingCat.visible = !isAsleep() || tripping;
    if (asleep) asleep.visible = isAsleep();
  };
  show();
  const place = (p: CatPose) => {
    const parent = cat.parent;
    if (!parent || !moves) return;
    parent.updateMatrixWorld(true);
    const world = new THREE.Vector3(p.x, 0, p.z);
    const local = cat.worldToLocal(world.clone());
    const parentYaw = new THREE.Euler().setFromQuaternion(cat.getWorldQuaternion(new THREE.Quaternion()), 'YXZ').y;
    const target = p.walking && walker ? walking : mover;
    const other = target === walking ? mover : walking;
    other.position.set(0, 0, 0);
    other.rotation.set(0, 0, 0);
    other.scale.setScalar(1);
    const home = moves.state === 'home' && !p.walking;
    target.position.set(home ? 0 : local.x, p.y, home ? 0 : local.z);
    target.rotation.set(0, home ? p.spin : p.yaw - parentYaw + p.spin, p.roll);
    target.scale.set(p.scaleXZ, p.scaleY, p.scaleXZ);
    if (p.walking && rigged) poseRig(rigged, p.gait);
  };
  const ensureMoves = () => {
    if (moves || !cat.parent) return moves;
    cat.updateMatrixWorld(true);
    const at = cat.getWorldPosition(new THREE.Vector3());
    const yaw = new THREE.Euler().setFromQuaternion(cat.getWorldQuaternion(new THREE.Quaternion()), 'YXZ').y;
    const world = hooks?.world() ?? null;
    moves = new CatMoves([at.x, at.z], yaw, {
      path: (from, to) => world?.path(from, to) ?? null,
      tillSpot: () => (at.y < 1 ? world?.tillSpot() ?? null : null),
    });
    return moves;
  };
  return {
    object: cat,
    update(data) {
      const m = ensureMoves();
      const wasPresent = present;
      present = data.present;
      if (lastOrder !== null && data.lastOrder !== lastOrder && data.lastOrder > 0) m?.order(reads.calm(), reads.arranging());
      lastOrder = data.lastOrder;
      if (wasPresent > 0 && present === 0) m?.emptied();
      show();
    },
    tick(seconds, calm) {
      const m = ensureMoves();
      if (!m) return;
      const arranging = reads.arranging();
      if (arranging && !wasArranging) m.arrange(true);
      wasArranging = arranging;
      pose = m.step(seconds);
      place(pose);
      show();
      void calm;
      const at = cat.getWorldPosition(new THREE.Vector3());
      hooks?.report({ at: [pose.x, pose.z], floor: at.y > 2 ? 1 : 0 });
    },
    tap() {
      ensureMoves()?.click(isAsleep(), reads.calm());
    },
    card: () => catCard(moves?.tripping ?? false, present),
  };
}

