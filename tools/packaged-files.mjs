// The third-party files that ship with the page, as plain data: the Plus Jakarta Sans font
// files (Latin and Latin Extended subsets, each weight the style sheet names) with their OFL
// licence, and the Phosphor icon licence. Paths are relative to web/public.
import { join } from 'node:path';

export const fontWeights = [300, 400, 500, 600, 700, 800];

/**
 * The font subsets packaged, each with the characters it covers, exactly as the font package
 * declares them; the style sheet's @font-face rules carry the same ranges, so the browser
 * takes each letter from the subset that holds it ("Łukasz", "Jiří" stay in one font).
 */
export const fontSubsets = {
  latin: 'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD',
  'latin-ext': 'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF',
};

export const fontFileName = (subset, weight) => `plus-jakarta-sans-${subset}-${weight}-normal.woff2`;

/** Every packaged third-party file as [source in node_modules, path under web/public]. */
export function packagedFiles(fontPackageDir, phosphorDir) {
  const fonts = Object.keys(fontSubsets).flatMap((subset) => fontWeights.map((w) => {
    const name = fontFileName(subset, w);
    return [join(fontPackageDir, 'files', name), `fonts/${name}`];
  }));
  return [
    ...fonts,
    [join(fontPackageDir, 'LICENSE'), 'fonts/OFL.txt'],
    [join(phosphorDir, 'LICENSE'), 'licences/phosphor-MIT.txt'],
  ];
}

/** The folders that hold only packaged third-party files. */
export const packagedFolders = ['fonts', 'licences'];

export const packagedPaths = () => packagedFiles('', '').map(([, to]) => to);
