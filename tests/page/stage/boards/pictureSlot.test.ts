import { afterEach, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { PictureCache, type PictureLoader } from '../../../../web/stage/boards/pictureCache';
import { pictureLoader, usePictureCache } from '../../../../web/stage/boards/scenePictures';
import { PictureSlot } from '../../../../web/stage/boards/pictureSlot';

const settled = () => new Promise((r) => setTimeout(r, 0));

function fakeCache() {
  const loads: string[] = [];
  const freed: THREE.Material[] = [];
  const answers = new Map<string, number | 'fail'>();
  const loader: PictureLoader<THREE.Material> = {
    load: (url) => {
      loads.push(url);
      const a = answers.get(url) ?? 1;
      return a === 'fail' ? Promise.reject(new Error('no')) : Promise.resolve({ mat: new THREE.MeshBasicMaterial(), aspect: a });
    },
    free: (mat) => { freed.push(mat); },
  };
  const cache = new PictureCache(loader);
  usePictureCache(cache);
  return { cache, loads, freed, answers };
}

afterEach(() => usePictureCache(new PictureCache(pictureLoader)));

describe('picture slot', () => {
  it('two slots showing one address load it once; the material goes when both are disposed', async () => {
    const { cache, loads, freed } = fakeCache();
    const a = new PictureSlot(0.4, 0.5);
    const b = new PictureSlot(0.3, 0.3);
    a.show('https://x/p.jpg');
    b.show('https://x/p.jpg');
    await settled();
    expect(loads).toEqual(['https://x/p.jpg']);
    expect(a.shows && b.shows).toBe(true);
    expect(a.mesh.material).toBe(b.mesh.material);
    a.dispose();
    expect(freed).toHaveLength(0);
    b.dispose();
    expect(freed).toHaveLength(1);
    expect(cache.size).toBe(0);
  });

  it.each([
    // box w, h, picture aspect → shown w, h
    [0.4, 0.5, 1, 0.4, 0.4],
    [0.4, 0.5, 2, 0.4, 0.2],
    [0.4, 0.5, 0.5, 0.25, 0.5],
    [0.64, 0.5, 0.8, 0.4, 0.5],
  ])('fits a picture into %s x %s keeping aspect %s', async (w, h, aspect, sw, sh) => {
    const { answers } = fakeCache();
    answers.set('https://x/a.jpg', aspect);
    const slot = new PictureSlot(w, h, { unit: 2 });
    slot.show('https://x/a.jpg');
    await settled();
    expect(slot.mesh.scale.x * 2).toBeCloseTo(sw);
    expect(slot.mesh.scale.y * 2).toBeCloseTo(sh);
  });

  it('shows its stand-in or hides without a picture, and a failed picture leaves the cache', async () => {
    const { cache, answers } = fakeCache();
    answers.set('https://x/bad.jpg', 'fail');
    const rest = new THREE.MeshBasicMaterial();
    const seen: boolean[] = [];
    const card = new THREE.Object3D();
    const withRest = new PictureSlot(0.6, 0.5, { rest, restW: 0.42, restH: 0.42, card, changed: (s) => seen.push(s) });
    expect(withRest.mesh.material).toBe(rest);
    expect(withRest.mesh.scale.x).toBeCloseTo(0.42);
    expect(card.visible).toBe(false);
    withRest.show('https://x/good.jpg');
    await settled();
    expect(card.visible).toBe(true);
    withRest.show('https://x/bad.jpg');
    await settled();
    expect(withRest.mesh.material).toBe(rest);
    expect(card.visible).toBe(false);
    expect(seen).toEqual([false, true, false]);
    expect(cache.has('https://x/bad.jpg')).toBe(false);
    expect(cache.has('https://x/good.jpg')).toBe(false);
    const bare = new PictureSlot(0.3, 0.3);
    expect(bare.mesh.visible).toBe(false);
    bare.show('https://x/good.jpg');
    await settled();
    expect(bare.mesh.visible).toBe(true);
    bare.show(null);
    expect(bare.mesh.visible).toBe(false);
    expect(cache.size).toBe(0);
  });

  it('asks nothing new when shown the address it wants, and drops a load overtaken by another', async () => {
    const { loads, cache } = fakeCache();
    const slot = new PictureSlot(0.3, 0.3);
    slot.show('https://x/1.jpg');
    slot.show('https://x/1.jpg');
    slot.show('https://x/2.jpg');
    await settled();
    expect(loads).toEqual(['https://x/1.jpg', 'https://x/2.jpg']);
    expect(cache.has('https://x/1.jpg')).toBe(false);
    expect(cache.has('https://x/2.jpg')).toBe(true);
    slot.dispose();
    expect(cache.size).toBe(0);
  });
});
