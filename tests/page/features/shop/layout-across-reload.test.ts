// @vitest-environment happy-dom
// The shop's layout across a reload of the page: the main view starts its stage from the
// active store's saved layout and every change is saved at once, so what the merchant moved,
// turned, removed, placed or had built is there again after the reload; the small view shows
// the default floor and never writes it. Season pieces earned while the shop's code was still
// loading are placed once it is there, and store types the store may not use are set back.
import { describe, expect, it, vi } from 'vitest';
import type { MakeStage, StageStart } from '../../../../web/app/page-context';
import type { RunningPage } from '../../../../web/app/start-page';
import { OwnedTypes } from '../../../../web/economy/owned-types';
import type { StoreRecord } from '../../../../web/service/account';
import { demoStores, demoStoresKey } from '../../../../web/service/demo-account';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { addThing, isRemoved, movePiece, piecePose, removeThing, turnPiece } from '../../../../web/stage/layout';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import { memoryStorage } from '../../../../web/settings/storage';
import { stubFigure } from '../../stage/people';
import { seeded } from '../../service/seeded';
import { bootedPagePerTest } from '../../views/start-view';

const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };
const layoutKey = (handle: string) => `vantor.layout.v3.${handle}`;

const demo = demoStores[0] as StoreRecord;
const other: StoreRecord = { ...demo, handle: 'other-shop', name: 'Other Shop', color: '#225588' };

/** A demo account kept in local storage, on these stores with the first one active. */
function seedStores(stores: StoreRecord[], active = stores[0]!.handle) {
  window.localStorage.setItem(demoStoresKey, JSON.stringify({ stores, active, balances: {} }));
}

/**
 * Real stages without drawing, made as the page's entry makes them; each records what it was
 * started from. `later` makes them come as the shop's code chunk does, once the test lets them.
 */
function realStages(later = false) {
  const made: Array<{ stage: Stage; start: StageStart | undefined }> = [];
  let arrive: () => void = () => {};
  const make: MakeStage = (_host, events, start?: StageStart) => {
    const stage = new Stage({} as HTMLElement, events as never, {
      headless: true, state: freshStageState(seeded(4)), makeFigure: () => stubFigure(), loadModels: async () => emptySet,
      storage: memoryStorage(), reducedMotion: () => true,
      ...(start?.layoutHandle ? { layoutHandle: start.layoutHandle } : {}),
    });
    made.push({ stage, start });
    if (!later) return stage;
    return new Promise<Stage>((ok) => { arrive = () => ok(stage); });
  };
  return { make, made, arrive: () => arrive() };
}

const booted = bootedPagePerTest();

/** Stops the running page and starts the same address again on the same local storage. */
async function reload(page: RunningPage, query: string, make: MakeStage): Promise<RunningPage> {
  page.stop();
  const next = await booted.start(query, { makeStage: make });
  await vi.advanceTimersByTimeAsync(0);
  return next;
}

const stageOf = (page: RunningPage): Stage => page.need('shop')!.stage as Stage;

