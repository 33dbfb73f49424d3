// The render passes of one frame: the street of shops alone, or the town, the shop drawn over
// it and the townspeople behind the town's houses; and what the frames cost.
import type * as THREE from 'three';
import type { StreetOfShops } from '../street/streetOfShops';
import { townFolkLayer, type VoduBackdrop } from '../town/voduBackdrop';
import { FrameCounter, type FrameCounts } from '../view/frameCounts';

/** How the street borrows the shop's lights for its frame and gives them back. */
export interface StreetLighting {
  lend(street: StreetOfShops): void;
  giveBack(): void;
}

export class FramePainter {
  private counter: FrameCounter | null = null;
  private lastDrawAt = 0;

  /** @param scene the shop's scene; @param host its element, whose size the street's labels follow. */
  constructor(private readonly scene: THREE.Scene, private readonly host: HTMLElement) {}

  /** Counts the render calls of the renderer from now on. */
  attach(renderer: THREE.WebGLRenderer): void {
    this.counter = new FrameCounter(renderer);
  }

  /** Starts a frame: answers the seconds since the last one, at most 0.1. */
  beginFrame(): number {
    const f = Math.min(0.1, (performance.now() - (this.lastDrawAt || performance.now())) / 1000);
    this.lastDrawAt = performance.now();
    return f;
  }

  /** Triangles and draw calls of the last drawn frame, every pass of it. */
  get frameCounts(): FrameCounts {
    return this.counter?.last ?? { triangles: 0, calls: 0 };
  }

  /** Whether a frame has been begun at least once. */
  get drawnOnce(): boolean {
    return this.lastDrawAt > 0;
  }

  /** Draws the street when one is given, else the town and the shop, f seconds after the last frame. */
  paint(renderer: THREE.WebGLRenderer, camera: THREE.OrthographicCamera, f: number, street: StreetOfShops | null, backdrop: VoduBackdrop | null, lighting: StreetLighting): void {
    this.counter?.begin();
    if (street) {
      street.step(f);
      lighting.lend(street);
      renderer.clear();
      renderer.render(street.root, camera);
      // The dimming was for the street's frame only.
      lighting.giveBack();
      street.place(camera, this.host.clientWidth, this.host.clientHeight);
    } else {
      if (backdrop) {
        backdrop.step(f);
        backdrop.render(renderer, camera);
        renderer.clearDepth();
      } else renderer.clear();
      renderer.render(this.scene, camera);
      if (backdrop?.folk.length) this.drawTownFolk(renderer, camera, backdrop);
    }
    this.counter?.end();
  }

  /** The townspeople, hidden behind the town's houses: the town's depth again, then their layer alone. */
  private drawTownFolk(renderer: THREE.WebGLRenderer, camera: THREE.Camera, backdrop: VoduBackdrop): void {
    backdrop.depth(renderer, camera);
    const shadows = renderer.shadowMap.autoUpdate;
    const layers = camera.layers.mask;
    const background = this.scene.background;
    renderer.shadowMap.autoUpdate = false;
    this.scene.background = null;
    // The shop's pass just brought every matrix up to date: walking the whole scene again,
    // every shopper's bones included, would only repeat it.
    const matrices = this.scene.matrixWorldAutoUpdate;
    this.scene.matrixWorldAutoUpdate = false;
    camera.layers.set(townFolkLayer);
    renderer.render(this.scene, camera);
    camera.layers.mask = layers;
    this.scene.matrixWorldAutoUpdate = matrices;
    this.scene.background = background;
    renderer.shadowMap.autoUpdate = shadows;
  }
}
