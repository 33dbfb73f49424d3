import { readdirSync, readFileSync, statSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

const root = dirname(fileURLToPath(import.meta.url));
const testFolders = ['tests/page', 'tests/assets'];

// A test file may share a worker process with other files (its own modules still loaded fresh,
// see tests/fresh-modules.ts) only when neither it nor a test helper it imports touches what
// outlives a file there: a page environment, module mocks, stubbed globals or timers, the
// process's environment or listeners, patched prototypes or three.js's global settings.
// Every other file gets a process of its own. Sharing saves a process start and the loading
// of three.js and the other packages for each file.
const outlivesTheFile = new RegExp([
  '@vitest-environment', String.raw`\bvi\.(mock|doMock|unmock|hoisted|stubGlobal|stubEnv|useFakeTimers|setSystemTime|resetModules)\b`,
  String.raw`\bprocess\.(env|chdir|on|once|exit|umask)\b`, String.raw`\bglobalThis\b`, String.raw`\bglobal\.`,
  String.raw`\b(window|document)\.`, String.raw`prototype\.\w+\s*=`, String.raw`\b(Math\.random|Date\.now|performance\.now)\s*=`,
  String.raw`\bColorManagement\b`, String.raw`\bCache\.enabled\b`, String.raw`\bDEFAULT_UP\s*=`,
].join('|'));

const localImport = /(?:from\s+|import\s*\(\s*|import\s+)['"](\.{1,2}\/[^'"]+)['"]/g;

/** The file at an import's path, trying the endings the tests use. */
function resolveLocal(from: string, spec: string): string | null {
  const base = resolve(dirname(from), spec);
  const candidates = [base, `${base}.ts`, `${base}.mts`, `${base}.mjs`, `${base}.js`, join(base, 'index.ts')];
  return candidates.find((path) => statSync(path, { throwIfNoEntry: false })?.isFile()) ?? null;
}

/** Whether a test file, or a helper under tests/ that it imports, touches state outliving it. */
function needsOwnProcess(file: string, seen = new Set<string>()): boolean {
  if (seen.has(file)) return false;
  seen.add(file);
  const text = readFileSync(file, 'utf8');
  if (outlivesTheFile.test(text)) return true;
  for (const [, spec] of text.matchAll(localImport)) {
    const path = spec === undefined ? null : resolveLocal(file, spec);
    if (path && path.startsWith(join(root, 'tests')) && needsOwnProcess(path, seen)) return true;
  }
  return false;
}

const testFiles = testFolders.flatMap((folder) => readdirSync(join(root, folder), { recursive: true, encoding: 'utf8' })
  .filter((name) => name.endsWith('.test.ts'))
  .map((name) => join(root, folder, name)));
const shareable = testFiles.filter((file) => !needsOwnProcess(file)).map((file) => relative(root, file));
const include = testFolders.map((folder) => `${folder}/**/*.test.ts`);

// A time-out only stops a test that hangs: tests booting a whole page take seconds alone and
// several times that on a busy two-core machine, so the limit leaves them room.
const common = { environment: 'node', testTimeout: 120_000, hookTimeout: 120_000, passWithNoTests: true } as const;

export default defineConfig({
  test: {
    // One worker per core this process may run on (honours taskset); the default keeps one
    // core back, which on two cores halves the run.
    maxWorkers: availableParallelism(),
    projects: [
      // Vitest queues projects by name: the shared one first, so its longest file starts at once.
      { test: { ...common, name: 'shared-worker', include: shareable, isolate: false, setupFiles: ['tests/fresh-modules.ts'] } },
      { test: { ...common, name: 'solo-worker', include, exclude: shareable } },
    ],
  },
});