describe('the arranged shop across a reload', () => {
  it('brings back moved, turned and removed furniture, placed accessories and paid building work', async () => {
    seedStores([demo]);
    const shops = realStages();
    let page = await booted.start('', { makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    expect(shops.made[0]!.start).toEqual({ layoutHandle: demo.handle });
    const stage = stageOf(page);

    // What the arrange bar and the Shop drawer do: move and turn a rack, take a plant out,
    // place a bought accessory, lay a strip of floor and build the upper floor.
    const [x, z] = movePiece(stage.layout, 2, 6.5, 7.5);
    turnPiece(stage.layout, 2);
    removeThing(stage.layout, 'piece-18');
    stage.unlock('van');
    addThing(stage.layout, 'van');
    expect(await stage.build_('tiles-wide')).toBe(true);
    expect(await stage.build_('upstairs')).toBe(true);
    const shown = { pose: piecePose(stage.layout, 2), size: stage.size, added: [...stage.layout.added] };
    expect(window.localStorage.getItem(layoutKey(demo.handle))).not.toBeNull();

    // Reloaded with the shop's code coming after the panels, as in the page.
    const late = realStages(true);
    page.stop();
    page = await booted.start('', { makeStage: late.make });
    expect(document.getElementById('floor-wrap')?.hidden).toBe(true);
    late.arrive();
    await vi.advanceTimersByTimeAsync(0);
    const again = stageOf(page);
    expect(again).not.toBe(stage);
    // The floor switch shows once the shop with its upper floor is there.
    expect(document.getElementById('floor-wrap')?.hidden).toBe(false);
    expect(piecePose(again.layout, 2)).toEqual(shown.pose);
    expect(piecePose(again.layout, 2).slice(0, 2)).toEqual([x, z]);
    expect(isRemoved(again.layout, 'piece-18')).toBe(true);
    expect(again.layout.added).toEqual(shown.added);
    expect(again.layout.owned.has('van')).toBe(true);
    expect(again.size).toEqual(shown.size);
    expect(again.hasUpstairs).toBe(true);
    // Paid work is not asked for again: the catalogue's building entries stand built.
    expect(again.canBuild('upstairs')).toBe(false);
    expect(again.layout.paid).toEqual({ w: 15, d: 11, up: true });
  });

  it('keeps each store’s own layout: the store in force after a switch is the one loaded', async () => {
    seedStores([demo, other]);
    const shops = realStages();
    let page = await booted.start('', { makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    movePiece(stageOf(page).layout, 13, 9, 7);
    const moved = piecePose(stageOf(page).layout, 13);

    // The store drawer switches the active store and reloads the page.
    page.context.account.switchTo(other.handle);
    page = await reload(page, '', shops.make);
    expect(shops.made.at(-1)!.start).toEqual({ layoutHandle: other.handle });
    expect(piecePose(stageOf(page).layout, 13)).not.toEqual(moved);
    turnPiece(stageOf(page).layout, 5);

    page.context.account.switchTo(demo.handle);
    page = await reload(page, '', shops.make);
    expect(piecePose(stageOf(page).layout, 13)).toEqual(moved);
    expect(stageOf(page).layout.pieces.has(5)).toBe(false);
  });

  it('the small view starts from the default floor and writes no layout', async () => {
    seedStores([demo]);
    const shops = realStages();
    let page = await booted.start('', { makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    movePiece(stageOf(page).layout, 13, 9, 7);
    const saved = window.localStorage.getItem(layoutKey(demo.handle));
    page.stop();

    page = await booted.start('?mini=1', { makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    expect(shops.made.at(-1)!.start).toEqual({ layoutHandle: null });
    const mini = stageOf(page);
    expect(mini.layout.pieces.size).toBe(0);
    movePiece(mini.layout, 2, 7, 7);
    expect(window.localStorage.getItem(layoutKey(demo.handle))).toBe(saved);
    expect(Object.keys(window.localStorage).filter((k) => k.startsWith('vantor.layout.v3'))).toEqual([layoutKey(demo.handle)]);
  });
});

describe('season pieces and the shop that loads late', () => {
  // 20 December: the holiday season runs, and its first piece is the Christmas tree.
  const holidays = Date.UTC(2026, 11, 20, 12);

  it('a piece earned at start-up while the shop’s code loads is placed once it is there, and stays placed after a reload', async () => {
    vi.setSystemTime(holidays);
    seedStores([demo]);
    const late = realStages(true);
    let page = await booted.start('', { makeStage: late.make });
    await vi.advanceTimersByTimeAsync(0);
    expect(page.need('shop')?.stage).toBeNull();
    expect(page.need('purchases')?.isBought('xmas-tree')).toBe(true);

    late.arrive();
    await vi.advanceTimersByTimeAsync(0);
    const trees = (stage: Stage) => stage.layout.added.filter(([, item]) => item === 'xmas-tree');
    expect(trees(stageOf(page))).toHaveLength(1);

    // Reloaded, again with the shop late: the tree is there from the saved layout, not added twice.
    const later = realStages(true);
    page.stop();
    page = await booted.start('', { makeStage: later.make });
    later.arrive();
    await vi.advanceTimersByTimeAsync(0);
    expect(trees(stageOf(page))).toHaveLength(1);
  });

  it('the small view’s shop shows the season in force, and none with the seasons setting off', async () => {
    vi.setSystemTime(holidays);
    seedStores([demo]);
    const page = await booted.start('?mini=1', { makeStage: realStages().make });
    await vi.advanceTimersByTimeAsync(0);
    // The page's own copy of the things' view: each start loads the page's modules afresh.
    const { seasonView } = await import('../../../../web/stage/things/thingViews');
    expect(seasonView.season).toBe('holidays');
    expect(seasonView.day).toBe('2026-12-20');
    page.context.settings.set({ seasons: false });
    expect(seasonView.season).toBeNull();
  });
});

describe('the store type in the shop', () => {
  /** Stages that note every type they were set to. */
  function typedStages() {
    const shops = realStages();
    const types: string[] = [];
    const make: MakeStage = (host, events, start) => {
      const stage = shops.make(host, events, start) as Stage;
      const set = stage.setStoreType.bind(stage);
      stage.setStoreType = (type) => {
        types.push(type);
        set(type);
      };
      return stage;
    };
    return { make, types };
  }

  it('a type the store may not use is set back to its own and never shown', async () => {
    seedStores([demo]);
    const shops = typedStages();
    const page = await booted.start('', { makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    page.context.settings.set({ storeType: 'beauty' });
    expect(page.context.settings.get().storeType).toBe('fashion');
    expect(shops.types).not.toContain('beauty');
    expect(stageOf(page).storeType).toBe('fashion');
    // A type it may use (general is free to every store) is shown.
    page.context.settings.set({ storeType: 'general' });
    expect(stageOf(page).storeType).toBe('general');
  });

  it('a bought type in use is the shop’s type again after a reload', async () => {
    seedStores([demo]);
    const owned = new OwnedTypes(demo.handle, window.localStorage);
    owned.add('beauty');
    owned.setUsing('beauty');
    // The shop's code comes after the panels, as in the page.
    const late = realStages(true);
    const page = await booted.start('', { makeStage: late.make });
    late.arrive();
    await vi.advanceTimersByTimeAsync(0);
    expect(page.context.settings.get().storeType).toBe('beauty');
    expect(stageOf(page).storeType).toBe('beauty');
  });
});
