// The town behind and beside the shop, in a scene of its own that the stage draws before the
// shop and tints with its day and night. The town is planned once per build (townPlan) and
// drawn as a dozen instanced meshes; in the village look the houses, trees and lamps are the
// look's models, placed as shared clones.
import * as THREE from 'three';
import { makeCanvas } from '../kit/canvas';
import { addGlassGlow, addWindowGlow, glowHeight } from '../kit/night';
import { nightLampGlow } from '../kit/lighting';
import { paintedTexture } from '../kit/materials';
import type { StageCache } from '../kit/stageCache';
import { seededRandom } from '../kit/seededRandom';
import { streetLevel } from '../layout/outdoor';
import { planTown, shapeKinds, type ShapeKind, type TownPlan } from './townPlan';
import { CopiesInView } from './copiesInView';
import { planFolk, stepFolk, townsperson, type Folk } from './townFolk';
import { ModelFigure } from '../figures/modelFigure';
import type { Character } from '../models/modelSet';

/** The layer the townspeople's figures are drawn on, in a pass of their own after the shop. */
export const townFolkLayer = 1;

type TextureKind = 'tiles' | 'stripes' | 'leaves';

/** The town's 64 × 64 repeating textures. */
export function voduTexture(kind: TextureKind): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(64, 64);
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, 0, 64, 64);
  if (kind === 'tiles') {
    for (let r = 0; r < 4; r++) for (let c = -1; c < 6; c++) {
      const x = c * 12.8 + (r % 2 ? 6.4 : 0) + 6.4, y = r * 16;
      ctx.fillStyle = 'rgba(0, 0, 0, 0.18)';
      ctx.beginPath();
      ctx.arc(x, y + 9, 6.4, 0, Math.PI);
      ctx.fill();
      ctx.fillStyle = '#ffffff';
      ctx.beginPath();
      ctx.arc(x, y + 7, 6.4, 0, Math.PI);
      ctx.fill();
    }
  } else if (kind === 'stripes') {
    ctx.fillStyle = '#9a9a9a';
    ctx.fillRect(0, 0, 32, 64);
  } else {
    const rnd = seededRandom(3);
    for (let i = 0; i < 80; i++) {
      ctx.fillStyle = rnd() < 0.5 ? 'rgba(0, 0, 0, 0.065)' : 'rgba(0, 0, 0, 0.03)';
      ctx.beginPath();
      ctx.ellipse(rnd() * 64, rnd() * 64, 4.6, 2.4, rnd() * Math.PI, 0, Math.PI * 2);
      ctx.fill();
    }
  }
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.wrapS = texture.wrapT = THREE.RepeatWrapping;
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
}

function blobTexture(): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(64, 64);
  const g = ctx.createRadialGradient(32, 32, 4, 32, 32, 32);
  g.addColorStop(0, 'rgba(58, 42, 32, 1)');
  g.addColorStop(0.55, 'rgba(58, 42, 32, 0.55)');
  g.addColorStop(1, 'rgba(58, 42, 32, 0)');
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, 64, 64);
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
}

