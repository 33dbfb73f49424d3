// The look previews, the street previews, the welcome poster and the frames of the welcome
// video, all rendered from the looks' own models (preview.mjs).
import { canvas } from './canvas.mjs';
import { lookRender, streetRender, walkFrames } from './preview.mjs';



export function lookPreview(look) { return lookRender(look, 640, 400).toBuffer('image/jpeg', 88); }
export function streetPreview(look) { return streetRender(look, 640, 400).toBuffer('image/jpeg', 88); }

export const videoSize = { w: 640, h: 400, fps: 20, seconds: 4 };
/** The poster is the video's first frame. */
export function posterPicture() {
  const { w, h, fps, seconds } = videoSize;
  const first = walkFrames('soft-clay', w, h, fps * seconds, 2).next().value;
  const [cv, c] = canvas(w, h);
  const img = c.createImageData(w, h); img.data.set(first); c.putImageData(img, 0, 0);
  return cv.toBuffer('image/jpeg', 88);
}

/** Raw RGBA frames of the welcome video; the last frame leads straight back into the first. */
export function* videoFrames() {
  const { w, h, fps, seconds } = videoSize;
  yield* walkFrames('soft-clay', w, h, fps * seconds);
}
