// The stage's drawing surface: made by the page's WebGL, or by a stand-in in tests.
import * as THREE from 'three';
import { roomEnvironment, setToneMapping } from '../kit/lighting';

export interface StageGraphics {
  /** `antialias` is false when an earlier run had to step down to one of the cheapest levels. */
  renderer(options?: { antialias: boolean }): THREE.WebGLRenderer;
  environment(renderer: THREE.WebGLRenderer): THREE.Texture;
}

export const webGraphics: StageGraphics = {
  renderer: (options) => new THREE.WebGLRenderer({ antialias: options?.antialias ?? true, powerPreference: 'low-power' }),
  environment: (renderer) => roomEnvironment(renderer),
};

/** Makes the renderer for a quality look; it clears only when told, for the frame's several passes. */
export function makeRenderer(graphics: StageGraphics, antialias: boolean, look: { pixelRatio: number; shadowMaps: boolean }): THREE.WebGLRenderer {
  const renderer = graphics.renderer({ antialias });
  renderer.setPixelRatio(look.pixelRatio);
  renderer.shadowMap.enabled = look.shadowMaps;
  renderer.shadowMap.type = THREE.PCFShadowMap;
  renderer.autoClear = false;
  setToneMapping(renderer);
  return renderer;
}
