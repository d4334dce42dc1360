// The picture a strip cell shows: a shot being stored shows its written thumbnail (the whole
// picture only when it has none), a stored shot its thumbnail.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { placeholderEntry } from './stripModel';
import { StripCell } from './StripCell';
import type { StripEntry } from './stripEntries';

let host: HTMLDivElement;
let root: Root;
beforeEach(() => {
  (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
  host = document.createElement('div');
  document.body.append(host);
  root = createRoot(host);
});
afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

const shown = (entry: StripEntry) => {
  const none = () => {};
  act(() =>
    root.render(
      <StripCell
        entry={entry}
        index={0}
        imageSet={false}
        focused={false}
        selected={false}
        items={[]}
        tags={[]}
        presenting={false}
        style={{}}
        onSelect={none}
        onSeek={none}
        onOpen={none}
        onDelete={none}
        onThumbFailed={none}
      />,
    ),
  );
  return host.querySelector('img')?.getAttribute('src') ?? null;
};

describe('strip cell picture', () => {
  it.each([
    ['a placeholder with a written thumbnail', placeholderEntry(-5, 'a@1.00.png', 'pic', 1, 'thumb'), 'thumb'],
    ['a placeholder without one', placeholderEntry(-5, 'a@1.00.png', 'pic', 1), 'pic'],
    ['a stored shot', { ...placeholderEntry(-5, 'a@1.00.png', 'pic', 1, 'thumb'), id: 5 }, 'thumb'],
  ])('%s', (_what, entry, src) => {
    expect(shown(entry)).toBe(src);
  });
});
