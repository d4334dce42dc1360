// The title bar moves and maximises the window the way a native one does: a press that moves a
// few pixels hands the move to the window manager (`startDragging`), a double click toggles
// maximise. A plain click never starts a move, so clicks and double clicks reach the page.
import type { MouseEvent as ReactMouseEvent } from 'react';
import { ignoreFailure } from '../api/ignoreFailure';
import { shell } from '../platform/shell';

/** Elements of the bar that keep their own clicks. */
const INTERACTIVE = 'button, select, input, a, label';
/** Pointer travel, in screen pixels, that turns a press into a window move. */
export const DRAG_THRESHOLD = 4;

const onDragSurface = (e: ReactMouseEvent) => e.button === 0 && !(e.target as Element).closest(INTERACTIVE);

/** mousedown on the bar: watches the pointer until it travels far enough or the button is released. */
export function pressTitleBar(e: ReactMouseEvent): void {
  if (!onDragSurface(e)) return;
  const start = { x: e.screenX, y: e.screenY };
  const stop = () => {
    window.removeEventListener('mousemove', move, true);
    window.removeEventListener('mouseup', stop, true);
  };
  const move = (m: MouseEvent) => {
    if ((m.buttons & 1) === 0) return stop();
    if (Math.abs(m.screenX - start.x) < DRAG_THRESHOLD && Math.abs(m.screenY - start.y) < DRAG_THRESHOLD) return;
    stop();
    void ignoreFailure(shell.startDragging(), 'the window stays where it is');
  };
  window.addEventListener('mousemove', move, true);
  window.addEventListener('mouseup', stop, true);
}

/** dblclick on the bar: runs the maximise toggle when it landed on the bar itself. */
export function doubleClickTitleBar(e: ReactMouseEvent, toggleMaximize: () => void): void {
  if (onDragSurface(e)) toggleMaximize();
}
