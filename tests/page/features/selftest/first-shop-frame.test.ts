import { describe, expect, it } from 'vitest';
import { noteFirstShopFrame } from '../../../../web/features/selftest/first-shop-frame';

function run(drawnAtFrame: number, frames: number) {
  const queue: Array<() => void> = [];
  const notes: Array<{ text: string; frame: number }> = [];
  let frame = 0;
  noteFirstShopFrame({
    drawn: () => frame >= drawnAtFrame,
    frame: (fn) => void queue.push(fn),
    note: (text) => void notes.push({ text, frame }),
    perf: () => frame * 16.4,
  });
  while (frame < frames && queue.length) {
    frame += 1;
    for (const fn of queue.splice(0)) fn();
  }
  return { notes, waiting: queue.length };
}

describe('the first shop frame note', () => {
  it.each([
    ['drawn before the first frame', 0],
    ['drawn after a few frames of loading', 5],
  ])('%s: noted once, on the frame after the drawing was seen', (_name, drawnAt) => {
    const { notes, waiting } = run(drawnAt, 40);
    expect(notes).toEqual([{ text: `first-shop-frame page_ms=${Math.round((Math.max(drawnAt, 1) + 1) * 16.4)}`, frame: Math.max(drawnAt, 1) + 1 }]);
    expect(waiting).toBe(0);
  });

  it('notes nothing and keeps watching while the shop has not been drawn', () => {
    const { notes, waiting } = run(Infinity, 30);
    expect(notes).toEqual([]);
    expect(waiting).toBe(1);
  });
});
