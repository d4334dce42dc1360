// The visual book editor: the outline on the left, the pages in the middle and the inspector on
// the right, with splitters whose widths are kept. Holds the selection, the inspector's tab, the
// zoom and the page arrangement; every change of the book goes through the session's edit.
import { useCallback, useMemo, useRef, useState } from 'react';
import {
  countUnplacedFeatured,
  type BookSession,
  type DocLayout,
  type LayoutContext,
  type LayoutNote,
} from '../../../book';
import { useStore } from '../../../stores/createStore';
import type { EditorSelection, EditorShot, InspectorTab } from './editorContract';
import { DocInspector } from '../inspector/DocInspector';
import { inspectorPaneWidth } from '../inspector/paneWidth';
import { Outline } from './outline/Outline';
import {
  addBlankTo,
  addBlock,
  moveBlock,
  removeBlock,
  setBlockText,
  toggleAllSections,
  toggleSection,
  type AddKind,
} from './outline/outlineOps';
import { PagesPane } from './pages/PagesPane';
import type { Arrangement } from './pages/PagesToolbar';
import { firstPageOfBlock, firstPageOfSection, pageOfFigure, scrollToPage } from './pages/scrollFollow';
import { TextEditDialog } from './pages/TextEditDialog';
import { paneColumns, shownPaneWidths } from './panes/paneWidths';
import { Splitter } from './panes/Splitter';
import { usePaneWidths } from './panes/usePaneWidths';
import { syncFeaturedOf } from './useBookFollowUps';
import { useEditorKeys } from './useEditorKeys';
import css from './docEditor.module.css';

export interface DocEditorProps {
  session: BookSession;
  layout: DocLayout | null;
  context: LayoutContext;
  shots: readonly EditorShot[];
  notes: readonly LayoutNote[];
  presenting: boolean;
  loadError: string;
  refresh: () => Promise<number>;
  onRefreshed: (count: number) => void;
  setShotFocus: (shotId: number, purpose: string, note: string) => Promise<void>;
}

const NONE: EditorSelection = { blockId: null, sectionId: null, figure: null };
/** After a press in the outline, scrolling selects nothing for this long. */
const OUTLINE_QUIET_MS = 1200;

