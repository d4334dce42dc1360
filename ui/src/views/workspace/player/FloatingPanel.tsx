// A panel floating over the window, dragged by its grip anywhere inside the window; its place is
// kept in `qorvex.floatPos`. It first appears left in the player area near its bottom.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { isPlainObject, readJson, writeJson } from '../../../platform/localStore';
import css from './player.module.css';

const KEY = 'qorvex.floatPos';
const EDGE = 8;

function storedPos(): { x: number; y: number } | null {
  const v = readJson(KEY);
  return isPlainObject(v) && typeof v.x === 'number' && typeof v.y === 'number' ? { x: v.x, y: v.y } : null;
}

function inWindow(x: number, y: number, w: number, h: number): { x: number; y: number } {
  return {
    x: Math.min(Math.max(EDGE, x), Math.max(EDGE, window.innerWidth - w - EDGE)),
    y: Math.min(Math.max(EDGE, y), Math.max(EDGE, window.innerHeight - h - EDGE)),
  };
}

export function FloatingPanel({ anchor, children }: { anchor: () => DOMRect | null; children: ReactNode }) {
  const ref = useRef<HTMLDivElement>(null);
  const [pos, setPos] = useState<{ x: number; y: number } | null>(storedPos);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const { width, height } = el.getBoundingClientRect();
    if (pos) {
      const fitted = inWindow(pos.x, pos.y, width, height);
      if (fitted.x !== pos.x || fitted.y !== pos.y) setPos(fitted);
      return;
    }
    const area = anchor();
    setPos(inWindow((area?.left ?? 0) + EDGE, (area?.bottom ?? window.innerHeight) - height - 48, width, height));
  }, [pos, anchor]);

  const onDown = (e: React.PointerEvent) => {
    if (!(e.target as HTMLElement).closest('[data-grip]') || !pos || !ref.current) return;
    const start = { px: e.clientX, py: e.clientY, x: pos.x, y: pos.y };
    const { width, height } = ref.current.getBoundingClientRect();
    let last = pos;
    const move = (ev: PointerEvent) => {
      last = inWindow(start.x + ev.clientX - start.px, start.y + ev.clientY - start.py, width, height);
      setPos(last);
    };
    const up = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      try {
        writeJson(KEY, last);
      } catch (err) {
        console.warn('保存浮动面板位置失败', err);
      }
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
  };
  // On the page's body: the player's containers would otherwise be what "fixed" is relative to.
  return createPortal(
    <div
      ref={ref}
      className={`${css.toolbar} ${css.floating}`}
      style={{ left: pos?.x ?? -9999, top: pos?.y ?? -9999 }}
      onPointerDown={onDown}
      data-testid="player-toolbar"
      data-floating="1"
    >
      {children}
    </div>,
    document.body,
  );
}
