// The packaged asset list: every path the page can ask for is generated, and nothing
// generated is unknown to the list.
import { describe, it, expect, beforeAll } from 'vitest';
import { readdir, readFile, stat } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { dirname, join, relative, resolve } from 'node:path';
import { createRequire } from 'node:module';
import * as M from '../../tools/assets/manifest.mjs';
import { generate } from '../../tools/assets/generate.mjs';
import * as P from '../../tools/packaged-files.mjs';

const repoRoot = resolve(__dirname, '../..');
const publicDir = join(repoRoot, 'web/public');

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

describe('packaged third-party files', () => {
  const fontPackage = dirname(createRequire(join(repoRoot, 'package.json')).resolve('@fontsource/plus-jakarta-sans/package.json'));
  /** The page's style sheet with its @import rules followed, in cascade order. */
  async function wholeSheet(file: string): Promise<string> {
    const css = await readFile(file, 'utf8');
    const parts = await Promise.all(css.split(/(@import\s+'[^']+';)/).map((part) => {
      const imported = /^@import\s+'([^']+)';$/.exec(part)?.[1];
      return imported ? wholeSheet(join(dirname(file), imported)) : part;
    }));
    return parts.join('');
  }

  /** The style sheet's @font-face rules as {file, weight, range}. */
  async function fontFaces() {
    const css = await wholeSheet(join(repoRoot, 'web/style.css'));
    return [...css.matchAll(/@font-face\s*\{([^}]*)\}/g)].map(([, body]) => ({
      file: /url\("?\/([^")]+)"?\)/.exec(body!)?.[1],
      weight: /font-weight:\s*([^;]+);/.exec(body!)?.[1]?.trim(),
      range: /unicode-range:\s*([^;]+);/.exec(body!)?.[1]?.replace(/\s+/g, ''),
    }));
  }

  const subsetOf = (file: string) => /plus-jakarta-sans-(latin(?:-ext)?)-\d+-normal/.exec(file)?.[1];

  beforeAll(async () => { await promisify(execFile)(process.execPath, [join(repoRoot, 'tools/copy-packaged-files.mjs')]); });

  it('lists the Latin and Latin Extended fonts in every weight, with the OFL and Phosphor licences', () => {
    const paths = P.packagedPaths();
    for (const subset of ['latin', 'latin-ext']) {
      for (const w of [300, 400, 500, 600, 700, 800]) expect(paths, `${subset} ${w}`).toContain(`fonts/plus-jakarta-sans-${subset}-${w}-normal.woff2`);
    }
    expect(paths).toContain('fonts/OFL.txt');
    expect(paths).toContain('licences/phosphor-MIT.txt');
    expect(paths).toHaveLength(14);
  });

  it('copies every listed file, non-empty, and nothing else into its folders', async () => {
    const listed = new Set(P.packagedPaths());
    const found: string[] = [];
    for (const dir of P.packagedFolders) {
      for (const f of await walk(join(publicDir, dir))) found.push(relative(publicDir, f).split('\\').join('/'));
    }
    expect(found.sort()).toEqual([...listed].sort());
    for (const p of listed) expect((await stat(join(publicDir, p))).size, p).toBeGreaterThan(0);
    expect(await readFile(join(publicDir, 'fonts/OFL.txt'), 'utf8')).toMatch(/SIL OPEN FONT LICENSE/i);
  });

  it('takes each subset’s character range exactly as the font package declares it', async () => {
    const css = await readFile(join(fontPackage, '400.css'), 'utf8');
    for (const [subset, range] of Object.entries(P.fontSubsets)) {
      const block = css.split('/* ').find((b) => b.startsWith(`plus-jakarta-sans-${subset}-400-normal */`));
      expect(/unicode-range:\s*([^;]+);/.exec(block ?? '')?.[1]?.replace(/\s+/g, ''), subset).toBe(range);
    }
  });

  it('gives the style sheet one @font-face per packaged font file, limited to its subset’s range', async () => {
    const faces = await fontFaces();
    const fontFiles = P.packagedPaths().filter((p) => p.endsWith('.woff2'));
    expect(faces.map((f) => f.file).sort()).toEqual([...fontFiles].sort());
    for (const face of faces) {
      expect(face.range, face.file).toBe(P.fontSubsets[subsetOf(face.file!) as keyof typeof P.fontSubsets]);
    }
    // Both subsets cover the same weight ranges, so a bold Ł is as bold as a bold L.
    const weightsOf = (subset: string) => faces.filter((f) => subsetOf(f.file!) === subset).map((f) => f.weight).sort();
    expect(weightsOf('latin-ext')).toEqual(weightsOf('latin'));
  });
});
