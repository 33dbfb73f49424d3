// Loading a look's models: every file at once, each fitted to its height; a missing or broken
// file is simply left out and the builders use their shapes made from primitives instead.
import * as THREE from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';
import type { StageCache } from '../kit/stageCache';
import { fitModel } from './fitModel';
import { findTableTop, hideInBox, addTableCard, tableStand } from './tableTop';
import {
  characterHeight, fixtureHeight, heroHeight, heroWidthShare, lookModelNames, modelLooks, modelFit, shopperCharacters,
} from './modelTables';

export interface Character {
  scene: THREE.Object3D;
  height: number;
}

export interface ModelSet {
  props: Map<string, THREE.Object3D>;
  shoppers: Character[];
  byName: Map<string, Character>;
  staff: Character | null;
  staff2: Character | null;
}

/** One loader for every file, reporting to the page's default loading manager. */
export const modelLoader = new GLTFLoader(THREE.DefaultLoadingManager);

const hasModels = (look: string) => (modelLooks as readonly string[]).includes(look);

async function readScene(url: string): Promise<THREE.Object3D | null> {
  try {
    const gltf = await modelLoader.loadAsync(url);
    return gltf.scene ?? null;
  } catch {
    return null;
  }
}

export async function loadProp(cache: StageCache, look: string, name: string): Promise<[string, THREE.Object3D] | null> {
  const fit = modelFit(look, name);
  if (!fit) return null;
  const scene = await readScene(`/models/${look}/${name}.glb`);
  if (!scene) return null;
  try {
    return [name, fitModel(cache, scene, fit.h, fit.yaw ?? 0, look, name)];
  } catch {
    return null;
  }
}

/** A character turned to face +z (its left arm on +x) and fitted to the character height. */
export function fitCharacter(cache: StageCache, scene: THREE.Object3D, look: string, name: string): Character {
  scene.updateMatrixWorld(true);
  const left = scene.getObjectByName('LeftArm');
  const right = scene.getObjectByName('RightArm');
  let yaw = 0;
  if (left && right) {
    const lx = left.getWorldPosition(new THREE.Vector3()).x;
    const rx = right.getWorldPosition(new THREE.Vector3()).x;
    if (lx < rx) yaw = Math.PI;
  }
  return { scene: fitModel(cache, scene, characterHeight, yaw, look, name), height: characterHeight };
}

export async function loadCharacter(cache: StageCache, look: string, name: string): Promise<Character | null> {
  const scene = await readScene(`/models/${look}/${name}.glb`);
  if (!scene) return null;
  try {
    return fitCharacter(cache, scene, look, name);
  } catch {
    return null;
  }
}

function emptySet(): ModelSet {
  return { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };
}

export async function loadLookModels(cache: StageCache, look: string): Promise<ModelSet> {
  if (!hasModels(look)) return emptySet();
  const [props, shoppers, staff, staff2] = await Promise.all([
    Promise.all(lookModelNames(look).map((name) => loadProp(cache, look, name))),
    Promise.all(shopperCharacters.map(async (name) => [name, await loadCharacter(cache, look, name)] as const)),
    loadCharacter(cache, look, 'staff'),
    loadCharacter(cache, look, 'staff-2'),
  ]);
  const set = emptySet();
  for (const entry of props) if (entry) set.props.set(entry[0], entry[1]);
  for (const [name, character] of shoppers) {
    if (!character) continue;
    set.shoppers.push(character);
    set.byName.set(name, character);
  }
  set.staff = staff;
  set.staff2 = staff2;
  return set;
}

async function loadTypeFile(cache: StageCache, look: string, type: string, part: string, height: number): Promise<THREE.Object3D | null> {
  const scene = await readScene(`/models/${look}/types/${type}/${part}.glb`);
  if (!scene) return null;
  try {
    return fitModel(cache, scene, height, 0, look);
  } catch {
    return null;
  }
}

const heightOf = (object: THREE.Object3D) => new THREE.Box3().setFromObject(object).getSize(new THREE.Vector3());

/** Puts a store type's bay, fixture and hero table into the props map. */
export async function loadTypeModels(cache: StageCache, look: string, type: string, props: Map<string, THREE.Object3D>): Promise<void> {
  let hero: THREE.Object3D | null = null;
  if (type === 'fashion') {
    if (look !== 'village') return;
    hero = props.get('mannequin') ?? null;
  } else {
    const [bay, fixture, heroModel] = await Promise.all([
      loadTypeFile(cache, look, type, 'bay', modelFit(look, 'shelves')?.h ?? 2.05),
      loadTypeFile(cache, look, type, 'fixture', fixtureHeight(type, look)),
      loadTypeFile(cache, look, type, 'hero', 0.72),
    ]);
    if (bay) props.set('shelves', bay);
    if (fixture) props.set('rack', fixture);
    if (heroModel) props.set('hero', heroModel);
    hero = heroModel;
  }
  if (!hero) return;
  props.set('table', composeHeroTable(cache, look, type, hero, look === 'village' ? props.get('table') ?? null : tableStand()));
}

/** The hero item on its table, scaled to its height and to the top's width. */
export function composeHeroTable(cache: StageCache, look: string, type: string, hero: THREE.Object3D, tableModel: THREE.Object3D | null): THREE.Object3D {
  const c = heroHeight(type, look);
  const item = hero.clone();
  const size = heightOf(item);
  if (!tableModel) {
    item.scale.multiplyScalar(size.y > 0 ? c / size.y : 1);
    return item;
  }
  const table = tableModel.clone();
  const top = findTableTop(table);
  const scale = Math.min(size.y > 0 ? c / size.y : 1, (top.width * heroWidthShare) / Math.max(size.x, size.z, 1e-6));
  item.scale.multiplyScalar(scale);
  item.position.set(top.centre[0], top.y, top.centre[1]);
  if (top.card) {
    hideInBox(cache, table, top.card);
    addTableCard(cache, table, top.y);
  }
  const group = new THREE.Group();
  group.add(table, item);
  return group;
}

/**
 * The fitted models of a look and store type, loaded once per stage: their materials glow with
 * that stage's night. Never rejects; sets are shared within the stage, so place clones.
 */
export function loadModels(cache: StageCache, look: string, storeType = 'fashion'): Promise<ModelSet> {
  const sets = cache.modelSets;
  let base = sets.get(look);
  if (!base) {
    base = loadLookModels(cache, look).catch(() => emptySet());
    sets.set(look, base);
  }
  if (look === 'soft-clay' && storeType === 'fashion') return base;
  const key = `${look}/${storeType}`;
  let set = sets.get(key);
  if (!set) {
    set = base
      .then(async (b) => {
        const props = new Map(b.props);
        await loadTypeModels(cache, look, storeType, props);
        return { ...b, props };
      })
      .catch(() => emptySet());
    sets.set(key, set);
  }
  return set;
}