export function DocEditor(props: DocEditorProps) {
  const { session, layout, context, shots, notes, presenting } = props;
  const state = useStore(session.store);
  const book = state.model;
  const [selection, setSelection] = useState<EditorSelection>(NONE);
  const [tab, setTab] = useState<InspectorTab>('block');
  const [zoom, setZoom] = useState(1);
  const [arrangement, setArrangement] = useState<Arrangement>('continuous');
  const [textEdit, setTextEdit] = useState<{ blockId: string; text: string } | null>(null);
  const editor = useRef<HTMLDivElement>(null);
  // A drag starts from the width shown, which a narrow window makes less than the stored one;
  // the global inspector's width follows the stored width.
  const { widths, drag, done } = usePaneWidths((w) => {
    const shown = editor.current && shownPaneWidths(editor.current);
    if (!shown) return w;
    return { left: Math.min(w.left, shown.left), right: tab === 'global' ? w.right : Math.min(w.right, shown.right) };
  });
  const pane = useRef<HTMLDivElement>(null);
  const outlinePressed = useRef(0);
  const layoutRef = useRef(layout);
  layoutRef.current = layout;
  useEditorKeys(session);

  const edit = useCallback((change: Parameters<BookSession['edit']>[0]) => void session.edit(change), [session]);
  const scrollTo = (index: number) => scrollToPage(pane.current, index);
  const withLayout = (fn: (l: DocLayout) => number) => layoutRef.current && scrollTo(fn(layoutRef.current));

  const selectBlock = (blockId: string) => {
    setSelection({ blockId, sectionId: null, figure: null });
    setTab('block');
    withLayout((l) => firstPageOfBlock(l, blockId));
  };
  const addAndSelect = (made: { doc: typeof book; id: string }) => {
    if (!made.id || !session.edit(() => made.doc)) return;
    setSelection({ blockId: made.id, sectionId: null, figure: null });
    setTab('block');
  };

  const actions = {
    selectSection: (sectionId: string) => {
      setSelection({ blockId: null, sectionId, figure: null });
      setTab('section');
      withLayout((l) => firstPageOfSection(l, sectionId));
    },
    selectBlock,
    selectFigure: (blockId: string, shotId: number) => {
      setSelection({ blockId, sectionId: null, figure: { blockId, shotId } });
      setTab('block');
      withLayout((l) => pageOfFigure(l, blockId, shotId));
    },
    toggleSection: (sectionId: string) => edit((b) => toggleSection(b, sectionId)),
    toggleAll: () => edit(toggleAllSections),
    addBlank: (sectionId: string) => addAndSelect(addBlankTo(book, sectionId, selection.blockId, context.language)),
    add: (kind: AddKind) => addAndSelect(addBlock(book, kind, selection, context.language)),
    move: (blockId: string, dir: -1 | 1) => edit((b) => moveBlock(b, blockId, dir)),
    remove: (blockId: string) => edit((b) => removeBlock(b, blockId)),
    refresh: () => void props.refresh().then(props.onRefreshed),
    global: () => setTab('global'),
    pointerDown: () => (outlinePressed.current = performance.now()),
  };

  const onPick = useCallback((blockId: string) => {
    if (blockId.startsWith('__')) return;
    setSelection({ blockId, sectionId: null, figure: null });
    setTab('block');
  }, []);
  const onEdit = useCallback(
    (blockId: string) => {
      const block = session.model.sections.flatMap((s) => s.blocks).find((b) => b.id === blockId);
      if (block && (block.kind === 'heading' || block.kind === 'text')) setTextEdit({ blockId, text: block.text });
    },
    [session],
  );
  const textOpen = useRef(false);
  textOpen.current = textEdit !== null;
  const mayFollow = useCallback(
    () => !textOpen.current && performance.now() - outlinePressed.current > OUTLINE_QUIET_MS,
    [],
  );
  const onFollow = useCallback((blockId: string) => {
    setSelection((s) =>
      s.blockId === blockId && !s.figure && !s.sectionId ? s : { blockId, sectionId: null, figure: null },
    );
    document
      .querySelector(`[data-testid=doc-outline-block][data-block-id="${CSS.escape(blockId)}"]`)
      ?.scrollIntoView({ block: 'nearest' });
  }, []);

  const featuredIds = useMemo(() => shots.filter((s) => s.featured).map((s) => s.id), [shots]);
  const unplaced = useMemo(() => countUnplacedFeatured(book, featuredIds), [book, featuredIds]);
  const right = inspectorPaneWidth(tab, widths.right);

  return (
    <div
      ref={editor}
      className={css.editor}
      style={{ gridTemplateColumns: paneColumns({ left: widths.left, right }) }}
      data-testid="doc-editor"
    >
      <Outline
        book={book}
        layout={layout}
        selection={selection}
        images={context.images}
        notes={notes}
        shots={shots}
        language={context.language}
        readOnly={presenting}
        actions={actions}
      />
      <Splitter testId="doc-split-left" onDrag={(dx) => drag('left', dx)} onDone={done} />
      <PagesPane
        ref={pane}
        book={book}
        layout={layout}
        toolbar={{
          canUndo: state.canUndo,
          canRedo: state.canRedo,
          onUndo: () => session.undo(),
          onRedo: () => session.redo(),
          error: state.error || props.loadError,
        }}
        zoom={zoom}
        onZoom={setZoom}
        arrangement={arrangement}
        onArrangement={setArrangement}
        selectedBlockId={selection.blockId}
        onPick={onPick}
        onEdit={onEdit}
        unplaced={unplaced}
        onSyncFeatured={() => edit((b) => syncFeaturedOf(b, shots))}
        presenting={presenting}
        mayFollow={mayFollow}
        onFollow={onFollow}
      />
      <Splitter testId="doc-split-right" onDrag={(dx) => drag('right', dx)} onDone={done} />
      <aside className={css.inspector}>
        <DocInspector
          book={book}
          layout={layout}
          selection={selection}
          tab={tab}
          onTab={setTab}
          edit={edit}
          shots={shots}
          setShotFocus={props.setShotFocus}
        />
      </aside>
      {textEdit && (
        <TextEditDialog
          initial={textEdit.text}
          onDone={(text) => {
            if (text !== null && text.trim() !== '') edit((b) => setBlockText(b, textEdit.blockId, text));
            setTextEdit(null);
          }}
        />
      )}
    </div>
  );
}
