import { fileURLToPath } from 'node:url';
import type { OutputAsset, Plugin } from 'rollup';
import { defineConfig } from 'vitest/config';
import { DOCX_BUNDLE, patchDocxBundle } from './src/book/export/docx/packagePatch';

// The book module's styles (the page view's) under the fixed name assets/book.css, for pages that
// load the module by its address. When the editor imports the book too, its modules land in a
// chunk shared with the page, whose styles get a hashed name: they are then written once more
// under the fixed name.
function bookStylesByName(): Plugin {
  return {
    name: 'book-styles-by-name',
    generateBundle(_options, bundle) {
      if (bundle['assets/book.css']) return;
      for (const chunk of Object.values(bundle)) {
        if (chunk.type !== 'chunk' || !chunk.moduleIds.some((id) => id.endsWith('/src/book/view/PageView.tsx')))
          continue;
        const files = [...(chunk.viteMetadata?.importedCss ?? [])];
        const source = files.map((f) => String((bundle[f] as OutputAsset).source)).join('\n');
        this.emitFile({ type: 'asset', fileName: 'assets/book.css', source });
        return;
      }
    },
  };
}

// The docx package's bundle with its media names hashed and its pictures zipped by the page's
// own helpers (see packagePatch.ts), in the page, the development server and the unit tests alike.
function docxPackaging(): Plugin {
  const helpers = fileURLToPath(new URL('./src/book/export/docx/packaging.ts', import.meta.url));
  return {
    name: 'docx-packaging',
    transform(code, id) {
      return DOCX_BUNDLE.test(id.split('?')[0]!) ? { code: patchDocxBundle(code, helpers), map: null } : null;
    },
  };
}

// The page is served by the core from app://localhost/ (index.html and index.html?view=viewer),
// so asset URLs stay relative to the page.
export default defineConfig({
  base: './',
  esbuild: { jsx: 'automatic' },
  plugins: [bookStylesByName(), docxPackaging()],
  // Left out of the development server's prebundling, which would skip the patch above.
  optimizeDeps: { exclude: ['docx'] },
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
        entryFileNames: (chunk) =>
          chunk.name === 'documents' || chunk.name === 'book' ? `assets/${chunk.name}.js` : 'assets/[name]-[hash].js',
        // The book module's own styles under a fixed name too (see bookStylesByName).
        assetFileNames: (asset) =>
          asset.names.includes('book.css') ? 'assets/book.css' : 'assets/[name]-[hash][extname]',
      },
    },
  },
  // The document and image workers run as module workers.
  worker: { format: 'es' },
  test: {
    environment: 'jsdom',
    // The limit catches a hung test, not a slow one: on two cores shared with a build, packing a few
    // pictures can take longer than Vitest's default of 5 s.
    testTimeout: 30_000,
    include: ['src/**/*.test.ts', 'src/**/*.test.tsx'],
    // Run through the plugins like the page's own modules, so that the tests see the patched docx.
    server: { deps: { inline: ['docx'] } },
  },
});
