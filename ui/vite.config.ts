import { defineConfig } from 'vitest/config';

// The page is served by the core from app://localhost/ (index.html and index.html?view=viewer),
// so asset URLs stay relative to the page.
export default defineConfig({
  base: './',
  esbuild: { jsx: 'automatic' },
  server: { port: 14200, strictPort: true },
  build: { outDir: 'dist', emptyOutDir: true, target: 'es2022', chunkSizeWarningLimit: 1500 },
  test: { environment: 'jsdom', include: ['src/**/*.test.ts', 'src/**/*.test.tsx'] },
});
