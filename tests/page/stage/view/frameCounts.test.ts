import { describe, expect, it } from 'vitest';
import type * as THREE from 'three';
import { FrameCounter } from '../../../../web/stage/view/frameCounts';

// A renderer whose counters, like three's, hold only the last render call.
function fakeRenderer(passes: Array<[number, number]>) {
  const info = { render: { triangles: 0, calls: 0 } };
  let next = 0;
  const renderer = {
    info,
    render: () => {
      const [triangles, calls] = passes[next++ % passes.length]!;
      Object.assign(info.render, { triangles, calls });
    },
  };
  return renderer as unknown as Pick<THREE.WebGLRenderer, 'render' | 'info'> & { info: typeof info };
}

describe('frame counts', () => {
  it('add up every render call of a frame, and start again at the next', () => {
    const renderer = fakeRenderer([[100, 2], [5000, 30], [700, 4]]);
    const counter = new FrameCounter(renderer);
    const scene = {} as THREE.Scene;
    const camera = {} as THREE.Camera;
    counter.begin();
    renderer.render(scene, camera);
    renderer.render(scene, camera);
    renderer.render(scene, camera);
    counter.end();
    expect(counter.last).toEqual({ triangles: 5800, calls: 36 });
    // The renderer's own counters still say the last call.
    expect(renderer.info.render).toEqual({ triangles: 700, calls: 4 });
    counter.begin();
    renderer.render(scene, camera);
    expect(counter.last).toEqual({ triangles: 5800, calls: 36 });
    counter.end();
    expect(counter.last).toEqual({ triangles: 100, calls: 2 });
  });
});
