// The packaged asset list: every path the page can ask for is generated, and nothing
// generated is unknown to the list.
import { describe, it, expect, beforeAll } from 'vitest';
import { readdir, stat } from 'node:fs/promises';
import { join, relative, resolve } from 'node:path';
import * as M from '../../tools/assets/manifest.mjs';
import { generate } from '../../tools/assets/generate.mjs';

const publicDir = resolve(__dirname, '../../web/public');

async function walk(dir: string): Promise<string[]> {
  const out: string[] = [];
  let entries;
  try { entries = await readdir(dir, { withFileTypes: true }); } catch { return out; }
  for (const e of entries) {
    const p = join(dir, e.name);
    if (e.isDirectory()) out.push(...await walk(p)); else out.push(p);
  }
  return out;
}

// The paths the page builds from its own tables, rebuilt here from those tables' rules.
function pagePaths(): string[] {
  const paths: string[] = [];
  for (const look of M.looks) {
    for (const name of Object.keys(M.propTable[look]!)) {
      if (!M.absentProps[look]!.includes(name)) paths.push(`models/${look}/${name}.glb`);
    }
    for (const c of [...M.shopperCharacters, ...M.staffCharacters]) paths.push(`models/${look}/${c}.glb`);
    for (const type of M.storeTypes.filter((t) => t !== 'fashion')) {
      for (const piece of ['bay', 'fixture', 'hero']) paths.push(`models/${look}/types/${type}/${piece}.glb`);
    }
    const icons = look === 'village' ? 'icons/village' : 'icons';
    for (const n of [...M.activityKinds, ...M.statIcons, 'turtle', 'rabbit']) paths.push(`${icons}/${n}.png`);
    for (const c of [...M.shopperCharacters, ...M.staffCharacters]) paths.push(`${icons}/face-${c}.png`);
    paths.push(`looks/${look}.jpg`, `looks/street-${look}.jpg`);
  }
  paths.push('icons/app.png', 'icons/update.png', 'icons/coin.svg');
  for (const t of M.storeTypes) paths.push(`stores/${t}.jpg`);
  paths.push('stores/bramble-and-button/logo.png');
  for (const p of M.demoProducts) paths.push(`stores/bramble-and-button/products/${p.handle}.jpg`);
  paths.push('onboarding/preview.mp4', 'onboarding/poster.jpg');
  return paths.sort();
}

beforeAll(async () => { await generate(publicDir, { log: () => {} }); }, 300_000);

describe('asset manifest', () => {
  it('has the families and counts of the packaged asset table', () => {
    const paths = M.manifestPaths();
    const count = (re: RegExp) => paths.filter((p) => re.test(p)).length;
    const cases: Array<[string, RegExp, number]> = [
      ['soft-clay props and characters', /^models\/soft-clay\/[^/]+\.glb$/, 70 + 11],
      ['village props and characters (no flowers)', /^models\/village\/[^/]+\.glb$/, 90 + 11],
      ['type models', /^models\/[^/]+\/types\/[^/]+\/(bay|fixture|hero)\.glb$/, 72],
      ['soft-clay pictures, app, update, coin', /^icons\/[^/]+$/, 55 + 3],
      ['village pictures', /^icons\/village\/[^/]+\.png$/, 55],
      ['store-type pictures', /^stores\/[a-z]+\.jpg$/, 13],
      ['demo store logo and products', /^stores\/bramble-and-button\//, 25],
      ['look previews', /^looks\//, 4],
      ['welcome video and poster', /^onboarding\//, 2],
    ];
    for (const [label, re, n] of cases) expect(count(re), label).toBe(n);
    expect(M.lookIcons).toHaveLength(55);
    expect(new Set(paths).size).toBe(paths.length);
  });

  it('covers exactly the paths the page derives from its tables', () => {
    expect(M.manifestPaths()).toEqual(pagePaths());
  });

  it('leaves village flowers out: the page treats it as missing', () => {
    expect(M.manifestPaths()).not.toContain('models/village/flowers.glb');
    expect(M.manifestPaths()).toContain('models/soft-clay/flowers.glb');
  });

  it('finds every listed file generated and non-empty', async () => {
    const missing: string[] = [];
    for (const p of M.manifestPaths()) {
      const s = await stat(join(publicDir, p)).catch(() => null);
      if (!s || s.size === 0) missing.push(p);
    }
    expect(missing).toEqual([]);
  });

  it('packages nothing in the generated folders that the list does not know', async () => {
    const known = new Set(M.manifestPaths());
    const unknown: string[] = [];
    for (const dir of M.generatedFolders) {
      for (const f of await walk(join(publicDir, dir))) {
        const rel = relative(publicDir, f).split('\\').join('/');
        if (!known.has(rel)) unknown.push(rel);
      }
    }
    expect(unknown).toEqual([]);
  });

  it('names every file in lower case with page-safe characters (paths match exactly)', () => {
    for (const p of M.manifestPaths()) expect(p, p).toMatch(/^[a-z0-9_\-/.]+$/);
  });
});
