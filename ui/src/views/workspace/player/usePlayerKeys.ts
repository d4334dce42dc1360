// The player's keyboard while the tab is shown: keys become actions through the key map.
import { useEffect, useRef } from 'react';
import { t } from '../../../i18n/translate';
import { editGuard, isPresenting } from '../../../shell/presentation';
import { keyAction } from './keymap';
import type { PlayerController } from './playerController';
import type { StripStore } from './strip';

export interface KeyHandlers {
  player: PlayerController;
  strip: StripStore;
  capture: () => void;
  notify: (text: string, ms?: number) => void;
}

export function usePlayerKeys(h: KeyHandlers): void {
  const ref = useRef(h);
  ref.current = h;
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const { player, strip, capture, notify } = ref.current;
      const s = player.state;
      if (s.dialog && s.dialog.kind !== 'ended') return;
      const target = e.target instanceof HTMLElement ? e.target : null;
      const action = keyAction(
        {
          key: e.key,
          shiftKey: e.shiftKey,
          ctrlKey: e.ctrlKey,
          metaKey: e.metaKey,
          altKey: e.altKey,
          isComposing: e.isComposing,
          target: target?.tagName ?? '',
        },
        {
          presenting: isPresenting(),
          imageSet: s.imageSet,
          endedOpen: s.dialog?.kind === 'ended',
          focusOnControl: !!target?.closest('button, a'),
        },
      );
      if (target?.isContentEditable) return;
      player.hideHint();
      if (!action) return;
      switch (action.kind) {
        case 'refuse':
          e.preventDefault();
          editGuard();
          return;
        case 'tag':
          strip.tagKey(action.n);
          return;
        case 'fullscreen':
          player.setView({ fullscreen: !s.fullscreen });
          return;
        case 'leaveFullscreen':
          if (s.fullscreen) player.setView({ fullscreen: false });
          return;
        case 'captureMode': {
          e.preventDefault();
          const mode = player.toggleCaptureMode();
          notify(t(mode === 'single' ? 'player.capture.mode.single' : 'player.capture.mode.continuous'), 1500);
          return;
        }
        case 'playPause':
          e.preventDefault();
          player.moves.playPause();
          return;
        case 'endedConfirm':
          e.preventDefault();
          player.confirmEnded();
          return;
        case 'capture':
          if (!s.currentPath || !document.hasFocus()) return;
          e.preventDefault();
          capture();
          return;
        case 'step':
          e.preventDefault();
          player.moves.step(action.dir, action.oneFrame);
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
