// Types for the generator's entry, so tests and benchmarks can run it.
export function sourceHash(): Promise<string>;
export function generate(outDir: string, opts?: { force?: boolean; log?: (s: string) => void }):
  Promise<{ skipped: boolean; files: number; bytes?: number; ms?: number }>;
