// A vertical splitter between two panes: dragging changes the pane by the mouse movement (the
// caller clamps), releasing the mouse stores the widths.
import { useRef } from 'react';
import css from '../docEditor.module.css';

export interface SplitterProps {
  /** Called with the horizontal movement since the drag started. */
  onDrag: (dx: number) => void;
  onDone: () => void;
  testId: string;
}

export function Splitter({ onDrag, onDone, testId }: SplitterProps) {
  const start = useRef<number | null>(null);
  return (
    <div
      className={css.splitter}
      role="separator"
      aria-orientation="vertical"
      data-testid={testId}
      onMouseDown={(e) => {
        e.preventDefault();
        start.current = e.clientX;
        const move = (m: MouseEvent) => start.current !== null && onDrag(m.clientX - start.current);
        const up = () => {
          start.current = null;
          window.removeEventListener('mousemove', move);
          window.removeEventListener('mouseup', up);
          onDone();
        };
        window.addEventListener('mousemove', move);
        window.addEventListener('mouseup', up);
      }}
    />
  );
}
