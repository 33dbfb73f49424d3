// Writes the 128x128 PNG of the application icon that the host builds into its loopback
// answer pages, scaled from the packaged page icon (web/public/icons/app.png).
// Usage: node tools/app-icon-128.mjs <app.png> <out.png>
import { readFile, writeFile } from 'node:fs/promises';
import { createCanvas, loadImage } from '@napi-rs/canvas';

const SIZE = 128;
const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node tools/app-icon-128.mjs <app.png> <out.png>');
  process.exit(2);
}
const image = await loadImage(await readFile(input));
const canvas = createCanvas(SIZE, SIZE);
const context = canvas.getContext('2d');
context.imageSmoothingEnabled = true;
context.imageSmoothingQuality = 'high';
context.drawImage(image, 0, 0, SIZE, SIZE);
await writeFile(output, canvas.toBuffer('image/png'));
