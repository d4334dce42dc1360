// The profile form saves an edit when the dashboard is left before its 2 s timer has run, and
// the timer saves an edit while the form stays open.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { setBridge } from '../../../platform/bridge';
import { closeCase, flushWrites, openCase } from '../../../stores/caseStore';
import { snapshot } from '../../../stores/caseRecordFixtures';
import { installFakeBridge, ok, type FakeBridge } from '../../../testing/fakeBridge';
import { AUTOSAVE_MS, useProfileForm, type ProfileFormState } from './useProfileForm';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let fake: FakeBridge;
let root: Root;
let form: ProfileFormState;

function Probe() {
  form = useProfileForm(true);
  return null;
}

const savedNames = () =>
  fake.calls.filter((c) => c.cmd === 'case_save_info').map((c) => (c.args.info as { name: string }).name);

beforeEach(async () => {
  localStorage.clear();
  fake = installFakeBridge();
  fake.commands.case_open = () => ok(snapshot('c1', []));
  await openCase('/cases/A');
  fake.calls.length = 0;
  root = createRoot(document.createElement('div'));
  await act(async () => root.render(<Probe />));
});
afterEach(async () => {
  vi.useRealTimers();
  await closeCase();
  setBridge(null);
});

it('leaving the dashboard within 2 s of an edit saves it', async () => {
  vi.useFakeTimers();
  await act(async () => form.change('name', 'A/B renamed'));
  await act(async () => vi.advanceTimersByTime(AUTOSAVE_MS - 100));
  expect(savedNames()).toEqual([]);
  await act(async () => root.unmount());
  vi.useRealTimers();
  await flushWrites();
  expect(savedNames()).toEqual(['A/B renamed']);
});

it('an edit left open saves itself after 2 s, once', async () => {
  vi.useFakeTimers();
  await act(async () => form.change('name', 'Timed'));
  await act(async () => vi.advanceTimersByTime(AUTOSAVE_MS));
  vi.useRealTimers();
  await act(async () => flushWrites());
  await act(async () => root.unmount());
  await flushWrites();
  expect(savedNames()).toEqual(['Timed']);
});
