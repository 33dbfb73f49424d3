// Two runs of the generator give byte-identical files; an unchanged run does no work.
import { describe, it, expect } from 'vitest';
import { mkdtemp, readFile, rm, readdir, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { generate } from '../../tools/assets/generate.mjs';
import { manifestPaths } from '../../tools/assets/manifest.mjs';

async function walk(dir: string): Promise<string[]> {
  const out: string[] = [];
  for (const e of await readdir(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) out.push(...await walk(p)); else out.push(p);
  }
  return out;
}

describe('generator', () => {
  it('writes the same bytes on every run, and skips a run when nothing changed', async () => {
    const a = await mkdtemp(join(tmpdir(), 'vudi-assets-a-'));
    const b = await mkdtemp(join(tmpdir(), 'vudi-assets-b-'));
    try {
      await generate(a, { force: true, log: () => {} });
      await generate(b, { force: true, log: () => {} });
      const files = (await walk(a)).map((f) => relative(a, f)).sort();
      expect(files).toEqual(manifestPaths());
      const differing: string[] = [];
      for (const f of files) {
        const [x, y] = await Promise.all([readFile(join(a, f)), readFile(join(b, f))]);
        if (!x.equals(y)) differing.push(f);
      }
      expect(differing).toEqual([]);

      expect((await generate(a, { log: () => {} })).skipped).toBe(true);
      // a lost file makes the next run generate again
      await rm(join(a, 'icons/coin.svg'));
      expect((await generate(a, { log: () => {} })).skipped).toBe(false);
      // a stray file in a generated folder is cleared by a full run
      await writeFile(join(a, 'icons', 'stray.png'), 'x');
      await generate(a, { force: true, log: () => {} });
      expect((await walk(join(a, 'icons'))).some((f) => f.endsWith('stray.png'))).toBe(false);
    } finally {
      await rm(a, { recursive: true, force: true });
      await rm(b, { recursive: true, force: true });
    }
  }, 600_000);
});
