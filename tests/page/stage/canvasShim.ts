// Gives the Node test run a 2D canvas (the napi canvas) where the page would use its own.
import { createCanvas } from '@napi-rs/canvas';

export function installCanvas(): void {
  if (typeof (globalThis as { OffscreenCanvas?: unknown }).OffscreenCanvas !== 'undefined') return;
  (globalThis as Record<string, unknown>).OffscreenCanvas = function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  };
}
