// The widths of the editor's outline and inspector panes, kept in local storage
// `qorvex.doc.panes` as {left, right} (both numbers, else 236 and 272 pixels).
import { readJson, writeJson, isPlainObject } from '../../../../platform/localStore';

export const PANES_KEY = 'qorvex.doc.panes';
export const DEFAULT_PANES = { left: 236, right: 272 };
export const PANE_MIN = 160;
export const PANE_MAX = 480;

export interface PaneWidths {
  left: number;
  right: number;
}

const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

export function readPaneWidths(): PaneWidths {
  const v = readJson(PANES_KEY);
  return isPlainObject(v) && isNumber(v.left) && isNumber(v.right) ? { left: v.left, right: v.right } : DEFAULT_PANES;
}

export const storePaneWidths = (w: PaneWidths): void => writeJson(PANES_KEY, w);

export const clampPane = (px: number): number => Math.min(PANE_MAX, Math.max(PANE_MIN, px));
