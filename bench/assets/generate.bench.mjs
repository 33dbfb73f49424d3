// Asset generator benchmark: the time of a full run against the time of a run that finds
// everything up to date (the baseline every build pays), and the packaged size against
// the 30 MB budget of the whole page.
//   node bench/assets/generate.bench.mjs
import { mkdtemp, rm, readdir, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { generate } from '../../tools/assets/generate.mjs';

const budget = 30e6;

async function sizeOf(dir) {
  let total = 0, files = 0;
  let entries;
  try { entries = await readdir(dir, { withFileTypes: true }); } catch { return { total, files }; }
  for (const e of entries) {
    const p = join(dir, e.name);
    if (e.isDirectory()) { const s = await sizeOf(p); total += s.total; files += s.files; }
    else { total += (await stat(p)).size; files++; }
  }
  return { total, files };
}

const out = await mkdtemp(join(tmpdir(), 'vudi-assets-bench-'));
try {
  let t = performance.now();
  await generate(out, { force: true, log: () => {} });
  const full = performance.now() - t;
  t = performance.now();
  const again = await generate(out, { log: () => {} });
  const check = performance.now() - t;
  if (!again.skipped) throw new Error('second run should have been skipped');
  const assets = await sizeOf(out);
  console.log(`asset generator: full run ${(full / 1000).toFixed(2)} s, up-to-date check ${check.toFixed(0)} ms, ratio ${(full / check).toFixed(0)}x`);
  console.log(`generated assets: ${assets.files} files, ${(assets.total / 1e6).toFixed(2)} MB = ${(assets.total / budget * 100).toFixed(1)}% of the 30 MB page budget`);
  const dist = await sizeOf(resolve('build/web-dist'));
  if (dist.files) console.log(`built page (build/web-dist): ${dist.files} files, ${(dist.total / 1e6).toFixed(2)} MB = ${(dist.total / budget * 100).toFixed(1)}% of the budget`);
  else console.log('built page: not built yet (run tools/build.sh) — only the generated assets were measured');
} finally {
  await rm(out, { recursive: true, force: true });
}
