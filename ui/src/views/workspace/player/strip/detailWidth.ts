// The detail panel's width: 220-560 px, 268 by default, stored under `qorvex.player.detailw` when a
// drag ends.
import { readKey, writeKey } from '../../../../platform/localStore';

export const DETAIL_WIDTH_KEY = 'qorvex.player.detailw';
export const DETAIL_MIN = 220;
export const DETAIL_MAX = 560;
export const DETAIL_DEFAULT = 268;

export const clampDetailWidth = (w: number) => Math.min(DETAIL_MAX, Math.max(DETAIL_MIN, Math.round(w)));

export function readDetailWidth(): number {
  const n = Number(readKey(DETAIL_WIDTH_KEY));
  return Number.isFinite(n) && n > 0 ? clampDetailWidth(n) : DETAIL_DEFAULT;
}

export const storeDetailWidth = (w: number) => writeKey(DETAIL_WIDTH_KEY, String(clampDetailWidth(w)));