function unitGeometry(kind: ShapeKind): THREE.BufferGeometry {
  switch (kind) {
    case 'cyl': return new THREE.CylinderGeometry(0.5, 0.5, 1, 20);
    case 'cone': return new THREE.ConeGeometry(0.5, 1, 20);
    // Fewer segments than a close-up sphere: the town is seen from afar and software drawing pays per triangle.
    case 'sphere': return new THREE.SphereGeometry(1, 10, 7);
    case 'leafy': return new THREE.SphereGeometry(1, 12, 8);
    case 'shadow': return new THREE.PlaneGeometry(1, 1).rotateX(-Math.PI / 2);
    case 'round': {
      // A unit box with rounded corners: a squashed rounded box is close enough once scaled.
      const g = new THREE.BoxGeometry(1, 1, 1, 3, 3, 3);
      const p = g.getAttribute('position') as THREE.BufferAttribute;
      const v = new THREE.Vector3();
      for (let i = 0; i < p.count; i++) {
        v.fromBufferAttribute(p, i);
        const inner = v.clone().clampScalar(-0.5 + 0.085, 0.5 - 0.085);
        const out = v.clone().sub(inner);
        if (out.lengthSq() > 0) out.setLength(0.085);
        p.setXYZ(i, inner.x + out.x, inner.y + out.y, inner.z + out.z);
      }
      g.computeVertexNormals();
      return g;
    }
    case 'arch': {
      const shape = new THREE.Shape();
      shape.absarc(0, 0, 0.5, 0, Math.PI, false);
      shape.lineTo(0.5, 0);
      return new THREE.ExtrudeGeometry(shape, { depth: 1, bevelEnabled: false, curveSegments: 14 }).translate(0, 0, -0.5);
    }
    case 'roof': {
      const shape = new THREE.Shape([new THREE.Vector2(-0.5, 0), new THREE.Vector2(0.5, 0), new THREE.Vector2(0, 1)]);
      return new THREE.ExtrudeGeometry(shape, { depth: 1, bevelEnabled: false }).translate(0, 0, -0.5);
    }
    default: return new THREE.BoxGeometry(1, 1, 1);
  }
}

export interface Townsperson extends Folk { figure: ModelFigure }

export class VoduBackdrop {
  readonly scene = new THREE.Scene();
  readonly sky = new THREE.HemisphereLight('#eef2ff', '#efc9a6', 1.5);
  readonly sun = new THREE.DirectionalLight('#ffe2bd', 2.2);
  ground = new THREE.Color('#b7aba2');
  haze = new THREE.Color('#ecdccb');
  light = new THREE.Color(1, 1, 1);
  town: THREE.Group | null = null;
  /** The last plan, kept for checks. */
  plan: TownPlan | null = null;
  readonly folkRoot = new THREE.Group();
  folk: Townsperson[] = [];
  /** The town's shapes, each batch holding only its copies in view. */
  readonly batches: CopiesInView[] = [];
  /** The view (projection × camera) the batches were last chosen for. */
  private readonly viewed = new THREE.Matrix4();
  private readonly view = new THREE.Matrix4();
  private readonly frustum = new THREE.Frustum();

  constructor() {
    this.sun.position.set(16, 17, 6);
    this.sun.castShadow = false;
    this.scene.add(this.sky, this.sun);
  }

  get root(): THREE.Scene {
    return this.scene;
  }

