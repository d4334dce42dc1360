// The navigator's dot spacing: automatic from its width until the user sets it with − or +; the
// chosen spacing is stored under `qorvex.player.dotstep.v2` and `qorvex.player.dotstep.manual` is "1".
import { readKey, writeKey } from '../../../../platform/localStore';
import { storedDotSpacing } from './stripLayout';

export const DOT_STEP_KEY = 'qorvex.player.dotstep.v2';
export const DOT_MANUAL_KEY = 'qorvex.player.dotstep.manual';

/** The user's spacing, or null for automatic. */
export const readDotSpacing = (): number | null => storedDotSpacing(readKey(DOT_STEP_KEY));

export function storeDotSpacing(spacing: number): void {
  writeKey(DOT_STEP_KEY, String(spacing));
  writeKey(DOT_MANUAL_KEY, '1');
}
