// The strip's share of the player's space: 1/3 by default, dragged between 0.2 and 2/3; pointer
// moves of more than 80 px in one event are ignored.
import { useCallback, useState } from 'react';

export const SPLIT_DEFAULT = 1 / 3;
export const SPLIT_MIN = 0.2;
export const SPLIT_MAX = 2 / 3;
const JUMP_PX = 80;

export function useSplit(container: () => HTMLElement | null, row: boolean) {
  const [share, setShare] = useState(SPLIT_DEFAULT);
  const start = useCallback(
    (e: React.PointerEvent) => {
      const box = container()?.getBoundingClientRect();
      if (!box) return;
      let last = row ? e.clientX : e.clientY;
      const move = (ev: PointerEvent) => {
        const at = row ? ev.clientX : ev.clientY;
        if (Math.abs(at - last) > JUMP_PX) return;
        last = at;
        const size = row ? box.width : box.height;
        const fromEnd = row ? box.right - at : box.bottom - at;
        if (size > 0) setShare(Math.min(SPLIT_MAX, Math.max(SPLIT_MIN, fromEnd / size)));
      };
      const up = () => {
        window.removeEventListener('pointermove', move);
        window.removeEventListener('pointerup', up);
      };
      window.addEventListener('pointermove', move);
      window.addEventListener('pointerup', up);
    },
    [container, row],
  );
  return { share, start, reset: () => setShare(SPLIT_DEFAULT) };
}
