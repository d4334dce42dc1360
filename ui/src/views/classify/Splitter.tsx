// A drag handle between two panes: reports the pointer's movement while dragged and the end of
// the drag (when the new size is stored).
import { useRef, type PointerEvent } from 'react';
import styles from './classify.module.css';

interface Props {
  direction: 'row' | 'column';
  onMove: (delta: number) => void;
  onEnd: () => void;
  label: string;
}

export function Splitter({ direction, onMove, onEnd, label }: Props) {
  const from = useRef<number | null>(null);
  const pos = (e: PointerEvent) => (direction === 'row' ? e.clientX : e.clientY);
  return (
    <div
      role="separator"
      aria-orientation={direction === 'row' ? 'vertical' : 'horizontal'}
      aria-label={label}
      className={direction === 'row' ? styles.splitRow : styles.splitColumn}
      onPointerDown={(e) => {
        e.currentTarget.setPointerCapture(e.pointerId);
        from.current = pos(e);
      }}
      onPointerMove={(e) => {
        if (from.current === null) return;
        const now = pos(e);
        onMove(now - from.current);
        from.current = now;
      }}
      onPointerUp={() => {
        if (from.current === null) return;
        from.current = null;
        onEnd();
      }}
    />
  );
}
