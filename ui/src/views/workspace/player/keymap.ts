// The player's keyboard: which action a key press asks for. Keys typed into a field are the
// field's; in presentation mode the changing keys only announce the refusal.

export type KeyAction =
  | { kind: 'refuse' }
  | { kind: 'tag'; n: number }
  | { kind: 'fullscreen' }
  | { kind: 'leaveFullscreen' }
  | { kind: 'captureMode' }
  | { kind: 'playPause' }
  | { kind: 'endedConfirm' }
  | { kind: 'capture' }
  | { kind: 'step'; dir: 1 | -1; oneFrame: boolean };

export interface KeyInput {
  key: string;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  isComposing: boolean;
  /** Tag name of the focused element, upper case. */
  target: string;
}

export interface KeyContext {
  presenting: boolean;
  imageSet: boolean;
  endedOpen: boolean;
  /** Focus is on a button or a link. */
  focusOnControl: boolean;
}

const FIELDS = new Set(['INPUT', 'TEXTAREA', 'SELECT']);
const FORWARD = new Set(['ArrowRight', '>', '。']);
const BACKWARD = new Set(['ArrowLeft', '<', '，']);

export function keyAction(e: KeyInput, ctx: KeyContext): KeyAction | null {
  if (FIELDS.has(e.target)) return null;
  const digit = /^[1-9]$/.test(e.key);
  if (ctx.presenting && (e.key === 'Enter' || digit || e.key === 'Delete' || e.key === 'Backspace'))
    return { kind: 'refuse' };
  if (digit) return e.metaKey || e.ctrlKey || e.altKey || e.isComposing ? null : { kind: 'tag', n: Number(e.key) };
  if (e.key === 'f' || e.key === 'F') return { kind: 'fullscreen' };
  if (e.key === 'Escape') return { kind: 'leaveFullscreen' };
  if (e.key === 'Tab') return ctx.imageSet ? null : { kind: 'captureMode' };
  if (e.key === ' ') return { kind: 'playPause' };
  if (e.key === 'Enter')
    return ctx.endedOpen && !ctx.focusOnControl ? { kind: 'endedConfirm' } : ctx.endedOpen ? null : { kind: 'capture' };
  if (FORWARD.has(e.key)) return { kind: 'step', dir: 1, oneFrame: e.shiftKey && e.key === 'ArrowRight' };
  if (BACKWARD.has(e.key)) return { kind: 'step', dir: -1, oneFrame: e.shiftKey && e.key === 'ArrowLeft' };
  return null;
}
