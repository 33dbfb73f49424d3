import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['tests/page/**/*.test.ts', 'tests/assets/**/*.test.ts'],
    environment: 'node',
    testTimeout: 30000,
    passWithNoTests: true,
  },
});
