// The display table of a store type: the hero item stands on the table's top, and a table
// whose own model carries a card gets that card hidden and a painted one on its edge.
import * as THREE from 'three';
import { makeCanvas, roundedRect } from '../kit/canvas';
import { addObjectVaryings, declareUniform, patchShader } from '../kit/shaderPatch';
import type { StageCache } from '../kit/stageCache';
import { boxInMeshFrame } from './fitModel';

/** The soft-clay look's built table: base, column and top. */
export function tableStand(): THREE.Group {
  const group = new THREE.Group();
  const part = (top: number, bottom: number, height: number, y: number, colour: string) => {
    const mesh = new THREE.Mesh(
      new THREE.CylinderGeometry(top, bottom, height, 40),
      new THREE.MeshStandardMaterial({ color: colour, roughness: 0.82, metalness: 0 }),
    );
    mesh.position.y = y;
    mesh.castShadow = true;
    mesh.receiveShadow = true;
    group.add(mesh);
  };
  part(0.78, 0.82, 0.12, 0.06, '#c98f72');
  part(0.62, 0.66, 0.52, 0.38, '#f3dcc2');
  part(0.7, 0.7, 0.1, 0.69, '#e3a988');
  return group;
}

export interface TableTop {
  /** Height of the top. */
  y: number;
  centre: [number, number];
  width: number;
  /** Something standing on the top (the model's own card), or null. */
  card: THREE.Box3 | null;
}

/** Finds the flat top of a table model by casting rays straight down on a 29 × 29 grid. */
export function findTableTop(table: THREE.Object3D): TableTop {
  table.updateMatrixWorld(true);
  const box = new THREE.Box3().setFromObject(table);
  const size = box.getSize(new THREE.Vector3());
  const middle = box.getCenter(new THREE.Vector3());
  const ray = new THREE.Raycaster();
  const down = new THREE.Vector3(0, -1, 0);
  const hits: THREE.Vector3[] = [];
  for (let i = 0; i <= 28; i++) {
    for (let j = 0; j <= 28; j++) {
      const origin = new THREE.Vector3(box.min.x + (size.x * i) / 28, box.max.y + 1, box.min.z + (size.z * j) / 28);
      ray.set(origin, down);
      const first = ray.intersectObject(table, true)[0];
      if (first) hits.push(first.point.clone());
    }
  }
  const central = hits
    .filter((p) => Math.abs(p.x - middle.x) <= 0.15 * size.x && Math.abs(p.z - middle.z) <= 0.15 * size.z)
    .map((p) => p.y)
    .sort((a, b) => a - b);
  const y = central.length ? central[Math.floor(central.length / 2)]! : size.y;
  const top = hits.filter((p) => Math.abs(p.y - y) <= 0.03);
  let centre: [number, number] = [0, 0];
  let width = Math.min(size.x, size.z);
  if (top.length) {
    const xs = top.map((p) => p.x);
    const zs = top.map((p) => p.z);
    const [x0, x1, z0, z1] = [Math.min(...xs), Math.max(...xs), Math.min(...zs), Math.max(...zs)];
    centre = [(x0 + x1) / 2, (z0 + z1) / 2];
    width = Math.min(x1 - x0, z1 - z0);
  }
  const above = hits.filter((p) => p.y > y + 0.05);
  let card: THREE.Box3 | null = null;
  if (above.length) {
    const step = Math.max(size.x, size.z) / 28;
    const xs = above.map((p) => p.x);
    const zs = above.map((p) => p.z);
    card = new THREE.Box3(
      new THREE.Vector3(Math.min(...xs) - step, y + 0.012, Math.min(...zs) - step),
      new THREE.Vector3(Math.max(...xs) + step, box.max.y + 0.05, Math.max(...zs) + step),
    );
  }
  return { y, centre, width, card };
}

