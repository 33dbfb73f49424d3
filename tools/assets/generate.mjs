#!/usr/bin/env node
// Makes every packaged model, icon, picture and the welcome video under web/public (or
// the folder given as the first argument). Deterministic: the same sources give the same
// bytes. Skips all work when the sources are unchanged and every file is in place.
//   node tools/assets/generate.mjs [out-folder] [--force]
import { createHash } from 'node:crypto';
import { mkdir, writeFile, readFile, readdir, rm, stat, open } from 'node:fs/promises';
import { dirname, join, resolve, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as M from './manifest.mjs';
import { modelBytes, modelFamily } from './models/build.mjs';
import { kindIcon, animalIcon, faceIcon, appIcon, updateIcon, coinSvg } from './pictures/icons.mjs';
import { storeTypePicture, demoLogo, productPicture } from './pictures/stores.mjs';
import { lookPreview, streetPreview, posterPicture } from './pictures/scene.mjs';
import { encodeVideo } from './pictures/video.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');

async function listFiles(dir) {
  const out = [];
  for (const e of await readdir(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) out.push(...await listFiles(p)); else out.push(p);
  }
  return out;
}

/** A hash over the generator's own sources and the versions of the libraries it draws with. */
export async function sourceHash() {
  const h = createHash('sha256');
  const files = (await listFiles(here)).filter((f) => f.endsWith('.mjs')).sort();
  for (const f of files) { h.update(relative(here, f)); h.update(await readFile(f)); }
  const lock = JSON.parse(await readFile(join(repo, 'package-lock.json'), 'utf8'));
  for (const dep of ['@napi-rs/canvas', '@gltf-transform/core', '@fontsource/plus-jakarta-sans']) {
    h.update(`${dep}@${lock.packages?.[`node_modules/${dep}`]?.version ?? '?'}`);
  }
  return h.digest('hex');
}

const exists = (p) => stat(p).then(() => true, () => false);

/**
 * Everything to write, as { path, make: () => bytes or { write }, maker }. `maker` names the
 * code that makes the file (for models the recipe family in each look, as the looks draw
 * different props), so one file per maker exercises every generator.
 */
function jobs() {
  const list = [];
  const add = (path, make, maker) => list.push({ path, make, maker });
  for (const look of M.looks) for (const f of M.modelFiles(look)) add(f.path, () => modelBytes(f), `model ${modelFamily(f)} ${look}`);
  for (const look of M.looks) {
    const dir = look === 'village' ? 'icons/village' : 'icons';
    for (const k of M.activityKinds) add(`${dir}/${k}.png`, () => kindIcon(k, look), 'kind icon');
    for (const k of M.statIcons) add(`${dir}/${k}.png`, () => kindIcon(k, look), 'stat icon');
    for (const k of M.animalIcons) add(`${dir}/${k}.png`, () => animalIcon(k, look), 'animal icon');
    for (const ch of M.characters) add(`${dir}/face-${ch}.png`, () => faceIcon(ch, look), 'face');
    add(`looks/${look}.jpg`, () => lookPreview(look), 'look preview');
    add(`looks/street-${look}.jpg`, () => streetPreview(look), 'street preview');
  }
  add('icons/app.png', appIcon, 'app icon');
  add('icons/update.png', updateIcon, 'update icon');
  add('icons/coin.svg', () => Buffer.from(coinSvg), 'coin');
  for (const t of M.storeTypes) add(`stores/${t}.jpg`, () => storeTypePicture(t), 'store type picture');
  add(`stores/${M.demoStore.handle}/logo.png`, () => demoLogo(M.demoStore), 'logo');
  for (const p of M.demoProducts) add(`stores/${M.demoStore.handle}/products/${p.handle}.jpg`, () => productPicture(p), 'product picture');
  add('onboarding/poster.jpg', posterPicture, 'poster');
  add('onboarding/preview.mp4', { write: encodeVideo }, 'video');
  return list;
}

