// The five tools of the toolbox in card order, with their icons (16 x 16, stroked).
import type { ToolKey } from './history';

export interface ToolCard {
  key: ToolKey;
  icon: string;
}

export const TOOLS: readonly ToolCard[] = [
  { key: 'reorder', icon: 'M3 4.6h10M3 8h6.4M3 11.4h10M12.6 6.6 14.6 8.4l-2 1.8' },
  { key: 'merge', icon: 'M2.6 3.4h4.2v9.2H2.6zM9.2 3.4h4.2v9.2H9.2zM6.8 8h2.4' },
  { key: 'compress', icon: 'M8 2.4v4.2M6.2 5l1.8 1.8L9.8 5M8 13.6V9.4M6.2 11l1.8-1.8L9.8 11M2.6 8h2M11.4 8h2' },
  { key: 'images', icon: 'M2.6 3.4h10.8v9.2H2.6zM2.6 10.4l3-3 2.4 2.4 2-2 3.4 3.4M6.2 6.4h.2' },
  {
    key: 'extract',
    icon: 'M8 2.6v7.2M5.2 7.2 8 10l2.8-2.8M2.8 11.6v1.4c0 .3.3.6.6.6h9.2c.3 0 .6-.3.6-.6v-1.4',
  },
];

export type Screen = 'home' | ToolKey;
