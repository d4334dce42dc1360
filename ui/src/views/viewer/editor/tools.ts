// The viewer's tools in the order of the tool column, and the pen choices their options offer.

export const TOOLS = ['select', 'rect', 'highlight', 'arrow', 'text', 'wave', 'pen', 'mosaic', 'mask'] as const;
export type Tool = 'none' | (typeof TOOLS)[number];

export const HIGHLIGHT_COLORS = ['#ffe066', '#b2f2bb', '#a5d8ff', '#ffc9de'] as const;
export const TEXT_SIZES = [10, 16, 24, 36] as const;
export const STROKE_WIDTHS = [2, 4, 7] as const;
export const WAVE_AMPS = [
  { amp: 1, key: 'viewer.tool.amp.s' },
  { amp: 2, key: 'viewer.tool.amp.m' },
  { amp: 3.5, key: 'viewer.tool.amp.l' },
] as const;

export const FONT_MIN = 8;
export const FONT_MAX = 240;

/** A typed font size: rounded and kept within 8-240. */
export const clampFontSize = (n: number) => Math.min(FONT_MAX, Math.max(FONT_MIN, Math.round(n)));

export interface PenSettings {
  stroke: string;
  highlight: string;
  fontSize: number;
  width: number;
  amp: number;
}

export const INITIAL_PEN: PenSettings = { stroke: '#ff3b30', highlight: '#ffe066', fontSize: 16, width: 3, amp: 2 };

/** The colour and size a tool draws with. */
export function penFor(tool: Tool, s: PenSettings): { color: string; size: number; amp: number } {
  return {
    color: tool === 'highlight' ? s.highlight : s.stroke,
    size: tool === 'text' ? s.fontSize : s.width,
    amp: s.amp,
  };
}
