import * as THREE from 'three';
import { beforeAll, describe, expect, it } from 'vitest';
import { freshStageState } from '../../../web/stage/core/stageState';
import { makeBag, setBagMaker } from '../../../web/stage/figures/accessories';
import { matte, paintedMaterial, paintedTexture, sharedGeometry } from '../../../web/stage/kit/materials';
import type { ModelSet } from '../../../web/stage/models/modelSet';
import { installCanvas } from './fixtures/canvasShim';

beforeAll(installCanvas);

type Disposable = THREE.Material | THREE.Texture | THREE.BufferGeometry;

/** Answers how many of the things have been disposed. */
function watch(things: Disposable[]): () => number {
  const freed = new Set<Disposable>();
  for (const thing of things) thing.addEventListener('dispose', () => freed.add(thing));
  return () => freed.size;
}

function modelSet(): { set: ModelSet; parts: Disposable[] } {
  const texture = new THREE.Texture();
  const material = new THREE.MeshStandardMaterial({ map: texture });
  const geometry = new THREE.BoxGeometry();
  const scene = new THREE.Group().add(new THREE.Mesh(geometry, material));
  const set: ModelSet = { props: new Map([['shelves', scene]]), shoppers: [], byName: new Map(), staff: null, staff2: null };
  return { set, parts: [texture, material, geometry] };
}

describe('a stage cache', () => {
  it('keeps one of each thing per stage, and two stages never the same one', () => {
    const one = freshStageState().cache;
    const two = freshStageState().cache;
    expect(paintedMaterial(one, 'timber')).toBe(paintedMaterial(one, 'timber'));
    expect(paintedMaterial(one, 'timber')).not.toBe(paintedMaterial(two, 'timber'));
    expect(paintedTexture(one, 'timber')).not.toBe(paintedTexture(two, 'timber'));
    expect(matte(one, '#123456')).not.toBe(matte(two, '#123456'));
  });

  it('registers its glowing materials with its own night only', () => {
    const one = freshStageState();
    const two = freshStageState();
    const material = paintedMaterial(one.cache, 'plaster');
    expect(one.night.glowBase(material)).toBe(0.2);
    expect(two.night.glowBase(material)).toBeUndefined();
  });

  it('hands each stage its own shopping bag maker', () => {
    const one = freshStageState().cache;
    const two = freshStageState().cache;
    const branded = new THREE.Group();
    setBagMaker(one, () => branded);
    expect(makeBag(one)).toBe(branded);
    expect(makeBag(two)).not.toBe(branded);
  });

  it('frees what it keeps, with the textures of its materials, and forgets it', () => {
    const cache = freshStageState().cache;
    const painted = paintedMaterial(cache, 'planks');
    const shape = matte(cache, '#abcdef');
    const geometry = sharedGeometry(cache, 'plane/1/1', () => new THREE.PlaneGeometry(1, 1));
    const freed = watch([painted, painted.map!, shape, geometry]);
    cache.dispose();
    expect(freed()).toBe(4);
    expect(paintedMaterial(cache, 'planks')).not.toBe(painted);
  });

  it('frees the models it loaded, and those still loading once they arrive', async () => {
    const cache = freshStageState().cache;
    const loaded = modelSet();
    const late = modelSet();
    let arrive: (set: ModelSet) => void = () => {};
    cache.modelSets.set('soft-clay', Promise.resolve(loaded.set));
    cache.modelSets.set('village', new Promise((resolve) => (arrive = resolve)));
    const freedLoaded = watch(loaded.parts);
    const freedLate = watch(late.parts);
    cache.dispose();
    await Promise.resolve();
    expect(freedLoaded()).toBe(3);
    expect(cache.modelSets.size).toBe(0);
    arrive(late.set);
    await new Promise((ok) => setTimeout(ok, 0));
    expect(freedLate()).toBe(3);
  });
});
