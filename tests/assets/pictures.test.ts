// The generated pictures and the welcome video: readable files of the expected kind and size,
// a muted H.264 video that loops without a jump.
import { describe, it, expect, beforeAll } from 'vitest';
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { loadImage, createCanvas } from '@napi-rs/canvas';
import * as M from '../../tools/assets/manifest.mjs';
import { generate } from '../../tools/assets/generate.mjs';

const publicDir = resolve(__dirname, '../../web/public');
beforeAll(async () => { await generate(publicDir, { log: () => {} }); }, 300_000);

async function image(path: string) { return loadImage(await readFile(join(publicDir, path))); }

describe('pictures', () => {
  it.each([
    ['icons/add_to_cart.png', 128, 128], ['icons/village/face-s3.png', 128, 128], ['icons/app.png', 256, 256],
    ['icons/update.png', 128, 128], ['stores/fashion.jpg', 480, 320], ['stores/bramble-and-button/logo.png', 512, 256],
    ['stores/bramble-and-button/products/hazel-cable-cardigan.jpg', 512, 512], ['looks/village.jpg', 640, 400],
    ['looks/street-soft-clay.jpg', 640, 400], ['onboarding/poster.jpg', 640, 400],
  ])('%s decodes at %i x %i', async (path, w, h) => {
    const img = await image(path);
    expect([img.width, img.height]).toEqual([w, h]);
  });

  it('draws each look picture differently in the two looks', async () => {
    for (const name of M.lookIcons) {
      const [a, b] = await Promise.all([readFile(join(publicDir, `icons/${name}.png`)), readFile(join(publicDir, `icons/village/${name}.png`))]);
      expect(a.equals(b), name).toBe(false);
    }
  });

  it('gives every event kind its own picture', async () => {
    const seen = new Map<string, string>();
    for (const kind of M.activityKinds) {
      const bytes = (await readFile(join(publicDir, `icons/${kind}.png`))).toString('base64');
      expect(seen.get(bytes), `${kind} looks like ${seen.get(bytes)}`).toBeUndefined();
      seen.set(bytes, kind);
    }
  });

  it('serves the coin as a small SVG picture', async () => {
    const svg = await readFile(join(publicDir, 'icons/coin.svg'), 'utf8');
    expect(svg).toMatch(/^<svg xmlns="http:\/\/www.w3.org\/2000\/svg"/);
    expect(svg).not.toMatch(/<script/i);
  });
});

describe('welcome video', () => {
  const file = join(publicDir, 'onboarding/preview.mp4');
  it('is a short H.264 video without sound', () => {
    const probe = spawnSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_type,codec_name,pix_fmt:format=duration', '-of', 'json', file], { encoding: 'utf8' });
    expect(probe.status).toBe(0);
    const info = JSON.parse(probe.stdout) as { streams: Array<{ codec_type: string; codec_name: string; pix_fmt: string }>; format: { duration: string } };
    expect(info.streams.map((s) => s.codec_type)).toEqual(['video']);
    expect(info.streams[0]!.codec_name).toBe('h264');
    expect(info.streams[0]!.pix_fmt).toBe('yuv420p');
    const seconds = Number(info.format.duration);
    expect(seconds).toBeGreaterThan(2);
    expect(seconds).toBeLessThan(12);
  });

  it('loops: its last frame leads back into its first', async () => {
    const frame = (select: string) => {
      const r = spawnSync('ffmpeg', ['-v', 'error', '-i', file, '-vf', `${select},scale=80:50`, '-frames:v', '1', '-f', 'image2pipe', '-vcodec', 'png', '-'], { maxBuffer: 1 << 24 });
      expect(r.status).toBe(0);
      return loadImage(r.stdout);
    };
    const pixels = async (img: Awaited<ReturnType<typeof loadImage>>) => {
      const cv = createCanvas(80, 50); const c = cv.getContext('2d'); c.drawImage(img, 0, 0); return c.getImageData(0, 0, 80, 50).data;
    };
    const first = await pixels(await frame('select=eq(n\\,0)'));
    const last = await pixels(await frame('reverse'));
    const middle = await pixels(await frame('select=eq(n\\,40)'));
    const diff = (a: Uint8ClampedArray, b: Uint8ClampedArray) => { let d = 0; for (let i = 0; i < a.length; i++) d += Math.abs(a[i]! - b[i]!); return d / a.length; };
    expect(diff(first, last)).toBeLessThan(diff(first, middle));
    expect(diff(first, middle)).toBeGreaterThan(0.2); // something moves
  });
});
