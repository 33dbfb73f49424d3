// The street of shops: one house per connected store along an arc, an add plot at the end,
// signs with the stores' names, windows that glow while a store has visitors, floating labels
// and a few walkers. It lives in a scene of its own; the stage flies the camera there.
// Where everything stands is the street's layout (streetLayout); this builds the scene from it
// and keeps the houses, labels and walkers up to date.
import * as THREE from 'three';
import { withLogo } from '../boards/storeLogo';
import type { ModelFigure } from '../figures/modelFigure';
import type { Character } from '../models/modelSet';
import type { StageCache } from '../kit/stageCache';
import { activeStoreMark } from './activeStoreMark';
import { houseModelFor } from './houseModels';
import { SignSheet, signFont } from './signSheet';
import { hoverLift, stateOf, streetElevation, streetFraming, streetShape, streetSpan, type StreetShape } from './streetArc';
import { furnishStreet } from './streetFurnishing';
import { streetHouseMaterial } from './streetHouseMaterial';
import { addLabel, houseLabel, labelLayout, refreshLabel, type HouseLabel, type StreetHouse } from './streetLabels';
import { lotPlaces, markPlace } from './streetLayout';
import { streetColour } from './streetLight';
import { addPlotLot, builtFrontLot, modelHouseLot, type BuiltFrontPaint, type LotDrawing, type LotKit } from './streetLots';
import { StreetParts } from './streetParts';
import { paletteTexels } from './frontPalette';
import { windowRuleOf, type WindowRule } from './windowRules';
import { WalkerCrowd } from './walkerCrowd';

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
  private readonly lit = new Map<string, THREE.Material>();
  private readonly parts = new StreetParts();
  private readonly crowd: WalkerCrowd;
  private mark: THREE.Group | null = null;
  private half = 0;
  private crowded = false;
  private pointed: string | null = null;

  constructor(
    private readonly layer: HTMLElement,
    private readonly cx: number,
    private readonly cz: number,
    private readonly onPick: (id: string) => void,
    private readonly lookId: string,
    private readonly props: Map<string, THREE.Object3D>,
    private readonly cache: StageCache,
    characters: readonly Character[] = [],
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
    this.crowd = new WalkerCrowd(cache, characters, cx, cz);
    // The stage lends the street its sky and sun, and colours its background by the night.
    this.root.background = new THREE.Color(streetColour(lookId));
    const framing = streetFraming(1, this.shape, 4, cx, cz);
    this.look = { ...framing, radius: 60, phi: Math.PI / 2 - streetElevation, theta: Math.PI / 2 };
  }

  get usesModels(): boolean {
    return this.houseModels.length > 0;
  }

  /** The walkers drawn as shoppers' figures (none when they are clay figures). */
  get walkerFigures(): ModelFigure[] {
    return this.crowd.figures;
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
    this.parts.dispose();
    for (const material of this.lit.values()) material.dispose();
    this.lit.clear();
    this.crowd.clear();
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
    const models = this.usesModels;
    const signs = new SignSheet(n, cellHeight, models, this.lookId, this.parts);
    const kit: LotKit = { parts: this.parts, signs, cache: this.cache, lookId: this.lookId, props: this.props };
    const houseModel = houseModelFor(houses.map((h) => h.id), this.houseModels.length);
    const doc = this.layer.ownerDocument;
    let tallest = 0;
    for (const place of lotPlaces(n, this.shape, this.cx, this.cz)) {
      const i = place.house;
      const house = i === null ? null : houses[i]!;
      const lot = new THREE.Group();
      lot.position.set(place.x, 0, place.z);
      lot.rotation.y = place.yaw;
      let drawing: LotDrawing;
      if (i === null || !house) drawing = addPlotLot(lot, kit, models);
      else if (models) {
        const m = houseModel[i]!;
        drawing = modelHouseLot(lot, kit, i, house, this.houseModels[m]!, this.houseScale[m]!);
      } else drawing = builtFrontLot(lot, kit, i, house);
      tallest = Math.max(tallest, drawing.top);
      group.add(lot);
      const hovered = (on: boolean) => { slot.hovered = on; };
      const label = house ? houseLabel(doc, house, (id) => this.onPick(id), hovered) : addLabel(doc, (id) => this.onPick(id), hovered);
      this.layer.append(label.el);
      const slot: Slot = {
        id: house?.id ?? 'add', group: lot, top: drawing.top, lift: 0, inv: new THREE.Matrix4(), bounds: drawing.bounds, label, state: -1,
        meshes: drawing.meshes, pool: drawing.pool, front: drawing.front, hovered: false, shownAt: '',
      };
      this.slots.push(slot);
      if (house && i !== null) signs.draw(i, house, null);
    }
    furnishStreet(group, { parts: this.parts, cache: this.cache, lookId: this.lookId, props: this.props, models, cx: this.cx, cz: this.cz }, n, half, pitch, end);
    this.mark = activeStoreMark(this.parts, pitch);
    group.add(this.mark);
    this.crowd.build(group, this.parts, n, half, models);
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
      houses.forEach((house, i) => { if (!house.logo) signs.draw(i, house, null); });
    }, () => {});
    // Logos come trimmed to their visible pixels, so they fill the sign.
    houses.forEach((house, i) => withLogo(house.logo, (logo) => { if (build === this.builds) signs.draw(i, house, logo); }));
  }

  private refresh(slot: Slot, house: StreetHouse, index: number): void {
    const state = stateOf(house.visitors);
    refreshLabel(slot.label, house, this.crowded && index % 2 === 1);
    if (house.active && this.mark) {
      const p = markPlace(index, this.half, this.shape.pitch, this.cx, this.cz);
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
    this.crowd.step(dt);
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
