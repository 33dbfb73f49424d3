import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import type { StageEvents } from '../../../../web/app/stage-events';
import { memoryStorage } from '../../../../web/settings/storage';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import type { Person } from '../../../../web/stage/people/person';
import { piecePlaceholder, placeholderBoard, shopPieces } from '../../../../web/stage/room/pieceBuilders';
import { pieceShapeGeometry, shapedPieces } from '../../../../web/stage/room/pieceShapes';
import { seeded } from '../../service/seeded';
import { thingEntry } from '../../../../web/stage/things/thingCatalogue';
import { pieceFallback } from '../../../../web/stage/room/fallbacks';
import { roomColours } from '../../../../web/stage/room/roomColours';
import { installCanvas } from '../fixtures/canvasShim';
import { stubFigure } from '../people';

const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };
const noEvents = new Proxy({}, { get: () => () => {} }) as unknown as StageEvents<Person>;

async function readyStage(): Promise<Stage> {
  const stage = new Stage({} as HTMLElement, noEvents, {
    headless: true, state: freshStageState(seeded(9)), makeFigure: () => stubFigure(),
    loadModels: async () => emptySet, storage: memoryStorage(), reducedMotion: () => true,
  });
  await new Promise((ok) => setTimeout(ok, 0));
  return stage;
}

describe('the Shop pieces on the stage', () => {
  it('lists building work, then every piece, owned when free or unlocked', async () => {
    const stage = await readyStage();
    const owned = () => Object.fromEntries(stage.catalogue().filter((e) => ['plant', 'rug-check', 'van'].includes(e.id)).map((e) => [e.id, e.owned]));
    expect(stage.catalogue()).toHaveLength(3 + 68);
    expect(owned()).toEqual({ plant: true, 'rug-check': false, van: true });
    stage.unlock('rug-check');
    stage.unlock('no-such-piece');
    expect(owned()).toEqual({ plant: true, 'rug-check': true, van: true });
    stage.stop();
  });

  it('places nothing for an unknown piece, a priced one not owned, or a copy that could not be built', async () => {
    const stage = await readyStage();
    expect(await stage.addAccessory('no-such-piece')).toBeNull();
    expect(await stage.addAccessory('rug-heart')).toBeNull();
    expect(stage.layout.added).toEqual([]);
    // Without drawing no copy is ever built: the entry goes again.
    expect(await stage.addAccessory('plant')).toBeNull();
    expect(await stage.addAccessory('van')).toBeNull();
    expect(stage.layout.added).toEqual([]);
    expect(stage.picked).toBeNull();
    stage.stop();
  });

  it('a thumbnail without drawing is empty', async () => {
    const stage = await readyStage();
    expect(stage.thumbnail('plant')).toBe('');
    stage.stop();
  });
});