function discardInside(material: THREE.Material, min: THREE.Vector3, max: THREE.Vector3): void {
  patchShader(material, `hide-box-${min.toArray().join(',')}-${max.toArray().join(',')}`, (shader) => {
    addObjectVaryings(shader);
    shader.uniforms.uHideMin = { value: min.clone() };
    shader.uniforms.uHideMax = { value: max.clone() };
    declareUniform(shader, 'vec3', 'uHideMin');
    declareUniform(shader, 'vec3', 'uHideMax');
    shader.fragmentShader = shader.fragmentShader.replace(
      'void main() {',
      'void main() {\n  if (all(greaterThanEqual(vObjPos, uHideMin)) && all(lessThanEqual(vObjPos, uHideMax))) discard;',
    );
  });
}

/** Hides whatever of the table lies inside the box (given in the table's frame), shadows too. */
export function hideInBox(cache: StageCache, table: THREE.Object3D, box: THREE.Box3): void {
  table.traverse((node) => {
    const mesh = node as THREE.Mesh;
    if (!mesh.isMesh) return;
    const local = boxInMeshFrame(table, mesh, box.min, box.max);
    const copy = (material: THREE.Material) => {
      const own = material.clone();
      const glow = cache.night.glowBase(material);
      if (glow !== undefined) cache.night.registerGlow(own, glow);
      discardInside(own, local.min, local.max);
      return own;
    };
    mesh.material = Array.isArray(mesh.material) ? mesh.material.map(copy) : copy(mesh.material);
    const depth = new THREE.MeshDepthMaterial({ depthPacking: THREE.RGBADepthPacking });
    discardInside(depth, local.min, local.max);
    mesh.customDepthMaterial = depth;
  });
}

function paintedCardMaterial(cache: StageCache): THREE.MeshStandardMaterial {
  return cache.keep('table-card', () => paintCardMaterial(cache));
}

function paintCardMaterial(cache: StageCache): THREE.MeshStandardMaterial {
  const { canvas, ctx } = makeCanvas(160, 112);
  roundedRect(ctx, 0, 0, 160, 112, 14);
  ctx.fillStyle = '#a8703f';
  ctx.fill();
  roundedRect(ctx, 10, 10, 140, 92, 8);
  ctx.fillStyle = '#fbf3e2';
  ctx.fill();
  ctx.fillStyle = '#cc6a4b';
  ctx.beginPath();
  ctx.arc(34, 38, 8, 0, Math.PI * 2);
  ctx.fill();
  ctx.strokeStyle = '#4a3b34';
  ctx.lineCap = 'round';
  for (const [width, x0, y0, x1, y1] of [[7, 54, 38, 122, 38], [11, 30, 72, 84, 72]] as const) {
    ctx.lineWidth = width;
    ctx.beginPath();
    ctx.moveTo(x0, y0);
    ctx.lineTo(x1, y1);
    ctx.stroke();
  }
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  texture.anisotropy = 4;
  const material = new THREE.MeshStandardMaterial({
    map: texture, roughness: 0.9, metalness: 0, emissive: '#ffffff', emissiveMap: texture,
  });
  cache.night.registerGlow(material, 0.38);
  return material;
}

/** Puts the painted card on the table's edge at height y; false when the edge is not found. */
export function addTableCard(cache: StageCache, table: THREE.Object3D, y: number): boolean {
  table.updateMatrixWorld(true);
  const ray = new THREE.Raycaster(new THREE.Vector3(3, y - 0.14, 3), new THREE.Vector3(-1, 0, -1).normalize());
  const hit = ray.intersectObject(table, true)[0];
  if (!hit || !hit.face) return false;
  const normal = hit.face.normal.clone().transformDirection(hit.object.matrixWorld);
  normal.y = 0;
  if (normal.lengthSq() < 1e-8) normal.set(1, 0, 1);
  normal.normalize();
  const card = new THREE.Mesh(new THREE.BoxGeometry(0.24, 0.17, 0.018), paintedCardMaterial(cache));
  card.castShadow = true;
  card.position.copy(table.worldToLocal(hit.point.clone().addScaledVector(normal, 0.012)));
  card.rotation.y = Math.atan2(normal.x, normal.z);
  table.add(card);
  return true;
}
