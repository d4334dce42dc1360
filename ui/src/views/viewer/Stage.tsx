// The viewer's stage: the image fitted into the available space (zoom 1), scaled by the zoom about
// the stage centre and moved by the pan offset. The wheel zooms about the pointer; with no tool a
// drag pans; a right click with a tool returns to no tool. The annotation layer lies exactly over
// the image, sized in the image's fitted pixels.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useElementSize } from '../common/useElementSize';
import { zoomAbout, type Pan } from './viewerModel';
import styles from './viewer.module.css';

interface Props {
  src: string;
  zoom: number;
  pan: Pan;
  panning: boolean;
  caption: string | null;
  onView: (zoom: number, pan: Pan) => void;
  onRightClick: () => void;
  onImage: (img: HTMLImageElement | null) => void;
  layer: (fit: { W: number; H: number }) => ReactNode;
}

const WHEEL_STEP = 1.15;

export function Stage({ src, zoom, pan, panning, caption, onView, onRightClick, onImage, layer }: Props) {
  const boxRef = useRef<HTMLDivElement>(null);
  const imgRef = useRef<HTMLImageElement>(null);
  const size = useElementSize(boxRef);
  // The natural size belongs to the picture it was read from: a new address has no size until its
  // picture has loaded (a cached one may load before any effect of the render could run).
  const [loaded, setLoaded] = useState({ src: '', w: 0, h: 0 });
  const natural = loaded.src === src ? loaded : { w: 0, h: 0 };
  const [drag, setDrag] = useState<{ x: number; y: number; pan: Pan } | null>(null);
  const view = useRef({ zoom, pan });
  view.current = { zoom, pan };

  // The wheel is taken natively (not passive), so the page never scrolls under it.
  useEffect(() => {
    const el = boxRef.current;
    if (!el) return;
    const onWheel = (e: WheelEvent) => {
      e.preventDefault();
      const r = el.getBoundingClientRect();
      const at = { x: e.clientX - r.left - r.width / 2, y: e.clientY - r.top - r.height / 2 };
      const next = zoomAbout(view.current.zoom, view.current.pan, e.deltaY < 0 ? WHEEL_STEP : 1 / WHEEL_STEP, at);
      if (next) onView(next.zoom, next.pan);
    };
    el.addEventListener('wheel', onWheel, { passive: false });
    return () => el.removeEventListener('wheel', onWheel);
  }, [onView]);

  const fitScale = natural.w && size.width ? Math.min(size.width / natural.w, size.height / natural.h) : 0;
  const W = natural.w * fitScale;
  const H = natural.h * fitScale;
  const left = size.width / 2 - (W * zoom) / 2 + pan.x;
  const top = size.height / 2 - (H * zoom) / 2 + pan.y;

  return (
    <div
      ref={boxRef}
      className={`${styles.stage} ${panning ? styles.grab : ''} ${drag ? styles.grabbing : ''}`}
      data-testid="viewer-stage"
      onMouseDown={(e) => {
        if (!panning || e.button !== 0) return;
        e.preventDefault();
        setDrag({ x: e.clientX, y: e.clientY, pan });
      }}
      onMouseMove={(e) =>
        drag && onView(zoom, { x: drag.pan.x + e.clientX - drag.x, y: drag.pan.y + e.clientY - drag.y })
      }
      onMouseUp={() => setDrag(null)}
      onMouseLeave={() => setDrag(null)}
      onContextMenu={(e) => {
        e.preventDefault();
        onRightClick();
      }}
    >
      <div
        className={styles.sheet}
        style={{ left, top, width: W * zoom, height: H * zoom, visibility: fitScale ? 'visible' : 'hidden' }}
      >
        <img
          ref={imgRef}
          className={styles.image}
          src={src}
          alt=""
          draggable={false}
          data-testid="viewer-image"
          onDragStart={(e) => e.preventDefault()}
          onLoad={(e) => {
            const img = e.currentTarget;
            setLoaded({ src, w: img.naturalWidth, h: img.naturalHeight });
            onImage(img);
          }}
        />
        {fitScale > 0 && layer({ W, H })}
      </div>
      {caption && <div className={styles.caption}>{caption}</div>}
    </div>
  );
}
