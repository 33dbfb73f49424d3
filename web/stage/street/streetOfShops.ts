// The street of shops: one house per connected store along an arc, an add plot at the end,
// signs with the stores' names, windows that glow while a store has visitors, floating labels
// and a few walkers. It lives in a scene of its own; the stage flies the camera there.
import * as THREE from 'three';
import type { Visitor } from '../../service/events';
import { visitorLookFor } from '../../service/events';
import { brandPalette } from '../boards/brandPalette';
import { withLogo } from '../boards/storeLogo';
import { ModelFigure } from '../figures/modelFigure';
import type { Character } from '../models/modelSet';
import { makeCanvas, roundedRect, type Painter } from '../kit/canvas';
import { addGlassGlow, glowHeight, streetGlassGlow } from '../kit/night';
import { contactShadow, glowDisc, lampGlow, nightGlowDisc, nightLampGlow } from '../kit/lighting';
import { addObjectVaryings, declareUniform, patchShader } from '../kit/shaderPatch';
import type { StageCache } from '../kit/stageCache';
import { houseModelFor } from './houseModels';
import {
  at, builtFront, hoverLift, houseStates, road, pavement, slotS, stateOf, streetElevation, streetFraming,
  streetShape, streetSpan, walkerAt, walkerLoopLength, walkerSpeed, type StreetShape,
} from './streetArc';
import { addLabel, houseLabel, labelLayout, refreshLabel, type HouseLabel, type StreetHouse } from './streetLabels';
import { isolate } from '../../ui/bidi';
import { fitSignText } from './signText';
import { bandSlices } from './streetBand';
import { streetColour } from './streetLight';
import {
  walkerBody, walkerColours, walkerFacing, walkerHead, walkerHips, walkerScale, walkerShoulders, walkerStride, type WalkerColours,
} from './streetWalkers';
import { windowRuleGlsl, windowRuleOf, type WindowRule } from './windowRules';
import { frontPalette, paletteTexels, paletteTexture } from './frontPalette';
import { emptyLotShape } from './emptyLotShape';
import { awningShape, shopFrontShape } from './builtFrontShape';

interface BuiltFrontPaint { palette: string[]; map: THREE.DataTexture; glow: THREE.DataTexture }

export type { StreetHouse } from './streetLabels';

export interface StreetLook { target: [number, number, number]; view: number; wide: number; radius: number; phi: number; theta: number }

interface Slot {
  id: string;
  group: THREE.Group;
  top: number;
  lift: number;
  inv: THREE.Matrix4;
  bounds: THREE.Box3;
  label: HouseLabel;
  state: number;
  meshes: THREE.Mesh[];
  pool: THREE.Mesh | null;
  /** A built front's palette and its two palette textures. */
  front: BuiltFrontPaint | null;
  hovered: boolean;
  shownAt: string;
}

const signFont = (size: number) => `700 ${size}px 'Plus Jakarta Sans', system-ui, sans-serif`;

/** A copy of a model material that greys and shades by the house's state and lights its windows at night. */
function streetHouseMaterial(base: THREE.Material, state: 0 | 1 | 2, rule: WindowRule, night: { value: number }, cache: Map<string, THREE.Material>): THREE.Material {
  const key = `${base.uuid}/${state}`;
  const kept = cache.get(key);
  if (kept) return kept;
  const material = base.clone();
  const s = houseStates[state];
  patchShader(material, `street-house-${rule}`, (shader) => {
    addObjectVaryings(shader);
    shader.uniforms.uNight = night;
    shader.uniforms.uGrey = { value: s.grey };
    shader.uniforms.uShade = { value: s.shade };
    shader.uniforms.uGlowState = { value: s.glow };
    for (const name of ['uNight', 'uGrey', 'uShade', 'uGlowState']) declareUniform(shader, 'float', name);
    shader.fragmentShader = shader.fragmentShader
      .replace('#include <color_fragment>', `#include <color_fragment>
        float greyOf = dot(diffuseColor.rgb, vec3(0.299, 0.587, 0.114));
        diffuseColor.rgb = mix(diffuseColor.rgb, vec3(greyOf), uGrey) * uShade;`)
      .replace('#include <emissivemap_fragment>', `#include <emissivemap_fragment>
        totalEmissiveRadiance = mix(totalEmissiveRadiance, vec3(dot(totalEmissiveRadiance, vec3(0.299, 0.587, 0.114))), uGrey) * uShade;
        if (uNight > 0.0) {
          #ifdef USE_MAP
            vec3 paint = texture2D(map, vMapUv).rgb;
          #else
            vec3 paint = diffuse;
          #endif
          paint = pow(max(paint, vec3(0.0)), vec3(0.4545));
          float lit = 0.0;
          ${windowRuleGlsl[rule]}
          lit *= 1.0 - smoothstep(0.3, 0.5, abs(normalize(vObjNormal).y));
          totalEmissiveRadiance += vec3(1.0, 0.706, 0.361) * ${rule === 'dark' ? '2.6' : '1.9'} * uGlowState * lit * uNight;
        }`);
  });
  cache.set(key, material);
  return material;
}

