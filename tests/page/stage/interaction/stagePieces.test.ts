import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import type { StageEvents } from '../../../../web/app/stage-events';
import { memoryStorage } from '../../../../web/settings/storage';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import type { Person } from '../../../../web/stage/people/person';
import { placeholderBoard, shopPieces } from '../../../../web/stage/room/pieceBuilders';
import { seeded } from '../../service/seeded';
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

  it('knows the catalogue’s kind, spot and solidity', () => {
    const lookup = shopPieces(freshStageState(seeded(1)).cache);
    expect(lookup('cart-rack')).toMatchObject({ kind: 'floor', name: 'Cart rack', solid: true });
    expect(lookup('footfall')).toMatchObject({ kind: 'left', spot: [9.92] });
    expect(lookup('nothing')).toBeUndefined();
  });
});
