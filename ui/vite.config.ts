import { defineConfig } from 'vitest/config';

// The page is served by the core from app://localhost/ (index.html and index.html?view=viewer),
// so asset URLs stay relative to the page.
export default defineConfig({
  base: './',
  esbuild: { jsx: 'automatic' },
  // The application's mark is drawn once, in packaging/icons, and imported from there.
  server: { port: 14200, strictPort: true, fs: { allow: ['.', '../packaging/icons'] } },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    chunkSizeWarningLimit: 1500,
    rollupOptions: {
      // The document pipeline and the book engine are modules of their own under fixed names, so
      // that they can be loaded into the running page by their addresses.
      input: { index: 'index.html', documents: 'src/documents/index.ts', book: 'src/book/index.ts' },
      preserveEntrySignatures: 'exports-only',
      output: {
        entryFileNames: (chunk) => (chunk.name === 'documents' || chunk.name === 'book' ? `assets/${chunk.name}.js` : 'assets/[name]-[hash].js'),
        // The book module's styles (the page view's) under a fixed name too, for pages that load the module by address.
        assetFileNames: (asset) => (asset.names.includes('book.css') ? 'assets/book.css' : 'assets/[name]-[hash][extname]'),
      },
    },
  },
  // The document and image workers run as module workers.
  worker: { format: 'es' },
  test: { environment: 'jsdom', include: ['src/**/*.test.ts', 'src/**/*.test.tsx'] },
});
