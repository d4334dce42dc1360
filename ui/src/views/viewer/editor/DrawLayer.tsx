// The annotation layer for every tool but `select`: it shows the items (mosaics on their own
// surface under the others) and, with a drawing tool, draws a new item with the pointer. The text
// tool opens a text field instead (TextField).
import { useEffect, useMemo, useRef, useState } from 'react';
import { drawEditorItems, drawEditorMosaics } from '../../../annotations/editorDraw';
import type { AnnotationItem, Point } from '../../../annotations/items';
import styles from '../viewer.module.css';
import { finishDraft, moveDraft, startDraft, textItem, type Draft, type DrawKind, type Pen } from './gesture';
import { TextField } from './TextField';
import type { Tool } from './tools';

export interface LayerProps {
  W: number;
  H: number;
  zoom: number;
  items: AnnotationItem[];
  tool: Tool;
  pen: Pen;
  image: HTMLImageElement | null;
  onChange: (items: AnnotationItem[]) => void;
  /** A drawing tool was put to the picture. */
  onDrawStart?: () => void;
}

/** A canvas whose backing store matches the displayed size at the screen's density. */
function prepare(
  canvas: HTMLCanvasElement | null,
  W: number,
  H: number,
  zoom: number,
): CanvasRenderingContext2D | null {
  if (!canvas) return null;
  const scale = zoom * (window.devicePixelRatio || 1);
  canvas.width = Math.max(1, Math.round(W * scale));
  canvas.height = Math.max(1, Math.round(H * scale));
  return canvas.getContext('2d');
}

function useMosaics(
  canvas: HTMLCanvasElement | null,
  items: AnnotationItem[],
  props: Pick<LayerProps, 'W' | 'H' | 'zoom' | 'image'>,
) {
  const { W, H, zoom, image } = props;
  useEffect(() => {
    let frame = 0;
    let tries = 0;
    const draw = () => {
      const ctx = prepare(canvas, W, H, zoom);
      if (!ctx || !items.some((i) => i.kind === 'mosaic')) return;
      if (!image?.naturalWidth) {
        // The image has no size yet: try again on the next frames.
        if (++tries <= 600) frame = requestAnimationFrame(draw);
        return;
      }
      drawEditorMosaics(ctx, image, items, W, H, zoom * (window.devicePixelRatio || 1));
    };
    draw();
    return () => cancelAnimationFrame(frame);
  }, [canvas, items, W, H, zoom, image]);
}

export function DrawLayer(props: LayerProps) {
  const { W, H, zoom, items, tool, pen, onChange } = props;
  const [marks, setMarks] = useState<HTMLCanvasElement | null>(null);
  const [mosaic, setMosaic] = useState<HTMLCanvasElement | null>(null);
  // The gesture under way lives in a ref, so that every pointer event builds on the one before it
  // even when several arrive before the next render; the state only shows it.
  const gesture = useRef<{ draft: Draft; last: Point } | null>(null);
  const [draft, setDraft] = useState<Draft | null>(null);
  const [text, setText] = useState<{ at: Point } | null>(null);
  const layerRef = useRef<HTMLDivElement>(null);
  const finishing = useRef(false);
  const shown = useMemo(() => (draft ? [...items, draft.item] : items), [draft, items]);

  useEffect(() => {
    const ctx = prepare(marks, W, H, zoom);
    if (!ctx) return;
    const scale = zoom * (window.devicePixelRatio || 1);
    ctx.setTransform(scale, 0, 0, scale, 0, 0);
    drawEditorItems(ctx, shown, W, H);
  }, [marks, shown, W, H, zoom]);
  useMosaics(mosaic, shown, props);

  useEffect(() => setText(null), [tool]);

  const samePoint = (a: Point, b: Point) => a.x === b.x && a.y === b.y;
  const at = (e: { clientX: number; clientY: number }): Point => {
    const r = layerRef.current!.getBoundingClientRect();
    return { x: (e.clientX - r.left) / r.width, y: (e.clientY - r.top) / r.height };
  };

  const commitText = (value: string) => {
    if (!text) return;
    const item = textItem(text.at, value, pen, W);
    setText(null);
    if (item) onChange([...items, item]);
  };

  const drawing = tool !== 'none' && tool !== 'select';
  return (
    <div
      ref={layerRef}
      className={`${styles.layer} ${drawing ? styles.drawing : ''}`}
      data-testid="annotation-layer"
      onPointerDown={(e) => {
        if (!drawing || e.button !== 0) return;
        props.onDrawStart?.();
        if (tool === 'text') {
          // A click while the field is open only finishes it (the field commits as it loses the focus).
          finishing.current = text !== null;
          return;
        }
        e.currentTarget.setPointerCapture(e.pointerId);
        const p = at(e);
        gesture.current = { draft: startDraft(tool as DrawKind, p, pen), last: p };
        setDraft(gesture.current.draft);
      }}
      onClick={(e) => {
        if (tool !== 'text' || e.button !== 0) return;
        if (finishing.current || text) {
          finishing.current = false;
          return;
        }
        setText({ at: at(e) });
      }}
      onPointerMove={(e) => {
        const g = gesture.current;
        const p = at(e);
        if (!g || samePoint(p, g.last)) return;
        gesture.current = { draft: moveDraft(g.draft, p), last: p };
        setDraft(gesture.current.draft);
      }}
      onPointerUp={(e) => {
        const g = gesture.current;
        if (!g) return;
        gesture.current = null;
        setDraft(null);
        // The release point counts as the last move.
        const p = at(e);
        const item = finishDraft(samePoint(p, g.last) ? g.draft : moveDraft(g.draft, p));
        if (item) onChange([...items, item]);
      }}
      onPointerCancel={() => {
        gesture.current = null;
        setDraft(null);
      }}
    >
      <canvas ref={setMosaic} className={styles.surface} />
      <canvas ref={setMarks} className={styles.surface} />
      {text && (
        <TextField
          left={text.at.x * W * zoom}
          top={text.at.y * H * zoom}
          color={pen.color}
          fontSize={pen.size * zoom}
          onCommit={commitText}
          onCancel={() => setText(null)}
        />
      )}
    </div>
  );
}
