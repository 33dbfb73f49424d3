import { describe, expect, it, beforeAll, beforeEach } from 'vitest';
import * as THREE from 'three';
import { createCanvas } from '@napi-rs/canvas';
import { nightAmount, nightTint } from '../../../web/stage/kit/nightAmount';
import { seededRandom } from '../../../web/stage/kit/seededRandom';
import { Night } from '../../../web/stage/kit/night';
import type { StageCache } from '../../../web/stage/kit/stageCache';
import { freshStageState } from '../../../web/stage/core/stageState';
import { box, boxRadius, signCanvasSize, timberPosts } from '../../../web/stage/kit/primitives';
import { matte, paintedMaterial, paintedTexture, paintedTextureCount, tintRoom, defaultPlanks } from '../../../web/stage/kit/materials';
import { iconUrl } from '../../../web/stage/kit/looks';
import { paintTimber, paintFlags } from '../../../web/stage/kit/paintTextures';
import { rewritePaintedUvs } from '../../../web/stage/kit/paintedShapes';
import { installCanvas } from './fixtures/canvasShim';

beforeAll(installCanvas);

let cache: StageCache;
beforeEach(() => {
  cache = freshStageState().cache;
});

describe('nightAmount', () => {
  it.each([
    [null, 0], [undefined, 0], [Number.NaN, 0], [Infinity, 0],
    [19, 0.5], [7, 0.5], [-1, 1], [18, 0], [8, 0], [12, 0], [20, 1], [2, 1], [6, 1], [24 + 19, 0.5],
    [18.5, 0.16], [7.5, 0.16],
  ])('hour %s gives %s', (hour, expected) => {
    expect(nightAmount(hour as number)).toBe(expected);
  });

  it('tints warm at dusk and blue at night', () => {
    expect(nightTint(0)).toEqual({ r: 1, g: 1, b: 1 });
    const night = nightTint(1);
    expect(night.r).toBeCloseTo(0.58);
    expect(night.g).toBeCloseTo(0.62);
    expect(night.b).toBeCloseTo(0.9);
    const dusk = nightTint(0.5);
    expect(dusk.b).toBeLessThan(dusk.r);
  });
});

describe('seededRandom', () => {
  it('follows the Park–Miller sequence', () => {
    const r = seededRandom(1);
    const m = 2147483647;
    expect(r()).toBe((16807 - 1) / (m - 1));
    expect(r()).toBe((282475249 - 1) / (m - 1));
    expect(r()).toBe((1622650073 - 1) / (m - 1));
  });
  it('repeats for the same seed and stays in [0, 1)', () => {
    const a = seededRandom(41);
    const b = seededRandom(41);
    for (let i = 0; i < 1000; i++) {
      const x = a();
      expect(x).toBe(b());
      expect(x).toBeGreaterThanOrEqual(0);
      expect(x).toBeLessThan(1);
    }
  });
});

describe('night registries', () => {
  it('dims and lowers glow with the night, and setting the same amount changes nothing', () => {
    const night = new Night();
    const glow = new THREE.MeshStandardMaterial({ emissive: '#ffffff' });
    const dim = new THREE.MeshStandardMaterial({ color: '#ffffff' });
    night.registerGlow(glow, 0.5);
    night.registerDim(dim);
    expect(glow.emissiveIntensity).toBe(0.5);
    expect(night.glowBase(glow)).toBe(0.5);
    night.set(1);
    expect(night.uniform.value).toBe(1);
    expect(glow.emissiveIntensity).toBeCloseTo(0.5 * 0.22);
    expect(dim.color.r).toBeCloseTo(0.72);
    glow.emissiveIntensity = 7; // a change the registry must not undo when nothing moved
    night.set(1);
    expect(glow.emissiveIntensity).toBe(7);
    night.set(0);
    expect(dim.color.r).toBeCloseTo(1);
    glow.dispose();
    dim.dispose();
  });

  it('forgets disposed materials, so rebuilding does not grow the registries', () => {
    const night = new Night();
    const kept = new THREE.MeshStandardMaterial();
    night.registerGlow(kept, 0.3);
    const before = night.registrySizes();
    for (let i = 0; i < 50; i++) {
      const m = new THREE.MeshStandardMaterial();
      night.registerGlow(m, 0.3);
      night.registerDim(m);
      m.dispose();
    }
    expect(night.registrySizes()).toEqual(before);
    expect(before).toEqual({ glow: 1, dim: 0 });
  });
});

describe('primitives', () => {
  it('keeps a corner radius just under half the smallest side', () => {
    expect(boxRadius(1, 1, 0.2, 0.5)).toBeCloseTo(0.099);
    const mesh = box(cache, 1, 1, 0.2, '#ff0000', 0.5);
    expect(mesh.geometry.type).toBe('RoundedBoxGeometry');
  });
  it('makes a plain box when thinner than 0.008', () => {
    expect(box(cache, 1, 1, 0.007, '#ff0000').geometry.type).toBe('BoxGeometry');
    expect(box(cache, 1, 1, 1, '#ff0000', 0).geometry.type).toBe('BoxGeometry');
  });
  it('shares geometry and material between equal boxes', () => {
    const a = box(cache, 0.5, 0.5, 0.5, '#123456');
    const b = box(cache, 0.5, 0.5, 0.5, '#123456');
    expect(a.geometry).toBe(b.geometry);
    expect(a.material).toBe(b.material);
  });
  it.each([[4, 1, [128, 32]], [1, 1, [128, 128]], [8, 1, [128, 32]], [2, 1, [128, 64]]])('sign %s x %s uses canvas %s', (w, h, size) => {
    expect(signCanvasSize(w, h)).toEqual(size);
  });
  it('makes translucent matte materials without depth writing', () => {
    const m = matte(cache, '#abcdef', 0.5);
    expect(m.transparent).toBe(true);
    expect(m.depthWrite).toBe(false);
    expect(matte(cache, '#abcdef').transparent).toBe(false);
  });
  it('places timber posts by floor size', () => {
    expect(timberPosts(14, 11)).toEqual({ back: [4.84, 9.8], left: [2.42] });
    const wide = timberPosts(19, 14);
    expect(wide.back.slice(0, 3)).toEqual([4.84, 9.8, 14.1]);
    expect(wide.back.length).toBe(3);
    expect(wide.left).toEqual([2.42, 12.3]);
  });
});

