import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { dressShop, lastOrderCard } from '../../../../web/stage/boards/shopDressing';
import { TrophyShelf } from '../../../../web/stage/boards/trophyShelf';
import { PictureCache } from '../../../../web/stage/boards/pictureCache';
import { pictureLoader, usePictureCache } from '../../../../web/stage/boards/scenePictures';
import { buildShop } from '../../../../web/stage/room/buildShop';
import { roomColoursFor } from '../../../../web/stage/room/roomColours';
import { freshLayout } from '../../../../web/stage/layout';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { memoryStorage } from '../../../../web/settings/storage';
import type { PictureSlot } from '../../../../web/stage/boards/pictureSlot';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);
afterEach(() => usePictureCache(new PictureCache(pictureLoader)));

const settled = () => new Promise((r) => setTimeout(r, 0));

function fakeSlot() {
  const shown: Array<string | null> = [];
  return { slot: { show: (a: string | null) => shown.push(a) } as unknown as PictureSlot, last: () => shown.at(-1) };
}

describe('dressing the shop with products', () => {
  const products = (n: number) => Array.from({ length: n }, (_, i) => ({ image: `p${i + 1}` }));
  it.each([
    [3, ['p1', 'p2', 'p3'], ['p1', 'p2'], ['p1', 'p2', 'p3'], 'p1'],
    [4, ['p1', 'p2', 'p3'], ['p4', 'p1'], ['p3', 'p4', 'p1'], 'p1'],
    [1, ['p1', null, null], ['p1', null], ['p1', null, null], 'p1'],
    [0, [null, null, null], [null, null], [null, null, null], null],
    [12, ['p1', 'p2', 'p3'], ['p4', 'p5'], ['p7', 'p8', 'p9'], 'p1'],
  ])('%i products', (n, board, window, frames, podium) => {
    const b = [fakeSlot(), fakeSlot(), fakeSlot()];
    const w = [fakeSlot(), fakeSlot()];
    const f = [fakeSlot(), fakeSlot(), fakeSlot()];
    const p = fakeSlot();
    const front = { root: new THREE.Group(), board: b.map((x) => x.slot), window: w.map((x) => x.slot), shelf: null as never };
    const dressing = dressShop({ till: null, podium: p.slot, frames: f.map((x) => x.slot), front });
    dressing.showProducts([{ image: null }, ...products(n)]);
    expect(b.map((x) => x.last())).toEqual(board);
    expect(w.map((x) => x.last())).toEqual(window);
    expect(f.map((x) => x.last())).toEqual(frames);
    expect(p.last()).toBe(podium);
  });

  it.each([
    [{ title: 'Mug', image: 'https://x/m.jpg', amount: 1234.5 }, { title: 'Mug', image: 'https://x/m.jpg', amount: '1,234.50' }],
    [{ amount: '€12,00' }, { title: '', image: null, amount: '€12,00' }],
    [null, null],
  ])('the till reads %j as %j', (order, card) => {
    expect(lastOrderCard(order)).toEqual(card);
  });
});

describe('trophy shelf', () => {
  it('shows exactly the earned trophies', () => {
    const trash: Array<{ dispose(): void }> = [];
    const shelf = new TrophyShelf('village', new Map(), trash);
    shelf.set([{ id: 'record_day', label: 'Record day' }]);
    expect(['first_order', 'record_day', 'orders_100'].map((id) => shelf.mesh(id)!.visible)).toEqual([false, true, false]);
    expect(shelf.mesh('record_day')!.scale.x).toBeCloseTo(1.3);
    shelf.set([{ id: 'first_order', label: 'First order' }, { id: 'orders_100', label: '100 orders' }]);
    expect(['first_order', 'record_day', 'orders_100'].map((id) => shelf.mesh(id)!.visible)).toEqual([true, false, true]);
    expect(shelf.mesh('nope')).toBeNull();
  });
});

describe('the built shop front', () => {
  it('puts the best seller on the podium frame, shown only while a picture is in it', async () => {
    const loads: string[] = [];
    usePictureCache(new PictureCache<THREE.Material>({
      load: (url) => { loads.push(url); return Promise.resolve({ mat: new THREE.MeshBasicMaterial(), aspect: 1 }); },
      free: () => {},
    }));
    const layout = freshLayout(memoryStorage());
    const cache = freshStageState().cache;
    const shop = buildShop(layout, cache, roomColoursFor('soft-clay', 'fashion'), new Map(), { name: 'Fern', color: '#3f8f8a' });
    const frame = shop.root.getObjectByName('podium-frame');
    expect(shop.own.till).not.toBeNull();
    expect(shop.own.front?.board).toHaveLength(3);
    expect(frame).toBeDefined();
    expect(frame!.visible).toBe(false);
    shop.own.showProducts([{ image: 'https://x/1.jpg' }, { image: 'https://x/2.jpg' }]);
    await settled();
    expect(new Set(loads)).toEqual(new Set(['https://x/1.jpg', 'https://x/2.jpg']));
    expect(frame!.visible).toBe(true);
    expect(shop.own.front!.board[0]!.shows).toBe(true);
    expect(shop.own.front!.board[2]!.shows).toBe(false);
    for (const r of shop.trash) r.dispose();
    shop.own.dispose();
  });
});
