// The shop in the browser for the frame benchmark (bench/frame-bench.mjs): the real stage with
// the packaged models, driven from the benchmark through `window.benchShop`.
import type { StageEvents } from '../../web/app/stage-events';
import { visitorLookFor, type ShopperEvent, type Visitor } from '../../web/service/events';
import { Stage } from '../../web/stage/core/stage';
import type { Person } from '../../web/stage/people/person';

const quiet = {
  onActivity() {}, onSelect() {}, onAssistant() {}, onHover() {}, onFollow() {}, onStreetPick() {}, onSign() {}, onStation() {},
  onDelight() {}, onThing() {}, onPicked() {}, onLevel() {},
} as unknown as StageEvents<Person>;

const browsing = ['collection', 'product_view', 'search', 'add_to_cart', 'product_view', 'collection', 'checkout'] as const;

const host = document.getElementById('stage')!;
const stage = new Stage(host, quiet);
const loop = stage as unknown as { startLoop(): void; stopLoop(): void };
const visitors: Visitor[] = [];
let k = 0;

function visitor(i: number): Visitor {
  const id = `frame-${i}`;
  return {
    id, name: null, email: null, returning: false, device: i % 2 ? 'mobile' : 'desktop', source: 'direct', vip: false,
    lifetimeSpend: 0, orders: 0, look: visitorLookFor(id),
  };
}

/** Keeps every shopper busy, so none leaves by itself; one that went comes back in. */
function keepBusy(): void {
  for (const v of visitors) {
    const p = stage.people.get(v.id);
    const event = (activity: string): ShopperEvent => ({ t: Date.now(), visitor: v, activity } as ShopperEvent);
    if (!p) stage.ingest(event('enter'));
    else if (p.queue.length < 2) for (let n = 0; n < 3; n++) stage.ingest(event(browsing[k++ % browsing.length]!));
  }
}

const api = {
  stage,
  ready: (async () => {
    while (!stage.ready || stage.warming || host.dataset.drawn === undefined) await new Promise((ok) => setTimeout(ok, 100));
  })(),
  shoppers: () => stage.people.size,
  fill(n: number) {
    stage.maxPeople = n;
    for (let i = 0; i < n; i++) visitors.push(visitor(i));
    keepBusy();
    setInterval(keepBusy, 1000);
  },
  /** Draws again (true) or stops drawing (false), as showing and hiding the page does. */
  drawing(on: boolean) {
    if (on) loop.startLoop();
    else loop.stopLoop();
  },
  /** A fixed quality level, or automatic with null. */
  quality(level: number | null) {
    stage.holdQuality = level !== null;
    if (level !== null) stage.setQuality(level, false);
  },
  /** The gaps in ms between the frames the stage drew, over `ms` of animation frames. */
  gaps(ms: number): Promise<number[]> {
    return new Promise((done) => {
      const gaps: number[] = [];
      let lastDrawn: number | null = null;
      let frames = stage.frames;
      let start: number | null = null;
      const tick = (t: number) => {
        start ??= t;
        if (stage.frames !== frames) {
          frames = stage.frames;
          if (lastDrawn !== null) gaps.push(t - lastDrawn);
          lastDrawn = t;
        }
        if (t - start < ms) requestAnimationFrame(tick);
        else done(gaps);
      };
      requestAnimationFrame(tick);
    });
  },
};

(window as unknown as { benchShop: typeof api }).benchShop = api;
