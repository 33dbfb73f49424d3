// Getting a freshly built shop onto the graphics card behind the loading card, so its first
// frames do not stall: textures in small batches, then the shaders.
import * as THREE from 'three';

/** Short waits that all end at once when the stage stops. */
export class Pauses {
  private readonly waits = new Set<() => void>();

  /** Resolves after a delay or the next frame, or at once when ended. */
  pause(delay: number | 'frame'): Promise<void> {
    return new Promise((ok) => {
      const handle = delay === 'frame' ? requestAnimationFrame(() => end()) : setTimeout(() => end(), delay);
      const end = () => {
        if (!this.waits.delete(end)) return;
        if (delay === 'frame') cancelAnimationFrame(handle as number);
        else clearTimeout(handle as ReturnType<typeof setTimeout>);
        ok();
      };
      this.waits.add(end);
    });
  }

  /** Ends every wait under way. */
  endAll(): void {
    for (const end of [...this.waits]) end();
  }
}

export interface WarmUpNeeds {
  pauses: Pauses;
  /** Whether the page is hidden: then batches follow each other without waiting for frames. */
  hidden(): boolean;
  /** Whether this build is still the newest; an older one stops warming. */
  latest(): boolean;
  /** The loading card's progress, 0 to 1. */
  progress(share: number): void;
}

/** Uploads textures in batches of six and compiles the shaders, at most 2 s, behind the card. */
export async function warmUp(renderer: THREE.WebGLRenderer, scene: THREE.Scene, camera: THREE.Camera, needs: WarmUpNeeds): Promise<void> {
  const textures = new Set<THREE.Texture>();
  scene.traverse((node) => {
    const material = (node as THREE.Mesh).material as THREE.Material | THREE.Material[] | undefined;
    for (const m of Array.isArray(material) ? material : material ? [material] : []) {
      for (const value of Object.values(m)) if (value instanceof THREE.Texture) textures.add(value);
    }
  });
  const all = [...textures];
  for (let i = 0; i < all.length; i++) {
    try {
      renderer.initTexture(all[i]!);
    } catch {
      // An upload that fails is simply drawn later.
    }
    if ((i + 1) % 6 === 0) {
      await needs.pauses.pause(needs.hidden() ? 0 : 'frame');
      if (!needs.latest()) return;
      needs.progress(0.75 + 0.25 * (0.8 * (i + 1)) / all.length);
    }
  }
  try {
    await Promise.race([renderer.compileAsync(scene, camera), needs.pauses.pause(2000)]);
  } catch {
    // Compile errors show up when drawing; nothing to wait for.
  }
  needs.progress(1);
}
