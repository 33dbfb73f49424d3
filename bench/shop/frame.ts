// Frame time of the shop in the browser: the stage's own smoothed work per frame, first empty,
// then with 60 shoppers, measured on one page by bench/shop-bench.mjs.
import type { StageEvents } from '../../web/app/stage-events';
import { visitorLookFor, type Visitor } from '../../web/service/events';
import { Stage } from '../../web/stage/core/stage';
import type { Person } from '../../web/stage/people/person';

const quiet = {
  onActivity() {}, onSelect() {}, onAssistant() {}, onHover() {}, onFollow() {}, onStreetPick() {}, onSign() {}, onStation() {},
  onDelight() {}, onThing() {}, onPicked() {}, onLevel() {},
} as unknown as StageEvents<Person>;

const wait = (ms: number) => new Promise((ok) => setTimeout(ok, ms));

async function settledDrawMs(stage: Stage, frames: number): Promise<number> {
  const start = stage.frames;
  while (stage.frames < start + frames) await wait(100);
  return stage.drawMs;
}

async function run(): Promise<{ empty: number; full: number }> {
  const host = document.getElementById('stage')!;
  const stage = new Stage(host, quiet);
  while (!stage.ready || stage.warming) await wait(200);
  const empty = await settledDrawMs(stage, 60);
  stage.maxPeople = 60;
  const kinds = ['enter', 'collection', 'product_view', 'search', 'add_to_cart', 'checkout'] as const;
  for (let i = 0; i < 60; i++) {
    const id = `frame-${i}`;
    const v: Visitor = {
      id, name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0,
      look: visitorLookFor(id),
    };
    for (const activity of kinds) stage.ingest({ t: Date.now(), visitor: v, activity });
  }
  await wait(8000);
  const full = await settledDrawMs(stage, 60);
  return { empty, full };
}

(window as unknown as { benchFrames: Promise<{ empty: number; full: number }> }).benchFrames = run();