/** One file of every maker (the first it makes): a sample that runs every generator once. */
export function samplePaths() {
  const seen = new Map();
  for (const job of jobs()) if (!seen.has(job.maker)) seen.set(job.maker, job.path);
  return [...seen.values()].sort();
}

/**
 * Runs fn while holding an exclusive lock file, so that parallel test workers or builds
 * never write into the same folder at once. A lock older than ten minutes is taken as stale.
 */
async function withLock(lockFile, fn) {
  await mkdir(dirname(lockFile), { recursive: true });
  for (;;) {
    try {
      const handle = await open(lockFile, 'wx');
      await handle.close();
      break;
    } catch (e) {
      if (e.code !== 'EEXIST') throw e;
      const age = await stat(lockFile).then((s) => Date.now() - s.mtimeMs, () => 0);
      if (age > 600_000) await rm(lockFile, { force: true });
      else await new Promise((ok) => setTimeout(ok, 200));
    }
  }
  try { return await fn(); } finally { await rm(lockFile, { force: true }); }
}

export async function generate(outDir, opts = {}) {
  const out = resolve(outDir);
  const lockName = createHash('sha256').update(out).digest('hex').slice(0, 16);
  return withLock(join(repo, 'build', `asset-lock-${lockName}`), () => generateUnlocked(out, opts));
}

const stampFile = join(repo, 'build', 'asset-stamps.json');

async function readStamps() {
  try { return JSON.parse(await readFile(stampFile, 'utf8')); } catch { return {}; }
}

/** Whether a run into `outDir` has work to do: its sources changed since the last full run there, or a file is missing. */
export async function needsRun(outDir) {
  const out = resolve(outDir);
  if ((await readStamps())[out] !== await sourceHash()) return true;
  for (const p of M.manifestPaths()) if (!(await exists(join(out, p)))) return true;
  return false;
}

/**
 * With `only` (paths from the manifest) a run writes just those files, after clearing the
 * generated folders as every run does; the folder is then incomplete, so it keeps no stamp.
 */
async function generateUnlocked(out, { force = false, log = console.log, only = null } = {}) {
  const paths = M.manifestPaths();
  if (!force && !only && !(await needsRun(out))) { log('assets: up to date'); return { skipped: true, files: paths.length }; }
  const hash = await sourceHash();
  const t0 = Date.now();
  // start clean so no file from an older list lingers in the generated folders
  for (const dir of M.generatedFolders) await rm(join(out, dir), { recursive: true, force: true });
  const all = jobs();
  const planned = all.map((job) => job.path).sort();
  if (JSON.stringify(planned) !== JSON.stringify(paths)) throw new Error('asset jobs and manifest disagree');
  const unknown = (only ?? []).filter((p) => !paths.includes(p));
  if (unknown.length) throw new Error(`not generated files: ${unknown.join(', ')}`);
  const list = only ? all.filter((job) => only.includes(job.path)) : all;
  let bytes = 0;
  for (const { path, make } of list) {
    const file = join(out, path);
    await mkdir(dirname(file), { recursive: true });
    if (typeof make === 'function') {
      const data = await make();
      bytes += data.length;
      await writeFile(file, data);
    } else {
      await make.write(file);
      bytes += (await stat(file)).size;
    }
  }
  const stamps = await readStamps();
  if (only) delete stamps[out]; else stamps[out] = hash;
  for (const dir of Object.keys(stamps)) if (!(await exists(dir))) delete stamps[dir]; // forget removed folders
  await mkdir(dirname(stampFile), { recursive: true });
  await writeFile(stampFile, JSON.stringify(stamps, null, 1) + '\n');
  log(`assets: ${list.length} files, ${(bytes / 1e6).toFixed(1)} MB in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  return { skipped: false, files: list.length, bytes, ms: Date.now() - t0 };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const force = args.includes('--force');
  const outDir = args.find((a) => !a.startsWith('--')) ?? join(repo, 'web', 'public');
  generate(outDir, { force }).catch((e) => { console.error(e.stack || String(e)); process.exit(1); });
}
