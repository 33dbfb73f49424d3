// Triangles and draw calls of a whole frame. The renderer's own counters hold only its last
// render call; a frame of the shop is several (backdrop, shop, townspeople), each with its
// shadow pass inside.
import type * as THREE from 'three';

export interface FrameCounts {
  readonly triangles: number;
  readonly calls: number;
}

export class FrameCounter {
  private triangles = 0;
  private calls = 0;
  /** The last finished frame's counts. */
  last: FrameCounts = { triangles: 0, calls: 0 };

  /** Adds every render call of the renderer to the frame being counted. */
  constructor(renderer: Pick<THREE.WebGLRenderer, 'render' | 'info'>) {
    const render = renderer.render.bind(renderer);
    renderer.render = (scene, camera) => {
      render(scene, camera);
      // A stand-in renderer (tests) may keep no counters.
      const counts = (renderer.info as THREE.WebGLInfo | undefined)?.render;
      this.triangles += counts?.triangles ?? 0;
      this.calls += counts?.calls ?? 0;
    };
  }

  begin(): void {
    this.triangles = 0;
    this.calls = 0;
  }

  end(): void {
    this.last = { triangles: this.triangles, calls: this.calls };
  }
}
