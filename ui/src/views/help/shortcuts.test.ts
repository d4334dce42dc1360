// The help centre's keyboard shortcuts against the player's key map: every listed key does what
// its line says, and every action the player's keys ask for is listed.
import { describe, expect, it } from 'vitest';
import { keyAction, type KeyAction, type KeyInput } from '../workspace/player/keymap';
import { SHORTCUTS } from './helpContent';

/** What each line of the list says its keys do. */
const SAYS: Record<string, (a: KeyAction | null) => boolean> = {
  'help.key.play': (a) => a?.kind === 'playPause',
  'help.key.step': (a) => a?.kind === 'step' && !a.oneFrame,
  'help.key.frame': (a) => a?.kind === 'step' && a.oneFrame,
  'help.key.shot': (a) => a?.kind === 'capture',
  'help.key.mode': (a) => a?.kind === 'captureMode',
  'help.key.fullscreen': (a) => a?.kind === 'fullscreen',
  'help.key.tag': (a) => a?.kind === 'tag',
};

/** The key press a printed key stands for ("Shift+→", "Space", "F"). */
function press(printed: string): KeyInput {
  const shiftKey = printed.startsWith('Shift+');
  const name = printed.replace('Shift+', '');
  const key = { Space: ' ', '←': 'ArrowLeft', '→': 'ArrowRight' }[name] ?? name;
  return { key, shiftKey, ctrlKey: false, metaKey: false, altKey: false, isComposing: false, target: 'DIV' };
}

const PLAYING = { presenting: false, imageSet: false, endedOpen: false, focusOnControl: false };

describe('keyboard shortcuts of the help centre', () => {
  it.each(SHORTCUTS)('%s: %j do what the line says in the player', (label, keys) => {
    expect(SAYS[label], `${label} is described`).toBeDefined();
    for (const k of keys) expect(SAYS[label]!(keyAction(press(k), PLAYING)), k).toBe(true);
  });

  it('every action of the player keys is listed (the refusal, the ended dialog and Escape follow from others)', () => {
    const pressable = ['Space', '←', 'Shift+→', 'Enter', 'Tab', 'F', 'f', '1', '9', 'Escape', 's', 'S', ']', '>', '<'];
    const actions = pressable.map((k) => keyAction(press(k), PLAYING)).filter((a) => a && a.kind !== 'leaveFullscreen');
    const listed = (a: KeyAction | null) => SHORTCUTS.some(([label]) => SAYS[label]!(a));
    expect(actions.filter((a) => !listed(a))).toEqual([]);
  });

  it('"S" and "]" do nothing in the player, so they are not listed', () => {
    for (const k of ['s', 'S', ']']) expect(keyAction(press(k), PLAYING)).toBeNull();
    expect(SHORTCUTS.flatMap(([, keys]) => keys)).not.toEqual(expect.arrayContaining(['S']));
  });
});
