// @vitest-environment happy-dom
// The delivery van on a drawn shop: it sets off when an order is taken in, before the shopper
// acts it out, also for a visitor who found no room in a full shop, but never while the
// street of shops is shown.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { DeliveryVan } from '../../../web/stage/outside/deliveryVan';
import type { Stage } from '../../../web/stage/core/stage';
import type { StreetHouse } from '../../../web/stage/street/streetLabels';
import { drawnStage, leaveDrawingWorld, useDrawingWorld } from './fixtures/drawnStage';
import { ev, visitor } from './people';

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

/** Puts a van at the kerb that notes every call: the empty model set of the fixture has none. */
function watchVan(stage: Stage): boolean[] {
  const calls: boolean[] = [];
  stage.shop!.van = { call: (calm: boolean) => calls.push(calm), park() {}, step() {} } as unknown as DeliveryVan;
  return calls;
}

const house: StreetHouse = { id: 'one', name: 'One', logo: null, color: null, visitors: 2, note: 'live', active: true };

describe('the delivery van', () => {
  it.each([
    // what comes in, whether the street is shown, the van's calls (calm or not)
    ['an order of a shopper in the shop', 'inside', false, [false]],
    ['an order of a visitor who found the shop full', 'full', false, [false]],
    ['a look at a product', 'browse', false, []],
    ['an order while the street is shown', 'inside', true, []],
  ] as const)('%s', async (_name, kind, street, want) => {
    const stage = await drawnStage([], false);
    const calls = watchVan(stage);
    stage.maxPeople = 1;
    stage.ingest(ev(visitor('in'), 'enter'));
    if (street) stage.showStreet([house]);
    if (kind === 'full') stage.ingest(ev(visitor('outside'), 'order'));
    else stage.ingest(ev(visitor('in'), kind === 'browse' ? 'product_view' : 'order'));
    expect(calls).toEqual(want);
    expect(stage.people.size).toBe(1);
    stage.stop();
  });

  it('drives off calmly with reduced motion, once per order, not again when the order is acted out', async () => {
    const heard: string[] = [];
    const stage = await drawnStage([], true);
    const calls = watchVan(stage);
    stage.ingest(ev(visitor('in'), 'order'));
    expect(calls).toEqual([true]);
    for (let i = 0; i < 600 && !heard.includes('order'); i++) {
      stage.step(0.1);
      if (stage.people.get('in')?.bought) heard.push('order');
    }
    expect(heard).toEqual(['order']);
    expect(calls).toEqual([true]);
    stage.stop();
  });
});
