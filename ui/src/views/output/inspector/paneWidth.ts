// The width of the editor's right pane: the global inspector needs room for its three groups,
// the section and block inspectors use the stored pane width.
import type { InspectorTab } from '../doc/editorContract';

export const GLOBAL_PANE_MIN = 420;
export const GLOBAL_PANE_MAX = 560;

export function inspectorPaneWidth(tab: InspectorTab, rightWidth: number): number {
  if (tab !== 'global') return rightWidth;
  return Math.min(GLOBAL_PANE_MAX, Math.max(3 * rightWidth, GLOBAL_PANE_MIN));
}
