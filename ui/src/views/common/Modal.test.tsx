import { act, useState } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../i18n/translate';
import { ConfirmDialog } from './ConfirmDialog';
import { Modal } from './Modal';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let host: HTMLDivElement;
const $ = (sel: string) => document.querySelector(sel) as HTMLElement | null;

function Opener({ onConfirm }: { onConfirm: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" id="opener" onClick={() => setOpen(true)}>
        open
      </button>
      {open && (
        <ConfirmDialog
          title="Delete it?"
          message="It goes for good."
          onConfirm={onConfirm}
          onCancel={() => setOpen(false)}
        />
      )}
    </>
  );
}

beforeEach(async () => {
  setLanguage('en-US');
  host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
});
afterEach(async () => {
  await act(async () => root.unmount());
  host.remove();
});

describe('the modal, through the confirmation', () => {
  it('takes the focus, closes on Escape and gives the focus back', async () => {
    const onConfirm = vi.fn();
    await act(async () => root.render(<Opener onConfirm={onConfirm} />));
    $('#opener')!.focus();
    await act(async () => $('#opener')!.click());
    const dialog = $('[role=dialog]')!;
    expect(dialog.querySelector('.dialog-title')!.textContent).toBe('Delete it?');
    expect([...dialog.querySelectorAll('.dialog-buttons button')].map((b) => b.textContent)).toEqual([
      'Cancel',
      'Confirm',
    ]);
    expect(document.activeElement?.textContent).toBe('Confirm');
    await act(async () => {
      document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect($('[role=dialog]')).toBeNull();
    // The focus goes back once the dialog has gone (the next task).
    await act(async () => new Promise((done) => setTimeout(done, 0)));
    expect(document.activeElement?.id).toBe('opener');
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it('stays on Escape when it must be answered', async () => {
    await act(async () => root.render(<Modal title="Agree first">terms</Modal>));
    await act(async () => {
      $('[role=dialog]')!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect($('[role=dialog]')?.textContent).toContain('terms');
    expect($('[role=dialog] button')).toBeNull();
  });
});
