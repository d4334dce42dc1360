// The select tool: a scene in which every item is a draggable node (boxes as rectangles, texts as
// text, strokes, arrows and waves as plain lines) and the selected node carries a transformer
// (8 px anchors, rotation, no flipping). A finished drag or transformation rewrites the item.
import type Konva from 'konva';
import { useEffect, useMemo, useRef } from 'react';
import { Layer, Line, Rect, Stage, Text, Transformer } from 'react-konva';
import { EDITOR_FONT, editorFontSize, editorLineWidth, editorTextBox } from '../../../annotations/editorDraw';
import { DEFAULT_COLOR, DEFAULT_HIGHLIGHT, DEFAULT_MASK, type AnnotationItem } from '../../../annotations/items';
import styles from '../viewer.module.css';
import { nodeLayout, rewriteItem, type NodeLayout } from './selectNodes';

interface Props {
  W: number;
  H: number;
  zoom: number;
  items: AnnotationItem[];
  selected: number | null;
  onSelect: (index: number | null) => void;
  onChange: (items: AnnotationItem[]) => void;
}

const SELECT_BLUE = '#2f6feb';

let measureCtx: CanvasRenderingContext2D | null = null;
function textSize(item: AnnotationItem) {
  measureCtx ??= document.createElement('canvas').getContext('2d');
  return measureCtx ? editorTextBox(measureCtx, item) : { w: 0, h: 0 };
}

function fillOf(item: AnnotationItem): string | undefined {
  if (item.kind === 'highlight') return item.color || DEFAULT_HIGHLIGHT;
  if (item.kind === 'mask') return item.color || DEFAULT_MASK;
  if (item.kind === 'mosaic') return 'rgba(80,80,80,0.55)';
  return undefined;
}

function ItemNode(p: {
  item: AnnotationItem;
  layout: NodeLayout;
  index: number;
  onPick: () => void;
  onDone: (node: Konva.Node) => void;
}) {
  const { item, layout, onPick, onDone } = p;
  const color = item.color || DEFAULT_COLOR;
  const common = {
    id: `item-${p.index}`,
    name: 'item',
    x: layout.x,
    y: layout.y,
    rotation: layout.rotation,
    draggable: true,
    onMouseDown: onPick,
    onTap: onPick,
    onDragEnd: (e: Konva.KonvaEventObject<DragEvent>) => onDone(e.target),
    onTransformEnd: (e: Konva.KonvaEventObject<Event>) => onDone(e.target),
  };
  if (layout.shape === 'line') {
    return (
      <Line
        {...common}
        points={layout.points}
        stroke={color}
        strokeWidth={editorLineWidth(item)}
        hitStrokeWidth={14}
        lineCap="round"
        lineJoin="round"
      />
    );
  }
  if (layout.shape === 'text') {
    return (
      <Text
        {...common}
        text={String(item.text ?? '')}
        fontSize={editorFontSize(item)}
        fontFamily={EDITOR_FONT}
        lineHeight={1.25}
        fill={color}
        offsetX={layout.w / 2}
        offsetY={layout.h / 2}
      />
    );
  }
  const fill = fillOf(item);
  return (
    <Rect
      {...common}
      width={layout.w}
      height={layout.h}
      offsetX={layout.w / 2}
      offsetY={layout.h / 2}
      fill={fill}
      opacity={item.kind === 'highlight' ? 0.45 : 1}
      stroke={fill ? undefined : color}
      strokeWidth={fill ? 0 : editorLineWidth(item)}
      strokeScaleEnabled={false}
    />
  );
}

export function SelectEditor({ W, H, zoom, items, selected, onSelect, onChange }: Props) {
  const transformer = useRef<Konva.Transformer>(null);
  const stage = useRef<Konva.Stage>(null);
  const layouts = useMemo(
    () => items.map((it) => nodeLayout(it, W, H, it.kind === 'text' ? textSize(it) : undefined)),
    [items, W, H],
  );

  useEffect(() => {
    const tr = transformer.current;
    const node = selected !== null ? stage.current?.findOne(`#item-${selected}`) : undefined;
    tr?.nodes(node ? [node] : []);
    tr?.getLayer()?.batchDraw();
  }, [selected, layouts]);

  const done = (index: number, node: Konva.Node) => {
    const state = { x: node.x(), y: node.y(), scaleX: node.scaleX(), scaleY: node.scaleY(), rotation: node.rotation() };
    node.scaleX(1);
    node.scaleY(1);
    onChange(items.map((it, i) => (i === index ? rewriteItem(it, layouts[i], state, W, H) : it)));
  };

  return (
    <Stage
      ref={stage}
      className={styles.selectStage}
      width={W * zoom}
      height={H * zoom}
      scaleX={zoom}
      scaleY={zoom}
      onMouseDown={(e) => e.target === e.target.getStage() && onSelect(null)}
    >
      <Layer>
        {items.map((item, i) => (
          <ItemNode
            key={i}
            item={item}
            layout={layouts[i]}
            index={i}
            onPick={() => onSelect(i)}
            onDone={(node) => done(i, node)}
          />
        ))}
        <Transformer
          ref={transformer}
          anchorSize={8}
          rotateEnabled
          flipEnabled={false}
          anchorStroke={SELECT_BLUE}
          borderStroke={SELECT_BLUE}
          borderDash={[4, 4]}
          ignoreStroke
        />
      </Layer>
    </Stage>
  );
}
