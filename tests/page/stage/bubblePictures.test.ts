// @vitest-environment happy-dom
// Product pictures in the speech bubbles of a drawn shop: a bubble waits behind a placeholder
// while its product's picture is looked up, takes the picture in without a second entrance
// when it arrives, and a picture that failed to load is never asked for again.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Stage } from '../../../web/stage/core/stage';
import { drawnStage, leaveDrawingWorld, useDrawingWorld } from './fixtures/drawnStage';
import { ev, visitor } from './people';

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

const hat = 'https://cdn.shopify.com/s/files/hat.jpg';

/** Lets the visitor's shopper walk in until it shows a bubble for the product, then draws a frame. */
async function bubbleOf(stage: Stage, id: string, handle: string): Promise<HTMLElement> {
  stage.ingest(ev(visitor(id), 'product_view', { handle }));
  for (let i = 0; i < 600 && stage.people.get(id)?.bubble?.handle !== handle; i++) stage.step(0.1);
  expect(stage.people.get(id)?.bubble?.handle).toBe(handle);
  return drawn(stage, id);
}

/** The bubble of a shopper after the next drawn frame. */
async function drawn(stage: Stage, id: string): Promise<HTMLElement> {
  await vi.advanceTimersByTimeAsync(50);
  const talks = [...stage.renderer!.domElement.parentElement!.querySelectorAll<HTMLElement>('.talks .talk-in')];
  const mine = talks.filter((t) => t.getAttribute('aria-label') === stage.people.get(id)?.bubble?.label);
  expect(mine).toHaveLength(1);
  return mine[0]!;
}

const classes = (el: Element) => [...el.classList].sort();

describe('a product picture in a speech bubble', () => {
  it('waits while the picture is looked up, and takes it in without a second entrance', async () => {
    const stage = await drawnStage([], false);
    const waiting = await bubbleOf(stage, 'a', 'hat');
    expect(classes(waiting)).toEqual(['pic', 'talk-in', 'wait']);
    expect(waiting.querySelector('.talk-load')).not.toBeNull();
    expect(waiting.querySelector('.talk-badge')).not.toBeNull();
    expect(waiting.querySelector('.talk-pic')).toBeNull();

    stage.productImage('hat', hat);
    const arrived = await drawn(stage, 'a');
    expect(classes(arrived)).toEqual(['pic', 'still', 'talk-in', 'wait']);
    const pic = arrived.querySelector<HTMLImageElement>('.talk-pic')!;
    expect(pic.src).toContain('hat');
    expect(pic.referrerPolicy).toBe('no-referrer');
    pic.dispatchEvent(new Event('load'));
    expect(classes(arrived)).toEqual(['pic', 'still', 'talk-in']);
    stage.stop();
  });

  it('a product known to have no picture shows the kind\'s icon alone', async () => {
    const stage = await drawnStage([], false);
    stage.productImage('plain', null);
    const bubble = await bubbleOf(stage, 'a', 'plain');
    expect(classes(bubble)).toEqual(['talk-in']);
    expect(bubble.querySelectorAll('img')).toHaveLength(1);
    stage.stop();
  });

  it('a picture that failed is never asked for again, in this bubble or the next', async () => {
    const stage = await drawnStage([], false);
    stage.productImage('hat', hat);
    const first = await bubbleOf(stage, 'a', 'hat');
    first.querySelector('.talk-pic')!.dispatchEvent(new Event('error'));
    expect(stage.brokenPics.has(hat)).toBe(true);
    const after = await drawn(stage, 'a');
    expect(classes(after)).toEqual(['still', 'talk-in']);
    expect(after.querySelector('.talk-pic')).toBeNull();
    const next = await bubbleOf(stage, 'b', 'hat');
    expect(next.querySelector('.talk-pic')).toBeNull();
    expect(classes(next)).toEqual(['talk-in']);
    stage.stop();
  });
});
