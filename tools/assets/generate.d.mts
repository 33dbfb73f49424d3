// Types for the generator's entry, so tests and benchmarks can run it.
export function sourceHash(): Promise<string>;
export function samplePaths(): string[];
export function needsRun(outDir: string): Promise<boolean>;
export function generate(outDir: string, opts?: { force?: boolean; log?: (s: string) => void; only?: string[] }):
  Promise<{ skipped: boolean; files: number; bytes?: number; ms?: number }>;