describe('looks and caches', () => {
  it.each([
    ['soft-clay', '/icons/enter.png'],
    ['village', '/icons/village/enter.png'],
  ])('answers icon addresses in the %s look', (look, address) => {
    expect(iconUrl('enter', look)).toBe(address);
  });
  it('gives a new matte material after the shape caches are emptied but keeps painted ones', () => {
    const before = matte(cache, '#336699');
    const paintedBefore = paintedMaterial(cache, 'timber');
    let disposed = false;
    before.addEventListener('dispose', () => { disposed = true; });
    cache.emptyShapes();
    expect(disposed).toBe(true);
    expect(matte(cache, '#336699')).not.toBe(before);
    expect(paintedMaterial(cache, 'timber')).toBe(paintedBefore);
  });
  it('tints the room with the shared planks by default and paints nothing on a repeat', () => {
    const shared = paintedTexture(cache, 'planks');
    tintRoom(cache, '#ffffff', defaultPlanks);
    expect(paintedMaterial(cache, 'planks').map).toBe(shared);
    tintRoom(cache, '#ffeedd', [20, 30, 60]);
    const count = paintedTextureCount(cache);
    const tinted = paintedMaterial(cache, 'planks').map;
    expect(tinted).not.toBe(shared);
    expect(paintedMaterial(cache, 'plaster').color.getHexString()).toBe(new THREE.Color('#ffeedd').getHexString());
    tintRoom(cache, '#ffeedd', [20, 30, 60]);
    expect(paintedTextureCount(cache)).toBe(count);
    expect(paintedMaterial(cache, 'planks').map).toBe(tinted);
  });
});

describe('painted textures', () => {
  it.each([['timber', paintTimber, 256], ['flags', paintFlags, 512]] as const)('%s paints the same pixels every run', (_name, paint, size) => {
    const a = createCanvas(size, size);
    const b = createCanvas(size, size);
    paint(a.getContext('2d') as never);
    paint(b.getContext('2d') as never);
    expect(Buffer.compare(a.toBuffer('image/png'), b.toBuffer('image/png'))).toBe(0);
  });

  it('keeps world scale on painted boxes and runs timber grain along the length', () => {
    const g = new THREE.BoxGeometry(4, 0.2, 0.2);
    rewritePaintedUvs(g, 4, 0.2, 0.2, 1.3, true);
    const uv = g.getAttribute('uv');
    const pos = g.getAttribute('position');
    const normal = g.getAttribute('normal');
    // On a long side face (+z), u follows x: the span of u is 4 / 1.3.
    const us: number[] = [];
    for (let i = 0; i < uv.count; i++) if (normal.getZ(i) > 0.9) us.push(uv.getX(i));
    expect(Math.max(...us) - Math.min(...us)).toBeCloseTo(4 / 1.3);
    // A standing post: on its front face the long axis (y) becomes u, so the grain runs up.
    const post = new THREE.BoxGeometry(0.2, 4, 0.2);
    rewritePaintedUvs(post, 0.2, 4, 0.2, 1.3, true);
    const postUv = post.getAttribute('uv');
    const postNormal = post.getAttribute('normal');
    const postU: number[] = [];
    const postV: number[] = [];
    for (let i = 0; i < postUv.count; i++) {
      if (postNormal.getZ(i) > 0.9) { postU.push(postUv.getX(i)); postV.push(postUv.getY(i)); }
    }
    expect(Math.max(...postU) - Math.min(...postU)).toBeCloseTo(4 / 1.3);
    expect(Math.max(...postV) - Math.min(...postV)).toBeCloseTo(0.2 / 1.3);
    // Plaster keeps its axes (no grain).
    const wall = new THREE.BoxGeometry(0.2, 4, 0.2);
    rewritePaintedUvs(wall, 0.2, 4, 0.2, 3.2, false);
    const wallUv = wall.getAttribute('uv');
    const wallV: number[] = [];
    for (let i = 0; i < wallUv.count; i++) if (wall.getAttribute('normal').getZ(i) > 0.9) wallV.push(wallUv.getY(i));
    expect(Math.max(...wallV) - Math.min(...wallV)).toBeCloseTo(4 / 3.2);
    expect(pos.count).toBe(uv.count);
  });
});

describe('lights', () => {
  it('aims the sun at the middle of the floor it is given', async () => {
    const { makeLights } = await import('../../../web/stage/kit/lighting');
    const { flagstoneMaterial } = await import('../../../web/stage/kit/materials');
    const [sky, sun, target] = makeLights(14, 11);
    expect(sky.intensity).toBe(0.55);
    expect(sun.position.toArray()).toEqual([7 + 15, 17, 5.5 + 1.5]);
    expect(target.position.toArray()).toEqual([7, 0, 5.5]);
    expect(sun.target).toBe(target);
    expect([sun.castShadow, sun.shadow.mapSize.x, sun.shadow.camera.right]).toEqual([true, 2048, 15]);
    expect(paintedMaterial(cache, 'flagsFlat')).toBe(flagstoneMaterial(cache));
  });
});
