// @vitest-environment happy-dom
// Two stages side by side, as the main view and the small view run them: each has its own
// night and its own cache, so neither darkens, shares or frees what the other draws with.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Stage } from '../../../web/stage/core/stage';
import { freshStageState } from '../../../web/stage/core/stageState';
import { contactShadow } from '../../../web/stage/kit/lighting';
import { brassMaterial, flagstoneMaterial, paintedMaterial } from '../../../web/stage/kit/materials';
import type { ModelSet } from '../../../web/stage/models/modelSet';
import { seeded } from '../service/seeded';
import { fakeGraphics } from './fixtures/fakeGraphics';
import { ev, freshPeople, visitor } from './people';
import { quietStageEvents } from './fixtures/quietEvents';

const emptySet = (): ModelSet => ({ props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null });

const events = quietStageEvents();

interface Drawn {
  stage: Stage;
  rendered: ReturnType<typeof fakeGraphics>['rendered'];
}

/** Two drawing stages with their village shops built, each with a shopper carrying a phone and a crown. */
async function twoStages(): Promise<[Drawn, Drawn]> {
  const drawn = [1, 2].map((seed): Drawn => {
    const { graphics, rendered } = fakeGraphics();
    const host = document.createElement('div');
    document.body.append(host);
    const stage = new Stage(host, events, {
      graphics,
      state: freshStageState(seeded(seed)),
      reducedMotion: () => true,
      loadModels: () => Promise.resolve(emptySet()),
    });
    return { stage, rendered };
  });
  const built = Promise.all(drawn.map(({ stage }) => stage.build('village')));
  // The warm-up waits on frames and at most two seconds for the shaders.
  await vi.advanceTimersByTimeAsync(3000);
  await built;
  for (const { stage } of drawn) {
    expect(stage.shop).not.toBeNull();
    stage.ingest(ev(visitor('v1', { device: 'mobile', vip: true }), 'enter'));
  }
  return drawn as [Drawn, Drawn];
}

/** Every material and texture on the stage's shop and people. */
function reachable(stage: Stage): { materials: Set<THREE.Material>; textures: Set<THREE.Texture> } {
  const materials = new Set<THREE.Material>();
  const roots = [stage.shop!.root, ...stage.staff.map((p) => p.root), ...[...stage.people.values()].map((p) => p.root)];
  for (const root of roots) {
    root.traverse((node) => {
      const material = (node as THREE.Mesh).material as THREE.Material | THREE.Material[] | undefined;
      for (const m of Array.isArray(material) ? material : material ? [material] : []) materials.add(m);
    });
  }
  const textures = new Set<THREE.Texture>();
  for (const m of materials) for (const value of Object.values(m)) if (value instanceof THREE.Texture) textures.add(value);
  return { materials, textures };
}

/**
 * What a stage's cache and night hold for its village shop: painted, brass, shadow and lamp
 * materials, and the one the plain shapes of pieces without a model are merged into.
 */
function cached(stage: Stage): THREE.Material[] {
  const { cache, night } = stage.state;
  const merged = cache.keep<THREE.Material>('vertex-colour-matte/1', () => {
    throw new Error('no piece was drawn from merged shapes');
  });
  return [
    brassMaterial(cache), ...(['plaster', 'timber', 'planks', 'stone'] as const).map((kind) => paintedMaterial(cache, kind)),
    contactShadow(cache, 1, 1).material as THREE.Material, night.lamps.lampMaterial(), night.lamps.discMaterial(), merged,
  ];
}

function disposals(things: Iterable<THREE.Material | THREE.Texture>): Set<THREE.Material | THREE.Texture> {
  const disposed = new Set<THREE.Material | THREE.Texture>();
  for (const thing of things) thing.addEventListener('dispose', () => disposed.add(thing));
  return disposed;
}

beforeEach(() => {
  freshPeople();
  // The document's own canvases paint nothing here; painted textures take the napi canvas.
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  document.body.replaceChildren();
});

