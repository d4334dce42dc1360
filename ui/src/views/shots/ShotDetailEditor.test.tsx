import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setBridge } from '../../platform/bridge';
import { setPresenting } from '../../shell/presentation';
import { loadTagLinks, loadTags, resetTagStore } from '../../stores/tagStore';
import { installFakeBridge, ok, type FakeBridge } from '../../testing/fakeBridge';
import { ShotDetailEditor } from './ShotDetailEditor';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let fake: FakeBridge;
let root: Root;
let host: HTMLDivElement;

const note = (id: number, purpose: string, body: string) => ({
  id,
  shotId: 9,
  kind: 'note',
  purpose,
  body,
  createdMs: 0,
  updatedMs: 0,
});
const $ = (sel: string) => host.querySelector(sel) as HTMLElement | null;
const text = (sel: string) => $(sel)?.textContent ?? '';
const buttons = (sel: string) => [...host.querySelectorAll(`${sel} button`)].map((b) => b.textContent);
const settle = () => act(async () => new Promise((r) => setTimeout(r, 0)));

async function type(sel: string, value: string) {
  const area = $(sel) as HTMLTextAreaElement;
  const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')!.set!;
  await act(async () => {
    setter.call(area, value);
    area.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
const clickButton = async (sel: string, label: string) =>
  act(async () =>
    ([...host.querySelectorAll(`${sel} button`)].find((b) => b.textContent === label) as HTMLElement).click(),
  );

async function mount(locked: number[] = []) {
  host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
  await act(async () => root.render(<ShotDetailEditor shotId={9} lockedTagIds={locked} />));
  await settle();
}

beforeEach(async () => {
  localStorage.clear();
  resetTagStore();
  fake = installFakeBridge();
  fake.commands.shot_notes_list = () =>
    ok([note(1, 'evidence', 'seen at the gate'), note(2, 'internal', 'ask the client')]);
  fake.commands.shot_caption_get = () => ok(null);
  fake.commands.tag_list = () => ok([{ id: 3, name: 'Gate', nameLong: '', color: '', shortcut: null }]);
  fake.commands.shot_tags_map = () => ok({ links: [] });
  await loadTags('case', true);
  await loadTagLinks(['p1'], true);
});
afterEach(async () => {
  await act(async () => root.unmount());
  host.remove();
  setBridge(null);
  setPresenting(false);
});

describe('shot detail editor', () => {
  it('in presentation mode hides private notes from the list and the count and offers no changes', async () => {
    setPresenting(true);
    await mount();
    expect(text('[data-testid=detail-notes]')).toContain('1 note');
    expect(text('[data-testid=detail-notes]')).not.toContain('ask the client');
    expect(buttons('[data-testid=detail-notes]')).toEqual([]);
    expect(buttons('[data-testid=detail-caption]')).toEqual([]);
  });

  it('shows every note otherwise; saving an emptied note removes it', async () => {
    await mount();
    expect(text('[data-testid=detail-notes]')).toContain('2 notes');
    await clickButton('[data-purpose=evidence]', 'Edit');
    await type('[data-purpose=evidence] textarea', '   ');
    await clickButton('[data-purpose=evidence]', 'Save');
    await settle();
    expect(fake.calls.filter((c) => c.cmd === 'shot_note_delete').map((c) => c.args)).toEqual([{ note_id: 1 }]);
    expect($('[data-purpose=evidence]')).toBeNull();
    expect(text('[data-testid=detail-notes]')).toContain('1 note');
  });

  it('writes a changed note for its purpose and reads the list again; an unchanged one is not sent', async () => {
    await mount();
    await clickButton('[data-purpose=evidence]', 'Edit');
    await clickButton('[data-purpose=evidence]', 'Save');
    await settle();
    expect(fake.namesCalled()).not.toContain('shot_note_upsert');
    await clickButton('[data-purpose=evidence]', 'Edit');
    await type('[data-purpose=evidence] textarea', ' seen at the door ');
    await clickButton('[data-purpose=evidence]', 'Save');
    await settle();
    expect(fake.calls.filter((c) => c.cmd === 'shot_note_upsert').map((c) => c.args)).toEqual([
      { note: { id: 1, shotId: 9, body: 'seen at the door', purpose: 'evidence' } },
    ]);
    expect(fake.namesCalled().filter((n) => n === 'shot_notes_list')).toHaveLength(2);
  });

  it('a locked category shows the preset message and is not changed', async () => {
    await mount([3]);
    await act(async () => ($('[data-tag-id="3"]') as HTMLElement).click());
    expect(text('[data-testid=detail-tags]')).toContain('Preset of this video');
    expect(fake.namesCalled()).not.toContain('shot_tags_apply');
  });

  it('saves a caption through the core and shows that it was saved', async () => {
    await mount();
    await clickButton('[data-testid=detail-caption]', 'Add caption');
    await type('[data-testid=detail-caption] textarea', ' Front gate ');
    await clickButton('[data-testid=detail-caption]', 'Save');
    await settle();
    expect(fake.calls.filter((c) => c.cmd === 'shot_caption_set').map((c) => c.args)).toEqual([
      { shot_id: 9, body: ' Front gate ' },
    ]);
    expect(text('[data-testid=detail-caption]')).toContain('Front gate');
    expect(text('[data-testid=detail-caption]')).toContain('Saved');
  });
});
