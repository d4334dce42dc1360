// What the document output tab's visual editor hands to its inspector and to its generate screen.
// The tab owns the book session, the shots and the layout; the inspector and the generate screen
// are pure consumers of these props and change the book only through `edit`.
import type { BookSession, DocLayout, DocModel, LayoutContext } from '../../../book';

/** A shot of the project as the editor reads it (`shots_list`). */
export interface EditorShot {
  id: number;
  fileId: number;
  seq: number;
  name: string;
  timeSecs: number | null;
  relPath: string;
  thumbRelPath: string | null;
  updatedMs: number;
  featured: boolean;
  focusPurpose: string;
  focusNote: string;
}

/** The figure of a feature block that is selected: the block and the shot of one of its refs. */
export interface FigureSelection {
  blockId: string;
  shotId: number;
}

export interface EditorSelection {
  blockId: string | null;
  sectionId: string | null;
  figure: FigureSelection | null;
}

export type InspectorTab = 'global' | 'section' | 'block';

/** Props of `DocInspector` (views/output/inspector/DocInspector.tsx). */
export interface InspectorProps {
  /** The book being edited (the session's current model). */
  book: DocModel;
  /** The last layout of the book, or null while the first one is computed. */
  layout: DocLayout | null;
  selection: EditorSelection;
  tab: InspectorTab;
  onTab: (tab: InspectorTab) => void;
  /** Applies a change with one undo step and the draft save; refused in presentation mode. */
  edit: (change: (book: DocModel) => DocModel) => void;
  shots: readonly EditorShot[];
  /** Stores a figure's purpose and note on the shot (`shot_set_focus`), then the shots are read again. */
  setShotFocus: (shotId: number, purpose: string, note: string) => Promise<void>;
}

/** Props of `GenerateScreen` (views/output/generate/GenerateScreen.tsx). */
export interface GenerateScreenProps {
  projectId: string;
  session: BookSession;
  /** The layout context of the editor's preview (images, captions, names, notes, rows, texts). */
  context: LayoutContext;
  /** The last layout of the book (sections and pages for the figures and pre-checks). */
  layout: DocLayout | null;
  shots: readonly EditorShot[];
  /** Back to the editor. */
  onBack: () => void;
  /** True while an export runs: the editor disables its generate button. */
  onBusy: (busy: boolean) => void;
}