export class StreetOfShops {
  readonly root = new THREE.Scene();
  look: StreetLook;
  reach = 12;
  builds = 0;
  private built: THREE.Group | null = null;
  private slots: Slot[] = [];
  private readonly houseModels: THREE.Object3D[] = [];
  private readonly houseScale: number[] = [];
  private readonly shape: StreetShape;
  private readonly rule: WindowRule;
  private identity = '';
  private houses: StreetHouse[] = [];
  private signCanvas: ReturnType<typeof makeCanvas> | null = null;
  private signTexture: THREE.CanvasTexture | null = null;
  private readonly lit = new Map<string, THREE.Material>();
  private readonly own: Array<{ dispose(): void }> = [];
  private walkers: {
    count: number; body: THREE.InstancedMesh; head: THREE.InstancedMesh; hair: THREE.InstancedMesh; legs: THREE.InstancedMesh; arms: THREE.InstancedMesh;
  } | null = null;
  private walked = 0;
  private clock = 0;
  /** The walkers drawn as shoppers' figures (none when they are clay figures). */
  walkerFigures: ModelFigure[] = [];
  private mark: THREE.Group | null = null;
  private half = 0;

  constructor(
    private readonly layer: HTMLElement,
    private readonly cx: number,
    private readonly cz: number,
    private readonly onPick: (id: string) => void,
    private readonly lookId: string,
    private readonly props: Map<string, THREE.Object3D>,
    private readonly cache: StageCache,
    private readonly characters: readonly Character[] = [],
  ) {
    const village = lookId === 'village';
    for (let n = 1; n <= 6; n++) {
      const name = village ? `house-${n}` : `street-house-${n}`;
      const model = props.get(`${name}-hd`) ?? props.get(name);
      if (!model) continue;
      const size = new THREE.Box3().setFromObject(model).getSize(new THREE.Vector3());
      this.houseModels.push(model);
      this.houseScale.push(Math.min(4 / Math.max(0.01, size.y), 2.7 / Math.max(0.01, size.x)));
    }
    this.shape = streetShape(this.houseModels.length > 0);
    this.rule = windowRuleOf(lookId);
    // The stage lends the street its sky and sun, and colours its background by the night.
    this.root.background = new THREE.Color(streetColour(lookId));
    const framing = streetFraming(1, this.shape, 4, cx, cz);
    this.look = { ...framing, radius: 60, phi: Math.PI / 2 - streetElevation, theta: Math.PI / 2 };
  }

  get usesModels(): boolean {
    return this.houseModels.length > 0;
  }

  /** The labels in order (tests read them). */
  labels(): HTMLElement[] {
    return this.slots.map((s) => s.label.el);
  }

  show(houses: StreetHouse[]): boolean {
    const identity = JSON.stringify(houses.map((h) => [h.id, h.name, h.logo, h.color]));
    const rebuilt = identity !== this.identity;
    this.houses = houses;
    if (rebuilt) {
      this.identity = identity;
      this.build(houses);
    }
    houses.forEach((house, i) => this.refresh(this.slots[i]!, house, i));
    this.layer.hidden = false;
    for (const slot of this.slots) slot.label.el.hidden = false;
    return rebuilt;
  }

  hide(): void {
    this.pointed = null;
    for (const slot of this.slots) {
      slot.label.el.hidden = true;
      slot.hovered = false;
      slot.lift = 0;
      slot.group.position.y = 0;
      slot.group.updateMatrix();
    }
  }

  private clear(): void {
    for (const slot of this.slots) slot.label.el.remove();
    this.slots = [];
    if (this.built) this.root.remove(this.built);
    this.built = null;
    for (const thing of this.own.splice(0)) thing.dispose();
    for (const material of this.lit.values()) material.dispose();
    this.lit.clear();
    this.walkers = null;
    this.walkerFigures = [];
  }

