// The look previews, the street previews, the welcome poster and the frames of the welcome
// video. The shop pictures are rendered from the looks' own models (preview.mjs); the street
// preview is painted.
import { canvas, roundRect } from './canvas.mjs';
import { shade } from '../paint/colour.mjs';
import { lookRender, walkFrames } from './preview.mjs';

const looks = { 'soft-clay': { bg: ['#f7e9dc', '#efd9c6'] }, village: { bg: ['#dfe9d6', '#c9d8be'] } };

/** A row of shop fronts along a street: the street preview of the store drawer. */
export function drawStreet(c, W, H, look) {
  const L = looks[look];
  const g = c.createLinearGradient(0, 0, 0, H); g.addColorStop(0, look === 'village' ? '#cfe3ea' : '#e8f1f4'); g.addColorStop(1, L.bg[1]);
  c.fillStyle = g; c.fillRect(0, 0, W, H);
  c.fillStyle = look === 'village' ? '#b8a080' : '#ddd2c8'; c.fillRect(0, H * 0.78, W, H * 0.22);
  const fronts = [['#eeaa8a', '#86ad84'], ['#5c9a98', '#ead6b2'], ['#b59ad2', '#efd679'], ['#e5806a', '#9cc8e8'], ['#abcbaa', '#c47a5c']];
  const fw = W / 5.4;
  fronts.forEach(([base, dark], i) => {
    const x = fw * 0.2 + i * fw * 1.02, top = H * (0.3 + (i % 2) * 0.05), w = fw * 0.94;
    c.fillStyle = base; roundRect(c, x, top, w, H * 0.78 - top, 10); c.fill();
    c.fillStyle = dark; c.beginPath(); c.moveTo(x - 6, top + 4); c.lineTo(x + w / 2, top - H * 0.1); c.lineTo(x + w + 6, top + 4); c.closePath(); c.fill();
    c.fillStyle = '#fbf1e1'; roundRect(c, x + w * 0.12, top + H * 0.06, w * 0.76, H * 0.07, 6); c.fill();
    c.fillStyle = '#ffe6a8'; roundRect(c, x + w * 0.1, H * 0.52, w * 0.45, H * 0.2, 6); c.fill();
    c.fillStyle = shade(dark, -0.2); roundRect(c, x + w * 0.62, H * 0.5, w * 0.26, H * 0.28, 6); c.fill();
    for (let s = 0; s < 6; s++) { c.fillStyle = s % 2 ? '#fffaf2' : dark; c.fillRect(x + (w / 6) * s, H * 0.44, w / 6, H * 0.05); }
  });
}

export function lookPreview(look) { return lookRender(look, 640, 400).toBuffer('image/jpeg', 88); }
export function streetPreview(look) { const [cv, c] = canvas(640, 400); drawStreet(c, 640, 400, look); return cv.toBuffer('image/jpeg', 86); }

export const videoSize = { w: 640, h: 400, fps: 20, seconds: 4 };
/** The poster is the video's first frame. */
export function posterPicture() {
  const { w, h, fps, seconds } = videoSize;
  const first = walkFrames('soft-clay', w, h, fps * seconds).next().value;
  const [cv, c] = canvas(w, h);
  const img = c.createImageData(w, h); img.data.set(first); c.putImageData(img, 0, 0);
  return cv.toBuffer('image/jpeg', 88);
}

/** Raw RGBA frames of the welcome video; the last frame leads straight back into the first. */
export function* videoFrames() {
  const { w, h, fps, seconds } = videoSize;
  yield* walkFrames('soft-clay', w, h, fps * seconds);
}
