// Copies the packaged third-party files into web/public at build time: the Plus Jakarta
// Sans font files with their OFL licence, and the Phosphor icon licence. Nothing else from
// these packages ships; the icon glyphs themselves are bundled by the page build.
import { copyFile, mkdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { createRequire } from 'node:module';

const root = resolve(new URL('..', import.meta.url).pathname);
const require = createRequire(join(root, 'package.json'));
const fontDir = dirname(require.resolve('@fontsource/plus-jakarta-sans/package.json'));
const phosphorDir = join(root, 'node_modules', '@phosphor-icons', 'core');

export const fontWeights = [300, 400, 500, 600, 700, 800];

const copies = [
  ...fontWeights.map((w) => [
    join(fontDir, 'files', `plus-jakarta-sans-latin-${w}-normal.woff2`),
    join(root, 'web/public/fonts', `plus-jakarta-sans-latin-${w}-normal.woff2`),
  ]),
  [join(fontDir, 'LICENSE'), join(root, 'web/public/fonts/OFL.txt')],
  [join(phosphorDir, 'LICENSE'), join(root, 'web/public/licences/phosphor-MIT.txt')],
];

for (const [from, to] of copies) {
  await mkdir(dirname(to), { recursive: true });
  await copyFile(from, to);
}
console.log(`copied ${copies.length} packaged files`);