  private build(houses: StreetHouse[]): void {
    this.clear();
    this.builds += 1;
    const n = houses.length;
    const { pitch, end, cellHeight } = this.shape;
    const { half, reach } = streetSpan(n, this.shape);
    this.half = half;
    this.reach = reach;
    const group = new THREE.Group();
    this.built = group;
    // the sign canvas: two cells a row
    const canvas = makeCanvas(652, (cellHeight + 6) * Math.max(1, Math.ceil(n / 2)));
    this.signCanvas = canvas;
    const texture = new THREE.CanvasTexture(canvas.canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    texture.anisotropy = 4;
    this.signTexture = texture;
    this.own.push(texture);
    const signMaterial = new THREE.MeshBasicMaterial({ map: texture, alphaTest: 0.5 });
    this.own.push(signMaterial);
    const models = houseModelFor(houses.map((h) => h.id), this.houseModels.length);
    const doc = this.layer.ownerDocument;
    let tallest = 0;
    for (let i = 0; i <= n; i++) {
      const house = houses[i];
      const s = slotS(i, half, pitch);
      const p = at(s, 0, this.cx, this.cz);
      const slotGroup = new THREE.Group();
      slotGroup.position.set(p.x, 0, p.z);
      slotGroup.rotation.y = p.yaw;
      let top: number;
      let bounds: THREE.Box3;
      const meshes: THREE.Mesh[] = [];
      let pool: THREE.Mesh | null = null;
      let front: BuiltFrontPaint | null = null;
      if (!house) {
        ({ top, bounds } = this.addPlot(slotGroup));
      } else if (this.houseModels.length) {
        const m = models[i]!;
        const k = this.houseScale[m]!;
        const clone = this.houseModels[m]!.clone(true);
        clone.scale.setScalar(k);
        clone.position.set(-0.6, 0, 0);
        clone.traverse((node) => {
          const mesh = node as THREE.Mesh;
          if (!mesh.isMesh) return;
          mesh.castShadow = mesh.receiveShadow = true;
          mesh.userData.base = mesh.material;
          meshes.push(mesh);
        });
        slotGroup.add(clone);
        const box = new THREE.Box3().setFromObject(clone);
        const height = box.max.y;
        top = height + 0.3;
        this.addHangingSign(slotGroup, signMaterial, i, house, box);
        pool = nightGlowDisc(this.cache, 3.2);
        pool.scale.set(1, 2.6 / 3.2, 1);
        pool.rotation.x = -Math.PI / 2;
        pool.position.set(0, 0.02, 1.6);
        slotGroup.add(pool);
        const shadow = contactShadow(this.cache, box.max.x - box.min.x + 0.9, box.max.z - box.min.z + 0.9);
        shadow.position.set(-0.6, 0.01, 0);
        slotGroup.add(shadow);
        bounds = new THREE.Box3(new THREE.Vector3(box.min.x, 0, box.min.z), new THREE.Vector3(box.max.x, height, Math.max(box.max.z, 1.5)));
      } else {
        front = this.addBuiltFront(slotGroup, signMaterial, i, house);
        top = 3.64;
        bounds = new THREE.Box3(new THREE.Vector3(-1.4, 0, -1.2), new THREE.Vector3(1.4, 3.4, 1.8));
      }
      tallest = Math.max(tallest, top);
      group.add(slotGroup);
      const label = house
        ? houseLabel(doc, house, (id) => this.onPick(id), (on) => { slot.hovered = on; })
        : addLabel(doc, (id) => this.onPick(id), (on) => { slot.hovered = on; });
      this.layer.append(label.el);
      const slot: Slot = { id: house?.id ?? 'add', group: slotGroup, top, lift: 0, inv: new THREE.Matrix4(), bounds, label, state: -1, meshes, pool, front, hovered: false, shownAt: '' };
      this.slots.push(slot);
      if (house) this.drawSign(i, house, null);
    }
    this.furnish(group, n, half, pitch, end);
    this.addMark(group);
    this.addWalkers(group, n);
    group.traverse((node) => node.updateMatrix());
    group.updateMatrixWorld(true);
    for (const slot of this.slots) slot.inv.copy(slot.group.matrixWorld).invert();
    this.root.add(group);
    const framing = streetFraming(n, this.shape, tallest, this.cx, this.cz);
    this.look = { ...framing, radius: 60, phi: Math.PI / 2 - streetElevation, theta: Math.PI / 2 };
    // names drawn before the sign font arrived are drawn again once it has
    const fonts = (doc as Document & { fonts?: FontFaceSet }).fonts;
    const build = this.builds;
    fonts?.load?.(signFont(30)).then(() => {
      if (build !== this.builds) return;
      houses.forEach((house, i) => { if (!house.logo) this.drawSign(i, house, null); });
    }, () => {});
    // Logos come trimmed to their visible pixels, so they fill the sign.
    houses.forEach((house, i) => withLogo(house.logo, (logo) => { if (build === this.builds) this.drawSign(i, house, logo); }));
  }

  private cell(i: number): { x: number; y: number; w: number; h: number } {
    const h = this.shape.cellHeight;
    return { x: 326 * (i % 2) + 3, y: (h + 6) * Math.floor(i / 2) + 3, w: 320, h };
  }

  /** Maps a sign plate's UVs onto house i's cell of the sign canvas. */
  private plate(i: number, w: number, h: number, material: THREE.Material): THREE.Mesh {
    const geometry = new THREE.PlaneGeometry(w, h);
    const canvas = this.signCanvas!;
    const W = (canvas.canvas as HTMLCanvasElement).width, H = (canvas.canvas as HTMLCanvasElement).height;
    const c = this.cell(i);
    const uv = geometry.getAttribute('uv') as THREE.BufferAttribute;
    for (let k = 0; k < uv.count; k++) {
      const u = uv.getX(k), v = uv.getY(k);
      uv.setXY(k, (c.x + u * c.w) / W, 1 - (c.y + (1 - v) * c.h) / H);
    }
    this.own.push(geometry);
    return new THREE.Mesh(geometry, material);
  }

  private drawSign(i: number, house: StreetHouse, logo: CanvasImageSource | null): void {
    const canvas = this.signCanvas;
    if (!canvas) return;
    const ctx: Painter = canvas.ctx;
    const c = this.cell(i);
    const models = this.houseModels.length > 0;
    ctx.clearRect(c.x, c.y, c.w, c.h);
    ctx.fillStyle = this.lookId === 'village' ? '#fbf3e3' : '#ffffff';
    roundedRect(ctx, c.x, c.y, c.w, c.h, models ? 10 : c.h / 2);
    ctx.fill();
    if (models) {
      ctx.strokeStyle = 'rgba(94, 64, 48, 0.28)';
      ctx.lineWidth = 2;
      roundedRect(ctx, c.x + 7, c.y + 7, c.w - 14, c.h - 14, 6);
      ctx.stroke();
    }
    const areaW = 320 - (models ? 48 : 72);
    const areaH = c.h - (models ? 36 : 26);
    const midX = c.x + c.w / 2, midY = c.y + c.h / 2;
    if (logo) {
      const lw = (logo as { width: number }).width || 1, lh = (logo as { height: number }).height || 1;
      const k = Math.min(areaW / lw, areaH / lh);
      ctx.drawImage(logo, midX - (lw * k) / 2, midY - (lh * k) / 2, lw * k, lh * k);
    } else {
      const measure = (text: string, size: number) => {
        ctx.font = signFont(size);
        return ctx.measureText(text).width;
      };
      const { size, lines } = fitSignText(house.name, measure, areaW, areaH, models ? 44 : 38);
      ctx.font = signFont(size);
      ctx.fillStyle = '#4a3f3c';
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      lines.forEach((line, k) => ctx.fillText(isolate(line), midX, midY + 2 + (k - (lines.length - 1) / 2) * 1.12 * size));
    }
    if (this.signTexture) this.signTexture.needsUpdate = true;
  }

  private matte(colour: THREE.ColorRepresentation, extra: THREE.MeshStandardMaterialParameters = {}): THREE.MeshStandardMaterial {
    const material = new THREE.MeshStandardMaterial({ color: colour, roughness: 1, metalness: 0, ...extra });
    this.own.push(material);
    return material;
  }

  private mesh(geometry: THREE.BufferGeometry, material: THREE.Material, x: number, y: number, z: number): THREE.Mesh {
    this.own.push(geometry);
    const mesh = new THREE.Mesh(geometry, material);
    mesh.position.set(x, y, z);
    mesh.castShadow = mesh.receiveShadow = true;
    return mesh;
  }

  private addHangingSign(slot: THREE.Group, signMaterial: THREE.Material, i: number, house: StreetHouse, box: THREE.Box3): void {
    const x = box.max.x + 0.15, z = box.max.z + 0.45;
    const wood = this.matte('#5e4030'), light = this.matte('#7b553c');
    slot.add(this.mesh(new THREE.BoxGeometry(0.11, 2.44, 0.11), wood, x, 1.22, z));
    slot.add(this.mesh(new THREE.BoxGeometry(0.3, 0.1, 0.3), wood, x, 0.05, z));
    slot.add(this.mesh(new THREE.BoxGeometry(0.16, 0.08, 0.16), light, x, 2.48, z));
    slot.add(this.mesh(new THREE.BoxGeometry(0.06, 0.06, 1.72), light, x, 2.3, z - 0.86));
    const board = this.matte(brandPalette(house.color, this.lookId)?.base ?? '#7b553c');
    for (const dz of [-0.3, -1.3]) slot.add(this.mesh(new THREE.BoxGeometry(0.02, 0.22, 0.02), this.matte('#3d3533'), x, 2.16, z + dz));
    const b = this.mesh(new THREE.BoxGeometry(0.08, 0.66, 1.5), board, x, 1.74, z - 0.8);
    slot.add(b);
    const plate = this.plate(i, 1.38, 0.54, signMaterial);
    plate.position.set(x + 0.05, 1.74, z - 0.8);
    plate.rotation.y = Math.PI / 2;
    slot.add(plate);
  }

  private addBuiltFront(slot: THREE.Group, signMaterial: THREE.Material, i: number, house: StreetHouse): BuiltFrontPaint {
    const palette = frontPalette(house.color, i, this.lookId);
    const texels = paletteTexels(palette, 0);
    const paint: BuiltFrontPaint = { palette, map: paletteTexture(texels.colour), glow: paletteTexture(texels.glow) };
    const material = this.matte('#ffffff', { map: paint.map, emissive: '#ffffff', emissiveMap: paint.glow, emissiveIntensity: 0.6 });
    this.own.push(paint.map, paint.glow);
    slot.add(this.mesh(shopFrontShape(), material, 0, 0, 0));
    const plate = this.plate(i, 1.68, 0.42, signMaterial);
    plate.position.set(0, 2.86, builtFront.d / 2 + 0.09);
    slot.add(plate);
    slot.add(this.mesh(awningShape(), material, 0, 2.46, builtFront.d / 2));
    const shadow = contactShadow(this.cache, 3.8, 3.4);
    shadow.position.set(0, 0.01, 0.2);
    slot.add(shadow);
    return paint;
  }

  private addPlot(slot: THREE.Group): { top: number; bounds: THREE.Box3 } {
    const village = this.lookId === 'village';
    const plot = !village && this.houseModels.length ? this.props.get('street-plot') : null;
    const board = village && this.houseModels.length ? this.props.get('board') : null;
    if (plot) {
      const clone = plot.clone(true);
      const size = new THREE.Box3().setFromObject(plot).getSize(new THREE.Vector3());
      clone.scale.setScalar(2.7 / Math.max(size.x, size.z, 0.01));
      slot.add(clone);
      return { top: 1.2, bounds: new THREE.Box3(new THREE.Vector3(-1.4, 0, -1.2), new THREE.Vector3(1.4, 1.2, 1.2)) };
    }
    if (board) {
      slot.add(this.mesh(new THREE.BoxGeometry(2.6, 0.06, 2.2), this.matte('#cdbfa8'), 0, 0.03, 0));
      slot.add(this.mesh(new THREE.BoxGeometry(2.2, 0.04, 1.6), this.matte('#a9c088'), 0, 0.07, -0.1));
      const clone = board.clone(true);
      clone.scale.setScalar(1.18);
      clone.rotation.y = 0.16;
      slot.add(clone);
      return { top: 1.78, bounds: new THREE.Box3(new THREE.Vector3(-1.3, 0, -1.1), new THREE.Vector3(1.3, 1.6, 1.1)) };
    }
    const lot = emptyLotShape();
    lot.traverse((node) => {
      const mesh = node as THREE.Mesh;
      if (!mesh.isMesh) return;
      this.own.push(mesh.geometry, mesh.material as THREE.Material);
      mesh.castShadow = mesh.receiveShadow = true;
    });
    slot.add(lot);
    return { top: 1.4, bounds: new THREE.Box3(new THREE.Vector3(-1.3, 0, -1.1), new THREE.Vector3(1.3, 1.4, 1.1)) };
  }

  /** A slab along the arc from s0 to s1 between t0 and t1, its ends rounded with radius r, its top at y. */
  private slab(s0: number, s1: number, t0: number, t1: number, r: number, y: number, thick: number, colour: string): THREE.Mesh {
    const positions: number[] = [];
    const point = (s: number, t: number, h: number): [number, number, number] => {
      const p = at(s, t, this.cx, this.cz);
      return [p.x, h, p.z];
    };
    const quad = (a: number[], b: number[], c: number[], d: number[]) => positions.push(...a, ...b, ...c, ...c, ...b, ...d);
    const slices = bandSlices(s0, s1, t0, t1, r);
    const low = y - thick;
    for (let i = 0; i + 1 < slices.length; i++) {
      const u = slices[i]!, v = slices[i + 1]!;
      quad(point(u.s, u.from, y), point(u.s, u.to, y), point(v.s, v.from, y), point(v.s, v.to, y));
      quad(point(u.s, u.from, y), point(v.s, v.from, y), point(u.s, u.from, low), point(v.s, v.from, low));
      quad(point(u.s, u.to, y), point(v.s, v.to, y), point(u.s, u.to, low), point(v.s, v.to, low));
    }
    for (const end of [slices[0]!, slices[slices.length - 1]!]) {
      quad(point(end.s, end.from, y), point(end.s, end.to, y), point(end.s, end.from, low), point(end.s, end.to, low));
    }
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
    geometry.computeVertexNormals();
    this.own.push(geometry);
    const material = this.matte(colour, { side: THREE.DoubleSide });
    const mesh = new THREE.Mesh(geometry, material);
    mesh.receiveShadow = true;
    return mesh;
  }

  private furnish(group: THREE.Group, n: number, half: number, pitch: number, end: number): void {
    const village = this.lookId === 'village';
    const [roadColour, paving, joints, dashes] = village ? ['#9a9088', '#e2d6c1', '#d0c2ab', '#b5aba0'] : ['#8f8a94', '#dcd5d2', '#c9c0bd', '#aca7b0'];
    group.add(this.slab(-half - end - 0.25, half + end + 0.25, road.from, road.to, road.endRadius, road.top, road.thick, roadColour));
    group.add(this.slab(-half - end, half + end, pavement.from, pavement.to, pavement.endRadius, 0, pavement.thick, paving));
    const place = (object: THREE.Object3D, s: number, t: number, turn = 0) => {
      const p = at(s, t, this.cx, this.cz);
      object.position.set(p.x, object.position.y, p.z);
      object.rotation.y = p.yaw + turn;
      group.add(object);
    };
    for (let s = -half - end + 0.6; s < half + end; s += 1.2) place(this.mesh(new THREE.BoxGeometry(0.03, 0.01, 5.8), this.matte(joints), 0, 0.005, 0), s, 1.1);
    for (let s = -half - end; s < half + end; s += 2.3) place(this.mesh(new THREE.BoxGeometry(1, 0.01, 0.09), this.matte(dashes), 0, road.top + 0.005, 0), s, 5.55, Math.PI / 2);
    const models = this.houseModels.length > 0;
    const prefix = village ? '' : 'street-';
    const model = (name: string) => (models ? this.props.get(`${prefix}${name}`) ?? null : null);
    const lampAt = (s: number) => {
      const m = model('lamp');
      if (m) {
        const clone = m.clone(true);
        clone.scale.setScalar(0.8);
        if (village) addGlassGlow(this.cache.night, clone);
        else streetGlassGlow(this.cache.night, clone);
        const holder = new THREE.Group();
        holder.add(clone);
        const h = glowHeight(clone);
        const sprite = nightLampGlow(this.cache, 1.5);
        sprite.position.y = h / 0.87 * (village ? 0.86 : 0.77);
        holder.add(sprite);
        const disc = nightGlowDisc(this.cache, 3.4);
        disc.rotation.x = -Math.PI / 2;
        disc.position.y = 0.02;
        holder.add(disc);
        place(holder, s, 3.85);
        return;
      }
      const holder = new THREE.Group();
      holder.add(this.mesh(new THREE.CylinderGeometry(0.05, 0.07, 2.2, 10), this.matte('#4a3f3c'), 0, 1.1, 0));
      const lantern = new THREE.Mesh(new THREE.BoxGeometry(0.26, 0.32, 0.26), new THREE.MeshBasicMaterial({ color: '#fff1c9', toneMapped: false }));
      this.own.push(lantern.geometry, lantern.material as THREE.Material);
      lantern.position.y = 2.27;
      holder.add(lantern);
      const sprite = lampGlow(this.cache, 1.5);
      sprite.position.y = 2.27;
      holder.add(sprite);
      const disc = glowDisc(this.cache, 3.4);
      disc.rotation.x = -Math.PI / 2;
      disc.position.y = 0.02;
      holder.add(disc);
      place(holder, s, 3.85);
    };
    const greens = ['#7fa672', '#74996e', '#89ae7c'];
    let trees = 0;
    const treeAt = (s: number, t: number, scale: number) => {
      const m = model('tree');
      if (m) {
        const clone = m.clone(true);
        clone.scale.setScalar(0.76 * scale);
        place(clone, s, t, 1.3);
      } else {
        const holder = new THREE.Group();
        holder.add(this.mesh(new THREE.CylinderGeometry(0.08, 0.11, 1.2, 8), this.matte('#8a5a40'), 0, 0.6, 0));
        holder.add(this.mesh(new THREE.SphereGeometry(0.62, 14, 10), this.matte(greens[trees % 3]!), 0, 1.6, 0));
        holder.scale.setScalar(scale);
        place(holder, s, t);
      }
      trees += 1;
    };
    const benchAt = (s: number) => {
      const m = model('bench');
      if (m) {
        const clone = m.clone(true);
        clone.scale.setScalar(1.08);
        place(clone, s, 3.8, Math.PI);
        return;
      }
      const holder = new THREE.Group();
      const wood = this.matte('#c98f63'), leg = this.matte('#4f4441');
      for (let k = 0; k < 3; k++) holder.add(this.mesh(new THREE.BoxGeometry(1.2, 0.04, 0.1), wood, 0, 0.42, -0.12 + k * 0.12));
      for (let k = 0; k < 2; k++) holder.add(this.mesh(new THREE.BoxGeometry(1.2, 0.08, 0.04), wood, 0, 0.6 + k * 0.14, -0.2));
      for (const sx of [-0.5, 0.5]) for (const sz of [-0.15, 0.15]) holder.add(this.mesh(new THREE.BoxGeometry(0.05, 0.42, 0.05), leg, sx, 0.21, sz));
      place(holder, s, 3.8, Math.PI);
    };
    let lamps = 0;
    const treePlaces: number[] = [];
    for (let k = 0; k < n; k++) {
      const s = half - (k + 0.5) * pitch;
      if (k % 2 === 0 && lamps < 4) { lampAt(s); lamps += 1; }
      if (k % 2 === 1 && treePlaces.length < 4) { treeAt(s, -0.55, 1.05); treePlaces.push(s); }
    }
    if (treePlaces.length) {
      benchAt(treePlaces[0]!);
      if (treePlaces.length > 1) benchAt(treePlaces[treePlaces.length - 1]!);
    } else benchAt(half + 2.1);
    const extra = models ? 0.75 : 0;
    for (const sign of [-1, 1]) {
      treeAt(sign * (half + 2.25 + extra), -0.35, 1.12);
      treeAt(sign * (half + 2.95 + extra), 1.2, 0.84);
    }
    if (!lamps) lampAt(-half - 2);
    const postbox = model('postbox');
    if (postbox) {
      const clone = postbox.clone(true);
      clone.scale.setScalar(0.86);
      place(clone, -half - 1.9, 3.7);
    }
  }

  private addMark(group: THREE.Group): void {
    const w = this.shape.pitch - 0.34, d = 3.9;
    const shape = (ww: number, dd: number, r: number) => {
      const s = new THREE.Shape();
      s.moveTo(-ww / 2 + r, -dd / 2);
      s.lineTo(ww / 2 - r, -dd / 2);
      s.quadraticCurveTo(ww / 2, -dd / 2, ww / 2, -dd / 2 + r);
      s.lineTo(ww / 2, dd / 2 - r);
      s.quadraticCurveTo(ww / 2, dd / 2, ww / 2 - r, dd / 2);
      s.lineTo(-ww / 2 + r, dd / 2);
      s.quadraticCurveTo(-ww / 2, dd / 2, -ww / 2, dd / 2 - r);
      s.lineTo(-ww / 2, -dd / 2 + r);
      s.quadraticCurveTo(-ww / 2, -dd / 2, -ww / 2 + r, -dd / 2);
      return s;
    };
    const outline = shape(w, d, 0.42);
    outline.holes.push(new THREE.Path(shape(w - 0.3, d - 0.3, 0.35).getPoints()));
    const ring = new THREE.ShapeGeometry(outline).rotateX(-Math.PI / 2);
    const fill = new THREE.ShapeGeometry(shape(w - 0.3, d - 0.3, 0.35)).rotateX(-Math.PI / 2);
    const ringMaterial = new THREE.MeshBasicMaterial({ color: '#3fb1a8', transparent: true, opacity: 0.92, depthWrite: false, toneMapped: false });
    const fillMaterial = new THREE.MeshBasicMaterial({ color: '#3fb1a8', transparent: true, opacity: 0.12, depthWrite: false, toneMapped: false });
    this.own.push(ring, fill, ringMaterial, fillMaterial);
    const mark = new THREE.Group();
    const a = new THREE.Mesh(ring, ringMaterial), b = new THREE.Mesh(fill, fillMaterial);
    a.renderOrder = b.renderOrder = 10;
    mark.add(a, b);
    mark.visible = false;
    this.mark = mark;
    group.add(mark);
  }

  private addWalkers(group: THREE.Group, n: number): void {
    const count = Math.min(6, n + 2);
    if (this.houseModels.length && this.characters.length) {
      // Shoppers' own figures, each with a look of its own.
      for (let e = 0; e < count; e++) {
        const character = this.characters[(5 * e + 2) % this.characters.length]!;
        const id = `walker-${e}`;
        const visitor: Visitor = {
          id, name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0, look: visitorLookFor(id),
        };
        try {
          const figure = new ModelFigure(this.cache, character, visitor, false, null);
          figure.root.scale.setScalar(1.05);
          group.add(figure.root);
          this.walkerFigures.push(figure);
        } catch {
          // A figure that cannot be rigged stays away; the street needs none.
        }
      }
      if (this.walkerFigures.length) {
        this.stepWalkers(0);
        return;
      }
    }
    const part = (geometry: THREE.BufferGeometry, each: number, colour: (c: WalkerColours) => string) => {
      const mesh = new THREE.InstancedMesh(geometry, this.matte('#ffffff'), count * each);
      this.own.push(geometry);
      for (let e = 0; e < count; e++) {
        const tint = new THREE.Color(colour(walkerColours(e)));
        for (let k = 0; k < each; k++) mesh.setColorAt(each * e + k, tint);
      }
      mesh.frustumCulled = false;
      mesh.castShadow = true;
      group.add(mesh);
      return mesh;
    };
    this.walkers = {
      count,
      body: part(new THREE.CapsuleGeometry(0.13, 0.24, 4, 10), 1, (c) => c.top),
      head: part(new THREE.SphereGeometry(walkerHead.radius, 12, 10), 1, (c) => c.skin),
      hair: part(new THREE.SphereGeometry(walkerHead.radius + 0.012, 12, 6, 0, Math.PI * 2, 0, Math.PI * 0.52), 1, (c) => c.hair),
      legs: part(new THREE.CapsuleGeometry(0.05, 0.24, 3, 8).translate(0, -0.17, 0), 2, (c) => c.legs),
      arms: part(new THREE.CapsuleGeometry(0.038, 0.26, 3, 8).translate(0, -0.17, 0), 2, (c) => c.top),
    };
    this.stepWalkers(0);
  }

  private stepWalkers(dt: number): void {
    this.walked += dt * walkerSpeed;
    this.clock += dt;
    const loop = walkerLoopLength(this.half);
    const figures = this.walkerFigures;
    figures.forEach((figure, e) => {
      const d = ((e + 0.035 * ((37 * e) % 10)) / figures.length) * loop + this.walked;
      const w = walkerAt(d, this.half);
      const p = at(w.s, w.t, this.cx, this.cz);
      figure.root.position.set(p.x, 0, p.z);
      figure.root.rotation.y = walkerFacing(p.yaw, w.dir, w.turn);
      figure.pose('walk', this.clock + 0.37 * e, dt);
    });
    const walkers = this.walkers;
    if (!walkers) return;
    const root = new THREE.Matrix4();
    const local = new THREE.Matrix4();
    const swing = new THREE.Matrix4();
    const m = new THREE.Matrix4();
    const up = new THREE.Vector3(0, 1, 0);
    const q = new THREE.Quaternion();
    const scale = new THREE.Vector3(walkerScale, walkerScale, walkerScale);
    for (let e = 0; e < walkers.count; e++) {
      const d = ((e + 0.035 * ((37 * e) % 10)) / walkers.count) * loop + this.walked;
      const w = walkerAt(d, this.half);
      const p = at(w.s, w.t, this.cx, this.cz);
      const stride = walkerStride(d);
      q.setFromAxisAngle(up, walkerFacing(p.yaw, w.dir, w.turn));
      root.compose(new THREE.Vector3(p.x, stride.bob * walkerScale, p.z), q, scale);
      walkers.body.setMatrixAt(e, m.multiplyMatrices(root, local.makeTranslation(0, walkerBody.y, 0)));
      walkers.head.setMatrixAt(e, m.multiplyMatrices(root, local.makeTranslation(0, walkerHead.y, 0)));
      // The hair cap sits on the crown, tipped back.
      walkers.hair.setMatrixAt(e, m.multiplyMatrices(root, local.makeTranslation(0, walkerHead.y + 0.01, -0.015)).multiply(swing.makeRotationX(-0.32)));
      for (const [k, side] of [[0, 1], [1, -1]] as const) {
        // A positive swing brings the limb forward (+z), which is a turn about x by minus the swing.
        walkers.legs.setMatrixAt(2 * e + k, m.multiplyMatrices(root, local.makeTranslation(side * walkerHips.x, walkerHips.y, 0)).multiply(swing.makeRotationX(-stride.legs[k])));
        walkers.arms.setMatrixAt(2 * e + k, m.multiplyMatrices(root, local.makeTranslation(side * walkerShoulders.x, walkerShoulders.y, 0)).multiply(swing.makeRotationX(-stride.arms[k])));
      }
    }
    for (const mesh of [walkers.body, walkers.head, walkers.hair, walkers.legs, walkers.arms]) mesh.instanceMatrix.needsUpdate = true;
  }

  private refresh(slot: Slot, house: StreetHouse, index: number): void {
    const state = stateOf(house.visitors);
    refreshLabel(slot.label, house, this.crowded && index % 2 === 1);
    if (house.active && this.mark) {
      const p = at(slotS(index, this.half, this.shape.pitch), 0.38, this.cx, this.cz);
      this.mark.position.set(p.x, 0.03, p.z);
      this.mark.rotation.y = p.yaw;
      this.mark.visible = true;
      this.mark.updateMatrix();
    }
    if (state === slot.state) return;
    slot.state = state;
    if (slot.front) {
      const texels = paletteTexels(slot.front.palette, state);
      slot.front.map.image.data!.set(texels.colour);
      slot.front.glow.image.data!.set(texels.glow);
      slot.front.map.needsUpdate = slot.front.glow.needsUpdate = true;
    }
    for (const mesh of slot.meshes) {
      const base = mesh.userData.base as THREE.Material | THREE.Material[];
      mesh.material = Array.isArray(base)
        ? base.map((m) => streetHouseMaterial(m, state, this.rule, this.cache.night.uniform, this.lit))
        : streetHouseMaterial(base, state, this.rule, this.cache.night.uniform, this.lit);
    }
    if (slot.pool) slot.pool.visible = state === 2;
  }

  private crowded = false;

  /** The id under the pointer's ray, or null. */
  pick(ray: THREE.Ray): string | null {
    let best: { id: string; distance: number } | null = null;
    const local = new THREE.Ray();
    const hit = new THREE.Vector3();
    for (const slot of this.slots) {
      local.copy(ray).applyMatrix4(slot.inv);
      if (!local.intersectBox(slot.bounds, hit)) continue;
      const distance = hit.applyMatrix4(slot.group.matrixWorld).distanceTo(ray.origin);
      if (!best || distance < best.distance) best = { id: slot.id, distance };
    }
    return best?.id ?? null;
  }

  private pointed: string | null = null;

  hover(ray: THREE.Ray | null): boolean {
    this.pointed = ray ? this.pick(ray) : null;
    return this.pointed !== null;
  }

  step(dt: number): void {
    const f = Math.min(1, 12 * dt);
    for (const slot of this.slots) {
      const goal = slot.hovered || slot.id === this.pointed ? hoverLift : 0;
      if (slot.lift === goal) continue;
      slot.lift += (goal - slot.lift) * f;
      if (Math.abs(goal - slot.lift) < 0.002) slot.lift = goal;
      slot.group.position.y = slot.lift;
      slot.group.updateMatrix();
      slot.group.updateMatrixWorld(true);
    }
    this.stepWalkers(dt);
  }

  /** Moves the labels over their houses after a frame. */
  place(camera: THREE.OrthographicCamera, width: number, height: number): void {
    const p = (height * camera.zoom) / Math.max(0.001, camera.top - camera.bottom);
    const layout = labelLayout(p, this.shape.pitch);
    if (layout.crowded !== this.crowded) {
      this.crowded = layout.crowded;
      this.houses.forEach((house, i) => this.refresh(this.slots[i]!, house, i));
    }
    this.layer.style.setProperty('--lot-room', `${layout.room}px`);
    this.layer.classList.toggle('lots-narrow', layout.narrow);
    const v = new THREE.Vector3();
    for (const slot of this.slots) {
      slot.group.getWorldPosition(v);
      v.y = slot.top + slot.lift;
      v.project(camera);
      const x = Math.round(((v.x + 1) / 2) * width * 10) / 10;
      const y = Math.round(((1 - v.y) / 2) * height * 10) / 10;
      const key = `${x},${y},${layout.scale}`;
      if (key === slot.shownAt) continue;
      slot.shownAt = key;
      slot.label.el.style.transform = `translate(${x}px, ${y}px) translate(-50%, -100%) scale(${layout.scale})`;
    }
  }

  dispose(): void {
    this.clear();
    this.identity = '';
  }
}
