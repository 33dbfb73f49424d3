// Development aid: tiles the generated pictures into one sheet for review by eye.
//   node tools/gallery/contact-sheet.mjs <out.png> [folder under web/public] [cell px]
import { createCanvas, loadImage } from '@napi-rs/canvas';
import { readdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';

const [out = 'test-output/sheet.png', folder = 'icons', cellArg = '96'] = process.argv.slice(2);
const dir = resolve('web/public', folder);
const files = (await readdir(dir)).filter((f) => /\.(png|jpg)$/.test(f)).sort();
const cell = Number(cellArg), cols = 12, rows = Math.ceil(files.length / cols);
const cv = createCanvas(cols * cell, rows * (cell + 14));
const c = cv.getContext('2d');
c.fillStyle = '#ffffff'; c.fillRect(0, 0, cv.width, cv.height);
c.font = '10px sans-serif'; c.fillStyle = '#333';
for (const [i, f] of files.entries()) {
  const img = await loadImage(join(dir, f));
  const x = (i % cols) * cell, y = Math.floor(i / cols) * (cell + 14);
  const k = Math.min(cell / img.width, cell / img.height);
  c.drawImage(img, x, y, img.width * k, img.height * k);
  c.fillText(f.replace(/\.(png|jpg)$/, '').slice(0, 16), x + 2, y + cell + 10);
}
await writeFile(out, cv.toBuffer('image/png'));
