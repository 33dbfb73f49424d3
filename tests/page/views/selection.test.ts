// @vitest-environment happy-dom
// Selecting a shopper in the booted main view, on a real stage that does not draw: the feed,
// the profile, Escape, the drawers and arrange mode select through the page, the stage shows
// it, and the stage's own selections reach the page once. The profile's Follow and Show alone
// buttons work the stage and stay in step with following begun in the shop; the profile and
// the name tag over a shopper show what the page knows of the visit.
import { describe, expect, it, vi } from 'vitest';
import type { MakeStage } from '../../../web/app/page-context';
import type { RunningPage } from '../../../web/app/start-page';
import type { StageEvents } from '../../../web/app/stage-events';
import type { ShopperEvent } from '../../../web/service/events';
import { visitSummary } from '../../../web/service/visit-summary';
import { Stage } from '../../../web/stage/core/stage';
import { freshStageState } from '../../../web/stage/core/stageState';
import { characterFor } from '../../../web/stage/models/characters';
import type { ModelSet } from '../../../web/stage/models/modelSet';
import type { Person } from '../../../web/stage/people/person';
import { seeded } from '../service/seeded';
import { stubFigure } from '../stage/people';
import { event, visitor } from '../ui/fixtures';
import { bootedPagePerTest } from './start-view';

const emptySet = (): ModelSet => ({ props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null });

/** Stages made the way the page makes its own, without drawing or models. */
function headlessShop() {
  let made: Stage | null = null;
  const make: MakeStage = (host, events) => {
    made = new Stage(host, events as StageEvents<Person>, {
      headless: true, state: freshStageState(seeded(5)), reducedMotion: () => true,
      makeFigure: () => stubFigure(), loadModels: () => Promise.resolve(emptySet()),
    });
    return made;
  };
  return { make, stage: () => made as unknown as Stage };
}

const booted = bootedPagePerTest();
const byId = (id: string) => document.getElementById(id) as HTMLElement;
const flush = () => vi.advanceTimersByTimeAsync(0);

interface Shop {
  page: RunningPage;
  stage: Stage;
  /** The page bus's selections since the last call. */
  heard(): Array<string | null>;
  /** Lets the shopper of `id` into the shop and steps it until the page has heard `events` acted out. */
  walkIn(id: string, events?: ShopperEvent[]): Person;
}

async function bootShop(): Promise<Shop> {
  const shop = headlessShop();
  const page = await booted.start('?selftest', { makeStage: shop.make });
  await flush();
  const stage = shop.stage();
  expect(stage.ready).toBe(true);
  let heard: Array<string | null> = [];
  const acted = new Map<string, number>();
  page.context.bus.on('select', (person) => heard.push(person?.visitor.id ?? null));
  page.context.bus.on('activity', ({ event, person }) => {
    if (person) acted.set(event.visitor.id, (acted.get(event.visitor.id) ?? 0) + 1);
  });
  const walkIn = (id: string, events: ShopperEvent[] = []) => {
    const v = visitor(id);
    const all = [event(v, 'enter'), ...events.map((e) => ({ ...e, visitor: v }))];
    for (const e of all) stage.ingest(e);
    for (let i = 0; i < 5000 && (acted.get(id) ?? 0) < all.length; i++) stage.step(0.1);
    expect(acted.get(id)).toBe(all.length);
    return stage.people.get(id) as Person;
  };
  return { page, stage, heard: () => heard.splice(0), walkIn };
}

const feedRow = (id: string) => document.querySelector<HTMLElement>(`#feed-list [data-visitor="${id}"]`) as HTMLElement;
const profileOpen = () => byId('profile').classList.contains('open');
const selectedRows = () => [...document.querySelectorAll<HTMLElement>('#feed-list .row.sel')].map((r) => r.dataset.visitor);
const pressEscape = () => document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
const buttonState = (id: string) => [byId(id).getAttribute('aria-pressed'), byId(id).dataset.tip];

describe('selecting a shopper', () => {
  const selectNobody: Array<[string, () => void]> = [
    ['Escape', pressEscape],
    ['the profile’s close button', () => document.querySelector<HTMLElement>('#profile .pf-close')?.click()],
    ['the Shop drawer opening', () => byId('open-shop').click()],
    ['the jobs drawer opening', () => byId('open-jobs').click()],
    ['the store drawer opening', () => byId('store').click()],
    ['arrange mode', () => byId('arrange').click()],
  ];

  it.each(selectNobody)('a feed row selects the shopper in the shop; %s selects nobody', async (_what, act) => {
    const { stage, heard, walkIn } = await bootShop();
    const ann = walkIn('ann');
    feedRow('ann').click();
    expect(stage.selected).toBe(ann);
    expect([profileOpen(), selectedRows()]).toEqual([true, ['ann']]);
    // The page's own selection does not come back from the stage a second time.
    expect(heard()).toEqual(['ann']);
    act();
    expect(stage.selected).toBeNull();
    expect([profileOpen(), selectedRows()]).toEqual([false, []]);
    expect(heard()).toEqual([null]);
  });

  it('a shopper clicked in the shop is selected once, and the open store drawer makes way', async () => {
    const { stage, heard, walkIn } = await bootShop();
    const ann = walkIn('ann');
    byId('store').click();
    expect(byId('stores').classList.contains('open')).toBe(true);
    heard();
    stage.select(ann);
    expect(heard()).toEqual(['ann']);
    expect(byId('stores').classList.contains('open')).toBe(false);
    expect([profileOpen(), selectedRows()]).toEqual([true, ['ann']]);
  });

  it('picking another shopper in the feed moves the selection, and a gone shopper selects nobody', async () => {
    const { stage, heard, walkIn } = await bootShop();
    walkIn('ann');
    const bob = walkIn('bob');
    feedRow('ann').click();
    feedRow('bob').click();
    expect(stage.selected).toBe(bob);
    expect(heard()).toEqual(['ann', 'bob']);
    stage.people.delete('bob');
    feedRow('bob').click();
    expect(stage.selected).toBeNull();
    expect(profileOpen()).toBe(false);
  });
});

