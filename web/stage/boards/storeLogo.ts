// The store's logo for painted boards: loaded once, drawn at most 768 px on its longer side and
// trimmed to its visible pixels.
import { makeCanvas, type Paintable } from '../kit/canvas';
import { LogoCache, visibleBox } from './logoCache';

/** Trims an image to the box of its pixels with alpha above 12 (whole when there are none). */
export function trimLogo(image: CanvasImageSource & { width: number; height: number }): Paintable {
  const k = Math.min(1, 768 / Math.max(1, image.width, image.height));
  const w = Math.max(1, Math.round(image.width * k));
  const h = Math.max(1, Math.round(image.height * k));
  const { canvas, ctx } = makeCanvas(w, h);
  ctx.drawImage(image, 0, 0, w, h);
  const pixels = ctx.getImageData(0, 0, w, h).data;
  const box = visibleBox((x, y) => pixels[(y * w + x) * 4 + 3]!, w, h);
  if (!box || (box.w === w && box.h === h)) return canvas;
  const cut = makeCanvas(box.w, box.h);
  cut.ctx.drawImage(canvas as CanvasImageSource, box.x, box.y, box.w, box.h, 0, 0, box.w, box.h);
  return cut.canvas;
}

function loadLogo(url: string): Promise<Paintable> {
  return new Promise((resolve, reject) => {
    if (typeof Image === 'undefined') {
      reject(new Error('no pictures here'));
      return;
    }
    const img = new Image();
    img.crossOrigin = 'anonymous';
    img.referrerPolicy = 'no-referrer';
    img.onload = () => {
      try {
        resolve(trimLogo(img));
      } catch (error) {
        reject(error);
      }
    };
    img.onerror = () => reject(new Error('logo did not load'));
    img.src = url;
  });
}

const logos = new LogoCache<Paintable>(loadLogo);

/** Calls back with the trimmed logo once loaded (at once when cached); never for a logo that fails. */
export function withLogo(address: string | null | undefined, fn: (logo: Paintable) => void): void {
  if (typeof address !== 'string' || !address) return;
  logos.with(address, fn);
}
