// The measured simulation cases of the shop benchmark, bundled and run by bench/shop-bench.mjs:
// one step of a shop with 60 shoppers and 3 assistants against an empty shop, and a 300 s catch-up.
import type { StageEvents } from '../../web/app/stage-events';
import { activityKeys, type ActivityKey } from '../../web/service/activity-kinds';
import { visitorLookFor, type ShopperEvent, type Visitor } from '../../web/service/events';
import { BlockFigure } from '../../web/stage/figures/blockFigure';
import { Stage } from '../../web/stage/core/stage';
import { freshStageState } from '../../web/stage/core/stageState';
import type { ModelSet } from '../../web/stage/models/modelSet';
import type { Person } from '../../web/stage/people/person';
import { seededRandom } from '../../web/stage/kit/seededRandom';
import { installCanvas } from '../../tests/page/stage/fixtures/canvasShim';

const quiet = {
  onActivity() {}, onSelect() {}, onAssistant() {}, onHover() {}, onFollow() {}, onStreetPick() {}, onSign() {}, onStation() {},
  onDelight() {}, onThing() {}, onPicked() {}, onLevel() {},
} as unknown as StageEvents<Person>;

const noModels: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };
const browsing = activityKeys.filter((k): k is ActivityKey => k !== 'leave' && k !== 'enter');

function visitor(i: number): Visitor {
  const id = `bench-${i}`;
  return {
    id, name: null, email: null, returning: i % 3 === 0, device: i % 2 ? 'mobile' : 'desktop', source: 'direct', vip: false,
    lifetimeSpend: 0, orders: 0, look: visitorLookFor(id),
  };
}

export interface SimShop {
  stage: Stage;
  /** Keeps every shopper busy: a shopper with nothing queued gets three more things to do. */
  topUp(): void;
  /** Queues n more things to do for every shopper. */
  fill(n: number): void;
  /**
   * Catches up on `seconds` of shop time as the page does after a long hide, in slices with the
   * page free between them; answers how long each slice held the thread, in ms of the wall
   * clock and in ms of the process's own processor time (which a busy machine does not stretch).
   */
  catchUp(seconds: number): Promise<Array<{ wall: number; cpu: number }>>;
}

export async function simShop(shoppers: number): Promise<SimShop> {
  installCanvas();
  const random = seededRandom(11);
  const state = freshStageState(random);
  // The next slice of a catch-up runs on a fresh turn of the event loop, as in the page.
  let nextSlice = (next: () => void) => void setTimeout(next, 0);
  const stage = new Stage({} as HTMLElement, quiet, {
    headless: true, reducedMotion: () => false, random, state,
    yieldTo: (next) => nextSlice(next),
    makeFigure: (v, staff) => new BlockFigure(state.cache, v, staff),
    loadModels: async () => noModels,
  });
  await new Promise((ok) => setTimeout(ok, 0));
  stage.maxPeople = 60;
  const visitors = Array.from({ length: shoppers }, (_v, i) => visitor(i));
  const event = (v: Visitor, activity: ActivityKey): ShopperEvent => ({ t: Date.now(), visitor: v, activity });
  for (const v of visitors) stage.ingest(event(v, 'enter'));
  let k = 0;
  const topUp = () => {
    for (const v of visitors) {
      const p = stage.people.get(v.id);
      if (p && p.queue.length === 0) for (let n = 0; n < 3; n++) p.push(event(v, browsing[k++ % browsing.length]!));
    }
  };
  const fill = (n: number) => {
    for (const v of visitors) {
      const p = stage.people.get(v.id);
      for (let m = 0; m < n; m++) p?.push(event(v, browsing[k++ % browsing.length]!));
    }
  };
  topUp();
  // Let them spread out over the floor before measuring.
  for (let i = 0; i < 300; i++) {
    topUp();
    stage.step(0.1);
  }
  const catchUp = (seconds: number) => new Promise<Array<{ wall: number; cpu: number }>>((done) => {
    const blocks: Array<{ wall: number; cpu: number }> = [];
    const cpuMs = () => {
      const used = process.cpuUsage();
      return (used.user + used.system) / 1000;
    };
    const slice = (run: () => void) => {
      const from = performance.now();
      const cpuFrom = cpuMs();
      run();
      blocks.push({ wall: performance.now() - from, cpu: cpuMs() - cpuFrom });
      if (stage.behind === 0) done(blocks);
    };
    nextSlice = (next) => void setTimeout(() => slice(next), 0);
    stage.advance(0);
    slice(() => stage.advance(seconds * 1000));
  });
  return { stage, topUp, fill, catchUp };
}
