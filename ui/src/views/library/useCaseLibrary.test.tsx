import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SETTINGS_KEY } from '../../settings/settings';
import { installFakeBridge, ok, type FakeBridge } from '../../testing/fakeBridge';
import { resetLibraryMemory } from './root';
import { useCaseLibrary } from './useCaseLibrary';

// The library notices a case folder deleted outside the app within three seconds.
const WATCH_MS = 3000;

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let fake: FakeBridge;
let root: Root;
let host: HTMLDivElement;
let present: Set<string>;

function Listed() {
  const { entries } = useCaseLibrary();
  return (
    <ul>
      {entries?.map((e) => (
        <li key={e.dir}>{e.dir}</li>
      ))}
    </ul>
  );
}
const listed = () => [...host.querySelectorAll('li')].map((li) => li.textContent);
const advance = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));

beforeEach(async () => {
  vi.useFakeTimers();
  resetLibraryMemory();
  localStorage.setItem(SETTINGS_KEY, JSON.stringify({ caseRoot: '/lib' }));
  present = new Set(['/lib/A', '/lib/B']);
  fake = installFakeBridge();
  fake.commands.case_scan = () =>
    ok([...present].map((dir, i) => ({ dir, name: dir.slice(5), createdMs: i, updatedMs: i })));
  fake.commands.file_exists = (args) => ok(present.has(String(args.path)));
  fake.commands.case_stats = () => ok({ videos: 0, shots: 0, tags: 0, exports: 0 });
  host = document.createElement('div');
  document.body.append(host);
  root = createRoot(host);
  await act(async () => root.render(<Listed />));
  await advance(0);
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
  localStorage.clear();
  vi.useRealTimers();
});

describe('the library watch', () => {
  it('looks for deleted case folders every three seconds and drops them from the list', async () => {
    expect(listed()).toEqual(['/lib/B', '/lib/A']);
    present.delete('/lib/A');
    await advance(WATCH_MS - 1);
    expect(fake.namesCalled()).not.toContain('file_exists');
    expect(listed()).toEqual(['/lib/B', '/lib/A']);
    await advance(1);
    expect(fake.calls.filter((c) => c.cmd === 'file_exists').map((c) => c.args.path)).toEqual(['/lib/B', '/lib/A']);
    expect(listed()).toEqual(['/lib/B']);
  });

  it('leaves the list alone while every folder is there', async () => {
    await advance(3 * WATCH_MS);
    expect(fake.namesCalled().filter((n) => n === 'file_exists')).toHaveLength(6);
    expect(fake.namesCalled().filter((n) => n === 'case_scan')).toHaveLength(1);
    expect(listed()).toEqual(['/lib/B', '/lib/A']);
  });
});
