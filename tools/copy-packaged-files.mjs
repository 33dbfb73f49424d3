// Copies the packaged third-party files into web/public at build time: the Plus Jakarta
// Sans font files with their OFL licence, and the Phosphor icon licence. Nothing else from
// these packages ships; the icon glyphs themselves are bundled by the page build.
import { copyFile, mkdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { packagedFiles } from './packaged-files.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
const require = createRequire(join(root, 'package.json'));
const fontDir = dirname(require.resolve('@fontsource/plus-jakarta-sans/package.json'));
const phosphorDir = join(root, 'node_modules', '@phosphor-icons', 'core');

const copies = packagedFiles(fontDir, phosphorDir);
for (const [from, to] of copies) {
  const target = join(root, 'web/public', to);
  await mkdir(dirname(target), { recursive: true });
  await copyFile(from, target);
}
console.log(`copied ${copies.length} packaged files`);