describe('the profile’s Follow and Show alone', () => {
  it('follow and stop, shown alone and everyone again, with the buttons pressed and their tips in step', async () => {
    const { stage, walkIn } = await bootShop();
    const ann = walkIn('ann');
    feedRow('ann').click();
    await flush();
    expect([buttonState('pf-follow'), buttonState('pf-solo')]).toEqual([['false', 'Follow with the camera'], ['false', 'Show only this shopper']]);

    byId('pf-follow').click();
    expect(stage.followed).toBe(ann);
    expect(buttonState('pf-follow')).toEqual(['true', 'Stop following']);
    expect(byId('follow-pill').hidden).toBe(false);
    byId('pf-follow').click();
    expect(stage.followed).toBeNull();
    expect(buttonState('pf-follow')).toEqual(['false', 'Follow with the camera']);
    expect(byId('follow-pill').hidden).toBe(true);

    byId('pf-solo').click();
    expect(stage.alone).toBe(true);
    expect(buttonState('pf-solo')).toEqual(['true', 'Show everyone again']);
    byId('pf-solo').click();
    expect(stage.alone).toBe(false);
    expect(buttonState('pf-solo')).toEqual(['false', 'Show only this shopper']);
    expect(stage.selected).toBe(ann);
  });

  it('follows a double-clicked shopper, and keeps the buttons pressed when the profile is rebuilt', async () => {
    const { page, stage, walkIn } = await bootShop();
    const ann = walkIn('ann');
    // A double click in the shop follows (and so selects) the shopper.
    stage.follow(ann);
    await flush();
    expect(profileOpen()).toBe(true);
    expect(buttonState('pf-follow')).toEqual(['true', 'Stop following']);
    byId('pf-solo').click();
    page.context.settings.set({ hideDetails: true });
    await flush();
    expect([buttonState('pf-follow'), buttonState('pf-solo')]).toEqual([['true', 'Stop following'], ['true', 'Show everyone again']]);
    // A drag in the shop ends the follow.
    stage.follow(null);
    expect(buttonState('pf-follow')).toEqual(['false', 'Follow with the camera']);
    // Escape ends showing alone with the selection.
    pressEscape();
    expect(stage.alone).toBe(false);
  });
});

describe('what the profile and the name tag show', () => {
  const picture = (n: number) => `https://cdn.shopify.com/s/files/p${n}.jpg`;
  const carted = [1, 2, 3, 4, 5].flatMap((n) => [
    event(visitor('x'), 'product_view', { product: `Mug ${n}`, price: 12, image: picture(n) }),
    event(visitor('x'), 'add_to_cart', { product: `Mug ${n}`, image: picture(n) }),
  ]);

  it('the face of the character the shopper wears, the staff member nearest and the visit’s summary', async () => {
    const { stage, walkIn } = await bootShop();
    const ann = walkIn('ann', carted.slice(0, 2));
    feedRow('ann').click();
    const face = document.querySelector<HTMLImageElement>('#profile .pf-head img[data-face]');
    expect(face?.dataset.faceName).toBe(characterFor(ann.visitor, 'soft-clay'));
    const insight = byId('pf-insight');
    const summary = visitSummary(ann.history, false);
    expect(summary).not.toBeNull();
    expect(insight.hidden).toBe(false);
    expect(insight.textContent).toBe(`${summary?.label}${summary?.text}`);
    const staffFace = stage.staffNear(ann) === 2 ? 'staff-2' : 'staff';
    expect(insight.querySelector<HTMLImageElement>('img[data-face]')?.dataset.faceName).toBe(staffFace);
  });

  it('the name tag counts the shopper’s cart and shows its last four pictures', async () => {
    const { stage, walkIn } = await bootShop();
    const ann = walkIn('ann', carted);
    stage.events.onHover(ann, { x: 300, y: 300 });
    const tag = byId('hover-tag');
    expect(tag.hidden).toBe(false);
    expect(tag.querySelector('.ht-cart span')?.textContent).toBe('5 in cart');
    expect([...tag.querySelectorAll('.ht-cart img')].map((img) => img.getAttribute('src'))).toEqual([2, 3, 4, 5].map((n) => `${picture(n)}?width=64`));
    const bob = walkIn('bob');
    stage.events.onHover(bob, { x: 300, y: 300 });
    expect(tag.querySelector('.ht-cart')).toBeNull();
  });
});
