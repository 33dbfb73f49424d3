import * as THREE from 'three';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { addLooseThing } from '../../../web/stage/room/looseRegistry';
import { addThing, defaultPieces, freshLayout, loadLayout, removeThing, useLayoutStorage } from '../../../web/stage/layout';
import type { LayoutState } from '../../../web/stage/layout/layoutState';
import { buildShop } from '../../../web/stage/room/buildShop';
import { roomColoursFor } from '../../../web/stage/room/roomColours';
import { freshStageState } from '../../../web/stage/core/stageState';
import type { StageCache } from '../../../web/stage/kit/stageCache';
import { installCanvas } from './fixtures/canvasShim';

beforeAll(installCanvas);
let layout: LayoutState;
let cache: StageCache;

beforeEach(() => {
  layout = freshLayout();
  useLayoutStorage(layout, null);
  loadLayout(layout, 'test');
  cache = freshStageState().cache;
});

const ids = (shop: ReturnType<typeof buildShop>) => shop.loose.map((t) => t.id);

describe('the shop without any models', () => {
  it.each(['soft-clay', 'village'])('draws every %s piece that has a fallback shape and the listed loose things', (look) => {
    layout.look = look;
    const shop = buildShop(layout, cache, roomColoursFor(look, 'fashion'), new Map(), { name: 'Test shop', domain: 'https://www.test.example/x' });
    // Without models only the village-only pieces, which have no fallback, are left out.
    const expected = defaultPieces.map((d, i) => [d, i] as const).filter(([d]) => !d.look).map(([, i]) => i);
    expect([...shop.pieces.keys()]).toEqual(expected);
    expect(ids(shop)).toEqual(expect.arrayContaining([
      'rug-round', 'mat-hello', 'rug-counter', 'picture-1', 'picture-2', 'picture-3', 'clock', 'shelf', 'umbrellas', 'shoe-boxes', 'sign',
      'lamp-back-0', 'lamp-back-3', 'lamp-left-0', 'lamp-left-1', 'street-lamp-0', 'street-bench-1', 'street-board', 'street-bicycle',
    ]));
    // The post box and the planters need their models.
    expect(ids(shop).some((id) => id === 'street-postbox' || id.startsWith('street-planter-'))).toBe(false);
    expect(shop.loose.find((t) => t.id === 'sign')!.removable).toBe(false);
    expect(shop.upper).toBeNull();
    expect(shop.own.till).not.toBeNull();
  });

  it('never registers a removed thing, and builds the stairs and the hidden upper floor when there is one', () => {
    removeThing(layout, 'clock');
    removeThing(layout, 'rug-round');
    layout.upstairs = true;
    const shop = buildShop(layout, cache, roomColoursFor('soft-clay', 'fashion'), new Map(), { name: 'Test shop' });
    expect(ids(shop)).not.toContain('clock');
    expect(ids(shop)).not.toContain('rug-round');
    expect(shop.upper?.visible).toBe(false);
    expect(shop.landing).not.toBeNull();
  });

  it('never runs the builder of a removed decoration or accessory', () => {
    const built: string[] = [];
    const catalogue = (item: string) => ({
      kind: 'floor' as const, name: item,
      build: () => {
        built.push(item);
        return new THREE.Group();
      },
    });
    addThing(layout, 'kept');
    addThing(layout, 'gone');
    layout.removed.add('acc-2');
    removeThing(layout, 'shelf');
    const shop = buildShop(layout, cache, roomColoursFor('soft-clay', 'fashion'), new Map(), { name: 'T' }, 'fashion', catalogue);
    expect(built).toEqual(['kept']);
    expect(ids(shop)).not.toContain('shelf');
    const spy = vi.fn(() => new THREE.Group());
    addLooseThing(layout, spy, 'shelf', 'left');
    expect(spy).not.toHaveBeenCalled();
  });

  it('leaves the wall clock out while a rush-hour clock stands downstairs', () => {
    addThing(layout, 'rush-clock');
    expect(ids(buildShop(layout, cache, roomColoursFor('soft-clay', 'fashion'), new Map(), { name: 'T' }))).not.toContain('clock');
  });

  it('opens the door leaves to behind the wall', () => {
    const shop = buildShop(layout, cache, roomColoursFor('soft-clay', 'fashion'), new Map(), { name: 'T' });
    shop.openDoor(1);
    expect(shop.door[0].position.z).toBeCloseTo(8.22, 9);
    expect(shop.door[1].position.z).toBeCloseTo(8.22, 9);
    shop.openDoor(0);
    expect(shop.door[0].position.z).toBeCloseTo(9.08, 9);
  });
});
