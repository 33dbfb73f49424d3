// Types for the list of packaged third-party files, so the tests can read it.
export const fontWeights: number[];
export const fontSubsets: { latin: string; 'latin-ext': string };
export function fontFileName(subset: string, weight: number): string;
export function packagedFiles(fontPackageDir: string, phosphorDir: string): Array<[string, string]>;
export const packagedFolders: string[];
export function packagedPaths(): string[];
