// The unused-code check of the test command. The page: knip reads it from its entry in
// production mode, so the tests do not count as callers; an export that only tests call is a
// piece nobody wired. The host: the functions of src/ that the program never calls
// (native-unused.sh). What stays unused on purpose is listed in allowed.txt beside this file,
// each with its reason. Exits 1 on any finding not listed, on a listed one that is used again,
// or on a bad list.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { compare, findingsOf, readAllowList } from './unused-list.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');

function pageFindings() {
  const knipPackage = join(root, 'node_modules', 'knip', 'package.json');
  const knipBin = join(dirname(knipPackage), JSON.parse(readFileSync(knipPackage, 'utf8')).bin.knip);
  const run = spawnSync(process.execPath, [knipBin, '--production', '--reporter', 'json', '--no-progress', '--no-exit-code', '--no-config-hints'], {
    cwd: root, encoding: 'utf8', maxBuffer: 64 * 1024 * 1024,
  });
  if (run.status !== 0) throw new Error(`knip did not run (exit ${run.status}): ${run.stderr || run.stdout}`);
  return findingsOf(JSON.parse(run.stdout));
}

function hostFindings() {
  const run = spawnSync('bash', [join(here, 'native-unused.sh')], { cwd: root, encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
  if (run.status !== 0) throw new Error(`the host's check did not run (exit ${run.status}): ${run.stderr}`);
  return run.stdout.split('\n').filter(Boolean).map((name) => ({ file: 'src', name, kind: 'function the program never calls' }));
}

const only = process.argv[2];
let findings;
try {
  findings = [...(only === 'src' ? [] : pageFindings()), ...(only === 'web' ? [] : hostFindings())];
} catch (error) {
  console.error(`unused: ${error.message}`);
  process.exit(1);
}
const list = readAllowList(readFileSync(join(here, 'allowed.txt'), 'utf8'));
const allowed = list.entries.filter((e) => !only || (only === 'src') === (e.file === 'src'));
const { unexplained, stale } = compare(findings, allowed);

for (const fault of list.faults) console.error(`tools/unused/allowed.txt ${fault}`);
for (const f of unexplained) console.error(`${f.kind}: ${f.file} ${f.name} (wire it, delete it, or list it with its reason in tools/unused/allowed.txt)`);
for (const s of stale) console.error(`used again: ${s.file} ${s.name} (take it off tools/unused/allowed.txt)`);
const bad = list.faults.length + unexplained.length + stale.length;
console.log(`unused: ${findings.length} finding(s), ${allowed.length} allowed with a reason, ${bad} to act on`);
process.exit(bad === 0 ? 0 : 1);