describe('piece builders', () => {
  const size = (object: THREE.Object3D) => new THREE.Box3().setFromObject(object).getSize(new THREE.Vector3());

  it('a placeholder board is w wide, its panel 0.7 h high centred 0.62 h up, on a base 0.9 w wide', () => {
    const board = placeholderBoard(freshStageState(seeded(1)).cache, 1.6, 0.9, '#c9a26a');
    const [panel, base] = board.children as THREE.Mesh[];
    expect(size(panel!).x).toBeCloseTo(1.6);
    expect(size(panel!).y).toBeCloseTo(0.63);
    expect(panel!.position.y).toBeCloseTo(0.558);
    expect(size(base!).x).toBeCloseTo(1.44);
    expect(size(base!).y).toBeCloseTo(0.06);
    expect(size(base!).z).toBeCloseTo(0.4);
  });

  it('uses the look’s model of the piece when it has one', () => {
    const model = new THREE.Mesh(new THREE.BoxGeometry(1, 2, 1));
    model.name = 'cactus-model';
    const cache = freshStageState(seeded(1)).cache;
    const built = shopPieces(cache)('cactus')!.build(new Map([['cactus', model]]), { look: 'soft-clay', upstairs: false, shopWidth: 14, shopDepth: 11, cache });
    expect(built.name).toBe('cactus-model');
    expect(built).not.toBe(model);
  });

  const site = (cache: ReturnType<typeof freshStageState>['cache'], look = 'soft-clay') => ({ look, upstairs: false, shopWidth: 14, shopDepth: 11, cache });
  const boundsOf = (object: THREE.Object3D) => new THREE.Box3().setFromObject(object);

  it('builds a piece the look has no model of from its shapes, in one mesh besides the lantern’s light', () => {
    const cache = freshStageState(seeded(1)).cache;
    for (const look of ['soft-clay', 'village']) {
      for (const id of shapedPieces) {
        const built = shopPieces(cache)(id)!.build(new Map(), site(cache, look));
        const meshes: THREE.Mesh[] = [];
        built.traverse((node) => { if ((node as THREE.Mesh).isMesh) meshes.push(node as THREE.Mesh); });
        expect(meshes.length, `${id} in ${look}`).toBe(id === 'lantern' ? 2 : 1);
        expect(meshes[0]!.geometry.getAttribute('color'), `${id} in ${look}`).toBeDefined();
      }
    }
  });

  // [piece, width across x, depth across z, lowest point, highest point]
  const shapeSizes: Array<[string, number, number, number, number]> = [
    ['mirror-round', 0.84, 0.065, 1.38, 2.36],
    ['stool', 0.48, 0.48, 0, 0.6],
    ['plant', 0.62, 0.62, 0, 1.15],
    ['cactus', 0.6, 0.4, 0, 1.2],
    ['flowers', 0.5, 0.45, 0, 1.35],
    ['lantern', 0.44, 0.44, 0, 0.85],
  ];
  it.each(shapeSizes)('the %s shape is %f × %f and runs from %f up to %f', (id, w, d, low, high) => {
    const geometry = pieceShapeGeometry(id, 'soft-clay')!;
    geometry.computeBoundingBox();
    const box = geometry.boundingBox!;
    const tolerance = id === 'mirror-round' ? 0.01 : 0.12;
    expect(Math.abs(box.max.x - box.min.x - w)).toBeLessThanOrEqual(tolerance);
    expect(Math.abs(box.max.z - box.min.z - d)).toBeLessThanOrEqual(tolerance);
    expect(Math.abs(box.min.y - low)).toBeLessThanOrEqual(0.01);
    expect(Math.abs(box.max.y - high)).toBeLessThanOrEqual(tolerance);
  });

  it('a piece with a model in one look and none in the other is shaped only where the model is missing', () => {
    const cache = freshStageState(seeded(1)).cache;
    const model = new THREE.Mesh(new THREE.BoxGeometry(0.5, 1, 0.5));
    const withModel = shopPieces(cache)('stool')!.build(new Map([['stool', model]]), site(cache, 'village'));
    expect(boundsOf(withModel).getSize(new THREE.Vector3()).y).toBeCloseTo(1);
    const without = shopPieces(cache)('stool')!.build(new Map(), site(cache, 'soft-clay'));
    expect(boundsOf(without).getSize(new THREE.Vector3()).y).toBeCloseTo(0.58, 1);
  });

  // [piece, panel width, panel height, lower edge] of the boards that stand in for missing models
  const boards: Array<[string, number, number, number]> = [
    ['new-arrivals', 1, 0.77, 0.297], ['asked-board', 1.15, 1.015, 0.3915], ['stock-shelves', 1, 1.05, 0.405],
    ['cart-rack', 1.6, 0.63, 0.243], ['sold-out-stand', 0.8, 0.84, 0.324], ['van', 2.4, 0.91, 0.351],
    ['footfall', 0.46, 0.6, 2.6], ['record-board', 1.2, 0.82, 1.18],
  ];
  it.each(boards)('the %s placeholder panel is %f wide and %f high, its lower edge at %f', (id, w, h, bottom) => {
    const board = piecePlaceholder(freshStageState(seeded(1)).cache, id);
    const panel = board.children[0]!;
    const box = boundsOf(panel);
    expect(box.max.x - box.min.x).toBeCloseTo(w);
    expect(box.max.y - box.min.y).toBeCloseTo(h);
    expect(box.min.y).toBeCloseTo(bottom, 2);
  });

  it('a live or store thing whose model is missing stands as its placeholder board', () => {
    const cache = freshStageState(seeded(1)).cache;
    for (const [id, w] of [['asked-board', 1.15], ['cart-rack', 1.6], ['new-arrivals', 1], ['sold-out-stand', 0.8]] as const) {
      const built = thingEntry(id)!.build(new Map(), site(cache));
      expect(boundsOf(built).getSize(new THREE.Vector3()).x, id).toBeCloseTo(w);
    }
  });

  it('a default piece the look has no model of is one merged mesh and its signs, shared between copies', () => {
    installCanvas();
    const cache = freshStageState(seeded(1)).cache;
    const first = pieceFallback(cache, 'banner', roomColours)!;
    const second = pieceFallback(cache, 'banner', roomColours)!;
    const meshes = (g: THREE.Object3D) => g.children as THREE.Mesh[];
    // the board, post and foot in one mesh; the "%" sign apart
    expect(meshes(first)).toHaveLength(2);
    expect(meshes(first)[0]!.geometry).toBe(meshes(second)[0]!.geometry);
    expect((meshes(first)[1]!.material as THREE.MeshBasicMaterial).map).toBeTruthy();
    const size = boundsOf(first).getSize(new THREE.Vector3());
    expect(size.y).toBeCloseTo(1.8);
    expect(pieceFallback(cache, 'no-such-piece', roomColours)).toBeNull();
  });

  it('knows the catalogue’s kind, spot and solidity', () => {
    const lookup = shopPieces(freshStageState(seeded(1)).cache);
    expect(lookup('cart-rack')).toMatchObject({ kind: 'floor', name: 'Cart rack', solid: true });
    expect(lookup('footfall')).toMatchObject({ kind: 'left', spot: [9.92] });
    expect(lookup('nothing')).toBeUndefined();
  });
});
