import { defineConfig } from 'vitest/config';

// The page is served by the core from app://localhost/ (index.html and index.html?view=viewer),
// so asset URLs stay relative to the page.
export default defineConfig({
  base: './',
  esbuild: { jsx: 'automatic' },
  server: { port: 14200, strictPort: true },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    chunkSizeWarningLimit: 1500,
    rollupOptions: {
      // The document pipeline is a module of its own under a fixed name, so that it can be loaded
      // into the running page by its address.
      input: { index: 'index.html', documents: 'src/documents/index.ts' },
      preserveEntrySignatures: 'exports-only',
      output: { entryFileNames: (chunk) => (chunk.name === 'documents' ? 'assets/documents.js' : 'assets/[name]-[hash].js') },
    },
  },
  // The document and image workers run as module workers.
  worker: { format: 'es' },
  test: { environment: 'jsdom', include: ['src/**/*.test.ts', 'src/**/*.test.tsx'] },
});
