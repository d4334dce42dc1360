// A shot's picture with its annotation items drawn over it: the picture is fitted into the box and
// an overlay canvas lies exactly over the shown picture. The overlay waits for the picture's natural
// size (its decode, its load event, or a look each animation frame for up to 2 s) and follows
// changes of the box.
import { useEffect, useRef } from 'react';
import type { AnnotationItem } from '../../annotations/items';
import { drawThumbItems } from '../../annotations/thumbDraw';
import { ignoreFailure } from '../../api/ignoreFailure';
import styles from './shots.module.css';

interface Props {
  src: string;
  items: AnnotationItem[];
  alt?: string;
  className?: string;
  onError?: () => void;
}

const SIZE_WAIT_MS = 2000;

function paint(img: HTMLImageElement, canvas: HTMLCanvasElement, items: AnnotationItem[]): void {
  const W = img.naturalWidth;
  const H = img.naturalHeight;
  const dw = img.clientWidth;
  const dh = img.clientHeight;
  canvas.style.left = `${img.offsetLeft}px`;
  canvas.style.top = `${img.offsetTop}px`;
  canvas.style.width = `${dw}px`;
  canvas.style.height = `${dh}px`;
  const dpr = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(dw * dpr));
  canvas.height = Math.max(1, Math.round(dh * dpr));
  // Drawn in memory rather than on the graphics card: a card-backed canvas is a layer of its own
  // that the web view composites every frame, and a grid of annotated cards then drew every frame
  // in about 45 instead of 16 ms.
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  if (!ctx || !W || !H || !dw) return;
  ctx.setTransform((dw * dpr) / W, 0, 0, (dh * dpr) / H, 0, 0);
  drawThumbItems(ctx, items, { W, H, displayWidth: dw, dpr }, img);
}

export function AnnotatedThumb({ src, items, alt = '', className, onError }: Props) {
  const imgRef = useRef<HTMLImageElement>(null);
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const hasItems = items.length > 0;

  useEffect(() => {
    const img = imgRef.current;
    const canvas = canvasRef.current;
    if (!img || !canvas || !hasItems) return;
    let live = true;
    const redraw = () => {
      if (live && img.naturalWidth) paint(img, canvas, items);
    };
    redraw();
    img.addEventListener('load', redraw);
    void ignoreFailure(img.decode?.().then(redraw), 'the load event and the size poll still redraw');
    const started = performance.now();
    let frame = 0;
    const poll = () => {
      if (img.naturalWidth) redraw();
      else if (performance.now() - started < SIZE_WAIT_MS) frame = requestAnimationFrame(poll);
    };
    if (!img.naturalWidth) frame = requestAnimationFrame(poll);
    const observer = new ResizeObserver(redraw);
    observer.observe(img);
    return () => {
      live = false;
      cancelAnimationFrame(frame);
      img.removeEventListener('load', redraw);
      observer.disconnect();
    };
  }, [items, hasItems, src]);

  return (
    <div className={`${styles.thumb} ${className ?? ''}`}>
      <img ref={imgRef} src={src} alt={alt} draggable={false} loading="lazy" decoding="async" onError={onError} />
      {hasItems && <canvas ref={canvasRef} className={styles.overlay} aria-hidden="true" />}
    </div>
  );
}
