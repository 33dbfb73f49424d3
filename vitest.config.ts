import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['tests/page/**/*.test.ts', 'tests/assets/**/*.test.ts'],
    environment: 'node',
    testTimeout: 30000,
    passWithNoTests: true,
    // One worker per core this process may run on (honours taskset); the default keeps one
    // core back, which on two cores halves the run.
    maxWorkers: availableParallelism(),
  },
});