  /**
   * Replaces the town. `cache` holds the stage night that the models' glows follow; with
   * shopper `characters` the townspeople are figures, else the built houses draw block people.
   */
  build(cache: StageCache, ground: string, haze: string, props: Map<string, THREE.Object3D> | null, village: boolean, centre: [number, number], characters: readonly Character[] | null = null): void {
    this.dispose();
    this.ground.set(ground);
    this.haze.set(haze);
    this.scene.fog = new THREE.Fog(this.haze.clone(), 70, 135);
    this.tint(this.light);
    const town = new THREE.Group();
    town.name = 'town';
    // the paved ground to the horizon
    const groundMaterial = new THREE.MeshStandardMaterial({ color: village ? '#ffffff' : ground, roughness: 0.92 });
    if (village) {
      const texture = paintedTexture(cache, 'flags').clone();
      texture.repeat.set(400 / 3, 400 / 3);
      texture.needsUpdate = true;
      groundMaterial.map = texture;
      groundMaterial.bumpMap = texture;
      groundMaterial.bumpScale = 2.2;
      cache.night.registerDim(groundMaterial);
    }
    const plane = new THREE.Mesh(new THREE.PlaneGeometry(400, 400).rotateX(-Math.PI / 2), groundMaterial);
    plane.position.set(centre[0], streetLevel - 0.02, centre[1]);
    town.add(plane);
    const houseNames = props ? ['house-1', 'house-2', 'house-3', 'house-4', 'house-5', 'house-6'].filter((n) => props.has(n)) : [];
    const plan = planTown({ village, houseModels: houseNames, tree: !!props?.has('tree') && village, lamp: !!props?.has('lamp') && village, characters: !!characters?.length });
    this.plan = plan;
    const textures = { tiles: voduTexture('tiles'), stripes: voduTexture('stripes'), leaves: voduTexture('leaves') };
    textures.tiles.repeat.set(2.2, 1.4);
    textures.stripes.repeat.set(5, 1);
    textures.leaves.repeat.set(5, 3);
    const white = new THREE.MeshStandardMaterial({ color: '#ffffff', roughness: 0.95, metalness: 0 });
    const materialFor = (kind: ShapeKind): THREE.Material => {
      switch (kind) {
        case 'shadow': return new THREE.MeshBasicMaterial({ map: blobTexture(), transparent: true, opacity: 0.34, depthWrite: false });
        case 'roof': return new THREE.MeshStandardMaterial({ color: '#ffffff', map: textures.tiles, roughness: 0.95 });
        case 'stripe': return new THREE.MeshStandardMaterial({ color: '#ffffff', map: textures.stripes, roughness: 0.95 });
        case 'lit': return new THREE.MeshBasicMaterial({ color: '#ffffff', fog: false });
        case 'glass': return new THREE.MeshStandardMaterial({ color: '#ffffff', roughness: 0.25 });
        case 'leafy': return new THREE.MeshStandardMaterial({ color: '#ffffff', map: textures.leaves, roughness: 0.95 });
        default: return white;
      }
    };
    for (const kind of shapeKinds) {
      const list = plan.copies[kind];
      if (!list.length) continue;
      const mesh = new THREE.InstancedMesh(unitGeometry(kind), materialFor(kind), list.length);
      mesh.name = `town-${kind}`;
      if (kind === 'shadow') mesh.renderOrder = -1;
      this.batches.push(new CopiesInView(mesh, list));
      town.add(mesh);
    }
    this.viewed.identity();
    // the look's models: shared clones
    for (const placed of plan.models) {
      const model = props?.get(placed.name);
      if (!model) continue;
      const clone = model.clone(true);
      clone.userData.shared = true;
      const box = new THREE.Box3().setFromObject(model);
      const size = box.getSize(new THREE.Vector3());
      const k = placed.kind === 'house' ? Math.min(placed.height ?? 1, 1.25 * (placed.width ?? 1)) / Math.max(0.001, size.y) : placed.scale;
      clone.scale.setScalar(k);
      clone.position.set(placed.x, streetLevel, placed.z);
      clone.rotation.y = placed.yaw;
      if (placed.kind === 'house') addWindowGlow(cache.night, clone);
      if (placed.kind === 'lamp') {
        addGlassGlow(cache.night, clone);
        clone.updateMatrixWorld(true);
        const glow = nightLampGlow(cache, 1.7);
        glow.position.set(0, glowHeight(clone) / k - streetLevel / k, 0);
        glow.scale.multiplyScalar(1 / k);
        clone.add(glow);
      }
      town.add(clone);
    }
    town.traverse((node) => {
      node.matrixAutoUpdate = false;
      node.updateMatrix();
      node.frustumCulled = false;
    });
    town.updateMatrixWorld(true);
    this.town = town;
    this.scene.add(town);
    this.addFolk(cache, plan, characters ?? []);
    this.step(0);
  }

  private addFolk(cache: StageCache, plan: TownPlan, characters: readonly Character[]): void {
    for (const one of planFolk(plan, characters.length)) {
      let figure: ModelFigure;
      try {
        figure = new ModelFigure(cache, characters[one.character]!, townsperson(one.id), false, null);
      } catch {
        continue; // a character whose rig cannot be posed stays out of the town
      }
      figure.root.scale.setScalar(one.scale);
      figure.root.traverse((node) => node.layers.set(townFolkLayer));
      this.folk.push({ ...one, figure });
      this.folkRoot.add(figure.root);
    }
  }

