// @vitest-environment happy-dom
// Starting the main view's skeleton, feed and panel layout reads no size and no computed
// style: each such read makes the browser lay the page out in the middle of the start-up
// script, and again after the next change, before anything is on screen. The tooltip font
// is still asked for, once the page has drawn a frame.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Feature } from '../../../web/app/page-context';
import { feed } from '../../../web/features/feed/feature';
import { panelLayoutFeature } from '../../../web/features/panel-layout/feature';
import { skeleton } from '../../../web/features/skeleton/feature';
import { fakeContext } from './fake-context';

let frames: FrameRequestCallback[];
let fontsAsked: string[];

beforeEach(() => {
  vi.useFakeTimers();
  document.body.innerHTML = '<header id="top"></header><section id="feed"></section><aside id="stores" class="open"></aside><div id="stage"></div>';
  frames = [];
  fontsAsked = [];
  vi.spyOn(window, 'requestAnimationFrame').mockImplementation((fn) => frames.push(fn));
  Object.defineProperty(document, 'fonts', {
    configurable: true,
    value: { load: (font: string) => { fontsAsked.push(font); return Promise.resolve([]); } },
  });
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
  Reflect.deleteProperty(document, 'fonts');
  document.documentElement.removeAttribute('style');
});

function layoutReads() {
  return {
    style: vi.spyOn(window, 'getComputedStyle'),
    box: vi.spyOn(Element.prototype, 'getBoundingClientRect'),
    scroll: vi.spyOn(Element.prototype, 'scrollTop', 'set'),
  };
}

describe('starting the page', () => {
  it('reads no size or computed style in skeleton, feed and panel layout', () => {
    const reads = layoutReads();
    const started: Array<[Feature, HTMLElement | null]> = [
      [skeleton, null],
      [feed, document.getElementById('feed')],
      [panelLayoutFeature, null],
    ];
    for (const [feature, element] of started) feature.start(fakeContext({ element }));
    expect(reads.style).not.toHaveBeenCalled();
    expect(reads.box).not.toHaveBeenCalled();
    expect(reads.scroll).not.toHaveBeenCalled();
  });

  it('asks for the tooltip font once a frame has been drawn, not before', () => {
    document.documentElement.style.setProperty('--tip-font', '600 12px Plus Jakarta Sans');
    skeleton.start(fakeContext());
    vi.runOnlyPendingTimers();
    expect(fontsAsked).toEqual([]);
    expect(frames).toHaveLength(1);
    frames[0]!(0);
    expect(fontsAsked).toEqual([]);
    vi.runOnlyPendingTimers();
    expect(fontsAsked).toEqual(['600 12px Plus Jakarta Sans']);
  });

  it('asks for no font when the page has stopped before its first frame', () => {
    document.documentElement.style.setProperty('--tip-font', '600 12px Plus Jakarta Sans');
    const ctx = fakeContext();
    skeleton.start(ctx);
    ctx.life.stop();
    frames[0]?.(0);
    vi.runOnlyPendingTimers();
    expect(fontsAsked).toEqual([]);
  });
});
