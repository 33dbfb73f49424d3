import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Server } from 'node:http';
import { loadModels } from '../../../web/stage/models/modelSet';
import { freshStageState } from '../../../web/stage/core/stageState';
import { installCanvas } from './fixtures/canvasShim';
import { serveFolder, writeGlbs } from './fixtures/glbFiles';

let folder = '';
let server: Server | null = null;

const arms = (left: number) => ({ LeftArm: [left, 1.4, 0] as [number, number, number], RightArm: [-left, 1.4, 0] as [number, number, number] });
const person = { size: [0.6, 2, 0.4] as [number, number, number] };

// The loader reports progress with the page's ProgressEvent, which Node lacks.
class NodeProgressEvent extends Event {
  readonly lengthComputable: boolean;
  readonly loaded: number;
  readonly total: number;
  constructor(type: string, init: { lengthComputable?: boolean; loaded?: number; total?: number } = {}) {
    super(type);
    this.lengthComputable = init.lengthComputable ?? false;
    this.loaded = init.loaded ?? 0;
    this.total = init.total ?? 0;
  }
}

beforeAll(async () => {
  installCanvas();
  (globalThis as Record<string, unknown>).ProgressEvent ??= NodeProgressEvent;
  folder = await mkdtemp(join(tmpdir(), 'vudi-models-'));
  await writeGlbs(folder, {
    'models/soft-clay/shelves.glb': { boxes: [{ size: [2, 4, 1] }] },
    'models/soft-clay/rack.glb': { boxes: [{ size: [1, 3, 1] }] },
    'models/soft-clay/mannequin.glb': { boxes: [{ size: [0.5, 2, 0.5] }] },
    'models/soft-clay/shopper.glb': { boxes: [person], nodes: arms(-0.3) },
    'models/soft-clay/s2.glb': { boxes: [person], nodes: arms(0.3) },
    'models/soft-clay/staff.glb': { boxes: [person], nodes: arms(0.3) },
    'models/soft-clay/types/toys/bay.glb': { boxes: [{ size: [3, 3, 1] }] },
    'models/soft-clay/types/toys/hero.glb': { boxes: [{ size: [1, 1, 1] }] },
    'models/village/table.glb': {
      boxes: [{ size: [2, 0.3, 1.2], at: [0, 0.65, 0] }, { size: [0.9, 0.5, 0.6], at: [0, 0.25, 0] }, { size: [0.3, 0.25, 0.05], at: [0.7, 0.925, 0.4] }],
    },
    'models/village/mannequin.glb': { boxes: [{ size: [0.5, 2, 0.5] }] },
  });
  const served = await serveFolder(folder);
  server = served.server;
  THREE.DefaultLoadingManager.setURLModifier((url) => (url.startsWith('/') ? served.url + url : url));
});

afterAll(async () => {
  THREE.DefaultLoadingManager.setURLModifier(undefined as unknown as (url: string) => string);
  await new Promise((ok) => server?.close(ok));
  await rm(folder, { recursive: true, force: true });
});

const size = (o: THREE.Object3D) => {
  o.updateMatrixWorld(true);
  return new THREE.Box3().setFromObject(o).getSize(new THREE.Vector3());
};

describe('loading a look', () => {
  it('fits what is there and leaves out what is missing', async () => {
    const cache = freshStageState().cache;
    const set = await loadModels(cache, 'soft-clay');
    expect([...set.props.keys()].sort()).toEqual(['mannequin', 'rack', 'shelves']);
    expect(size(set.props.get('shelves')!).y).toBeCloseTo(2.05);
    expect(size(set.props.get('rack')!).y).toBeCloseTo(1.55);
    expect(set.shoppers).toHaveLength(2);
    expect(set.byName.get('shopper')).toBe(set.shoppers[0]);
    expect(set.byName.get('s2')).toBe(set.shoppers[1]);
    expect(set.staff?.height).toBe(1.3);
    expect(set.staff2).toBeNull();
    expect(size(set.shoppers[1]!.scene).y).toBeCloseTo(1.3);
  });

  it('turns a character that faces away', async () => {
    const cache = freshStageState().cache;
    const set = await loadModels(cache, 'soft-clay');
    expect(set.shoppers).toHaveLength(2);
    for (const character of set.shoppers) {
      character.scene.updateMatrixWorld(true);
      expect(character.scene.getObjectByName('LeftArm')!.getWorldPosition(new THREE.Vector3()).x).toBeGreaterThan(0);
    }
  });

  it('puts a store type in: its bay, its hero on the table stand, and keeps defaults for missing files', async () => {
    const cache = freshStageState().cache;
    const base = await loadModels(cache, 'soft-clay');
    const toys = await loadModels(cache, 'soft-clay', 'toys');
    expect(await loadModels(cache, 'soft-clay', 'toys')).toBe(toys);
    expect(toys.props.get('shelves')).not.toBe(base.props.get('shelves'));
    expect(size(toys.props.get('shelves')!).y).toBeCloseTo(2.05);
    expect(toys.props.get('rack')).toBe(base.props.get('rack'));
    expect(toys.props.has('hero')).toBe(true);
    const table = toys.props.get('table')!;
    expect(size(table).y).toBeCloseTo(0.74 + 0.9);
    expect(base.props.has('table')).toBe(false);
    expect(toys.shoppers).toBe(base.shoppers);
  });

  it('stands the mannequin on the village table and paints its card', async () => {
    const cache = freshStageState().cache;
    const set = await loadModels(cache, 'village', 'fashion');
    const table = set.props.get('table')!;
    const [stand, mannequin] = table.children as [THREE.Object3D, THREE.Object3D];
    expect(size(mannequin).y).toBeLessThanOrEqual(1.5 + 1e-6);
    let cards = 0;
    stand.traverse((n) => { if ((n as THREE.Mesh).isMesh && (n as THREE.Mesh).geometry.type === 'BoxGeometry') cards++; });
    expect(cards).toBe(1);
  });
});