  /** The day-and-night tint: lights, background and fog follow it. */
  tint(colour: THREE.Color): void {
    this.light.copy(colour);
    this.sky.color.set('#eef2ff').multiply(colour);
    this.sky.groundColor.set('#efc9a6').multiply(colour);
    this.sun.color.set('#ffe2bd').multiply(colour);
    this.scene.background = this.ground.clone().multiply(colour);
    if (this.scene.fog) (this.scene.fog as THREE.Fog).color.copy(this.haze).multiply(colour);
  }

  /** Moves and poses the townspeople; 0 places them and settles their poses at once. */
  step(dt: number): void {
    for (const one of this.folk) {
      const at = stepFolk(one, dt);
      one.figure.root.position.set(at.x, at.y, at.z);
      one.figure.root.rotation.y = at.yaw;
      one.figure.pose(at.pose, one.clock, dt > 0 ? dt : 1);
    }
  }

  /** Keeps in each batch only the copies `camera` can see, when its view changed since the last time. */
  showInView(camera: THREE.Camera): void {
    camera.updateMatrixWorld();
    const view = this.view.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
    if (view.equals(this.viewed)) return;
    this.viewed.copy(view);
    this.frustum.setFromProjectionMatrix(view);
    for (const batch of this.batches) batch.show(this.frustum);
  }

  /** Draws the town into the depth buffer only, so figures drawn after it hide behind its houses. */
  depth(renderer: THREE.WebGLRenderer, camera: THREE.Camera): void {
    const colour = renderer.state.buffers.color;
    const background = this.scene.background;
    const shadows = renderer.shadowMap.autoUpdate;
    renderer.shadowMap.autoUpdate = false;
    this.showInView(camera);
    this.scene.background = null;
    colour.setMask(false);
    colour.setLocked(true);
    renderer.render(this.scene, camera);
    colour.setLocked(false);
    colour.setMask(true);
    this.scene.background = background;
    renderer.shadowMap.autoUpdate = shadows;
  }

  /** Clears the frame and draws the town. */
  render(renderer: THREE.WebGLRenderer, camera: THREE.Camera): void {
    const shadows = renderer.shadowMap.autoUpdate;
    renderer.shadowMap.autoUpdate = false;
    this.showInView(camera);
    renderer.clear();
    renderer.render(this.scene, camera);
    renderer.shadowMap.autoUpdate = shadows;
  }

  resize(_width: number, _height: number): void {}

  /** Frees the town, leaving the shared models' geometry to the model set. */
  dispose(): void {
    for (const one of this.folk) {
      this.folkRoot.remove(one.figure.root);
      one.figure.root.traverse((node) => (node as THREE.SkinnedMesh).skeleton?.dispose());
    }
    this.folk = [];
    const town = this.town;
    if (!town) return;
    this.scene.remove(town);
    const seen = new Set<unknown>();
    const walk = (node: THREE.Object3D) => {
      if (node.userData.shared) return;
      const mesh = node as THREE.Mesh;
      if (mesh.isMesh) {
        for (const m of Array.isArray(mesh.material) ? mesh.material : [mesh.material]) {
          if (seen.has(m)) continue;
          seen.add(m);
          for (const value of Object.values(m)) if (value instanceof THREE.Texture && !seen.has(value)) { seen.add(value); value.dispose(); }
          m.dispose();
        }
        mesh.geometry.dispose();
        if ((mesh as THREE.InstancedMesh).isInstancedMesh) (mesh as THREE.InstancedMesh).dispose();
      }
      for (const child of node.children) walk(child);
    };
    walk(town);
    this.town = null;
    this.batches.length = 0;
  }
}
