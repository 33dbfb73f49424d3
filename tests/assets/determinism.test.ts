// The generator writes the same bytes on every run. The whole set is made once and compared,
// file by file, with the build's own run of another process; then a sample holding one file
// of every generator is made again in this process (state carried from one run to the next
// would show there). A run with nothing to do does no work.
import { describe, it, expect, beforeAll } from 'vitest';
import { mkdtemp, readFile, rm, readdir, writeFile, mkdir } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { generate, needsRun, samplePaths } from '../../tools/assets/generate.mjs';
import { manifestPaths, looks } from '../../tools/assets/manifest.mjs';

const publicDir = resolve(__dirname, '../../web/public');
const quiet = { log: () => {} };

async function walk(dir: string): Promise<string[]> {
  const out: string[] = [];
  for (const e of await readdir(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) out.push(...await walk(p)); else out.push(p);
  }
  return out;
}

const filesIn = async (dir: string) => (await walk(dir)).map((f) => relative(dir, f)).sort();

/** The paths whose bytes differ between two folders. */
async function differing(a: string, b: string, paths: string[]): Promise<string[]> {
  const out: string[] = [];
  for (const p of paths) {
    const [x, y] = await Promise.all([readFile(join(a, p)), readFile(join(b, p))]);
    if (!x.equals(y)) out.push(p);
  }
  return out;
}

async function withFolder(name: string, body: (dir: string) => Promise<void>): Promise<void> {
  const dir = await mkdtemp(join(tmpdir(), `vudi-assets-${name}-`));
  try {
    await body(dir);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// The build's own run; made here only when the sources changed since the last build.
beforeAll(async () => { await generate(publicDir, quiet); }, 1_200_000);

describe('generator', () => {
  it('samples every generator: models of both looks, icons, pictures, the poster and the video', () => {
    const sample = samplePaths();
    for (const look of looks) {
      expect(sample.filter((p) => p.startsWith(`models/${look}/`)).length, look).toBeGreaterThanOrEqual(5);
      expect(sample.filter((p) => p.startsWith(`models/${look}/types/`)).length, `${look} type pieces`).toBe(3);
    }
    for (const path of ['icons/app.png', 'icons/coin.svg', 'icons/face-shopper.png', 'looks/street-soft-clay.jpg',
      'onboarding/poster.jpg', 'onboarding/preview.mp4', 'stores/bramble-and-button/logo.png']) {
      expect(sample, path).toContain(path);
    }
    expect(sample.length).toBeLessThan(manifestPaths().length / 4);
  });

  it('makes the whole set as the build made it, and a sample again alike; then has nothing to do until a file is lost', async () => {
    const sample = samplePaths();
    await withFolder('whole', (whole) => withFolder('again', async (again) => {
      await generate(whole, { ...quiet, force: true });
      const files = await filesIn(whole);
      expect(files).toEqual(manifestPaths());
      expect(await differing(whole, publicDir, files)).toEqual([]);

      await mkdir(join(again, 'icons'), { recursive: true });
      await writeFile(join(again, 'icons', 'stray.png'), 'x');
      await generate(again, { ...quiet, only: sample });
      // every run clears the generated folders: the stray file is gone, only the sample is there
      expect(await filesIn(again)).toEqual(sample);
      expect(await differing(again, whole, sample)).toEqual([]);
      // a sample is not a whole set: the next plain run there has work to do
      expect(await needsRun(again)).toBe(true);

      expect(await needsRun(whole)).toBe(false);
      expect((await generate(whole, quiet)).skipped).toBe(true);
      await rm(join(whole, 'icons/coin.svg'));
      expect(await needsRun(whole)).toBe(true);
    }));
  }, 1_200_000);
});