describe('two stages side by side', () => {
  it('share no material and no texture', async () => {
    const [a, b] = await twoStages();
    const seenA = reachable(a.stage);
    const seenB = reachable(b.stage);
    // The same kinds of cached material are on both, each stage with its own.
    for (const [m, stage] of [...cached(a.stage).map((m) => [m, seenA] as const), ...cached(b.stage).map((m) => [m, seenB] as const)]) {
      expect(stage.materials.has(m)).toBe(true);
    }
    expect(brassMaterial(a.stage.state.cache)).not.toBe(brassMaterial(b.stage.state.cache));
    expect([...seenA.materials].filter((m) => seenB.materials.has(m))).toEqual([]);
    expect(seenA.textures.size).toBeGreaterThan(0);
    expect([...seenA.textures].filter((t) => seenB.textures.has(t))).toEqual([]);
    for (const { stage } of [a, b]) stage.stop();
  });

  it('darken apart: night on one leaves the other’s uniform, lamps and materials as they were', async () => {
    const [a, b] = await twoStages();
    const plasterB = paintedMaterial(b.stage.state.cache, 'plaster');
    const flagsB = flagstoneMaterial(b.stage.state.cache);
    const before = (stage: Stage) => {
      const { materials } = reachable(stage);
      return [...materials].map((m) => {
        const lit = m as THREE.MeshStandardMaterial;
        return [m, lit.emissiveIntensity, lit.color?.getHex()] as const;
      });
    };
    const beforeB = before(b.stage);
    const glowA = paintedMaterial(a.stage.state.cache, 'plaster').emissiveIntensity;

    a.stage.setDaylight(23);
    await vi.advanceTimersByTimeAsync(10_000);

    const nightA = a.stage.state.night;
    expect(nightA.uniform.value).toBeGreaterThan(0.95);
    expect(paintedMaterial(a.stage.state.cache, 'plaster').emissiveIntensity).toBeLessThan(glowA * 0.3);
    expect(nightA.lamps.nightLampMaterial().visible).toBe(true);
    expect(nightA.lamps.lampMaterial().color.r).toBeGreaterThan(1.5);

    const nightB = b.stage.state.night;
    expect(nightB.uniform.value).toBe(0);
    expect(nightB.lamps.lampMaterial().color.r).toBe(1);
    expect(nightB.lamps.nightLampMaterial().visible).toBe(false);
    expect(plasterB.emissiveIntensity).toBe(0.2);
    expect(flagsB.color.getHex()).toBe(0xffffff);
    for (const [m, glow, colour] of beforeB) {
      const lit = m as THREE.MeshStandardMaterial;
      expect([lit.emissiveIntensity, lit.color?.getHex()]).toEqual([glow, colour]);
    }
    for (const { stage } of [a, b]) stage.stop();
  });

  it('stop apart: stopping one frees its cached materials and textures and the other keeps drawing', async () => {
    const [a, b] = await twoStages();
    // The pavement's flagstones are cached too, on the ground beside the shop.
    const heldA = [...cached(a.stage), flagstoneMaterial(a.stage.state.cache)];
    const texturesA = heldA.flatMap((m) => Object.values(m).filter((v): v is THREE.Texture => v instanceof THREE.Texture));
    expect(texturesA.length).toBeGreaterThan(0);
    const disposedA = disposals([...heldA, ...texturesA]);
    const seenB = reachable(b.stage);
    const disposedB = disposals([...seenB.materials, ...seenB.textures]);

    a.stage.stop();

    expect(heldA.filter((m) => !disposedA.has(m))).toEqual([]);
    expect(texturesA.filter((t) => !disposedA.has(t))).toEqual([]);
    expect(a.stage.state.cache.matte.size).toBe(0);
    expect([...disposedB]).toEqual([]);

    const drawsA = a.rendered.mock.calls.length;
    const drawsB = b.rendered.mock.calls.length;
    b.stage.ingest(ev(visitor('v2'), 'enter'));
    await vi.advanceTimersByTimeAsync(1000);
    expect(a.rendered.mock.calls.length).toBe(drawsA);
    expect(b.rendered.mock.calls.length).toBeGreaterThan(drawsB);
    expect(b.stage.people.size).toBe(2);
    expect([...disposedB]).toEqual([]);
    b.stage.stop();
  });
});
