// Pages drawn by the page view into a DOM node of their own, outside the application's tree:
// for callers that drive the book engine through its bundled module.
import { createRoot } from 'react-dom/client';
import type { LayoutPage } from '../layout/types';
import { PageView } from './PageView';

export interface MountOptions {
  zoom: number;
  selectedBlockId?: string | null;
  /** Space between pages in display pixels. */
  gap?: number;
}

/** Draws the pages one below the other into `host`; answers a function that removes them. */
export function mountPages(host: HTMLElement, pages: readonly LayoutPage[], opts: MountOptions): () => void {
  const root = createRoot(host);
  root.render(
    <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'flex-start', gap: opts.gap ?? 16 }}>
      {pages.map((page) => (
        <PageView key={page.index} page={page} zoom={opts.zoom} selectedBlockId={opts.selectedBlockId} />
      ))}
    </div>,
  );
  return () => root.unmount();
}
