// The first-run setup previews the language being chosen: a language whose dictionary is fetched
// on demand shows its texts once the dictionary is there, before the choice is stored.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, expect, it, vi } from 'vitest';
import { currentLanguage, setLanguage } from '../../i18n/translate';
import { setBridge } from '../../platform/bridge';
import { installFakeBridge } from '../../testing/fakeBridge';
import { SetupDialog } from './SetupDialog';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;

afterEach(async () => {
  await act(async () => root?.unmount());
  setBridge(null);
  await setLanguage('en-US');
});

it('shows the chosen language fetched on demand, leaving the current language as it is', async () => {
  installFakeBridge();
  await setLanguage('en-US');
  const host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
  await act(async () => root.render(<SetupDialog onDone={() => {}} />));
  const title = () => document.querySelector('[data-testid=setup-dialog] h2')?.textContent;
  expect(title()).toBe('First-time setup');
  const select = document.querySelector('[data-testid=setup-language]') as HTMLSelectElement;
  await act(async () => {
    select.value = 'de-DE';
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
  await vi.waitFor(() => expect(title()).toBe('Ersteinrichtung'));
  expect(currentLanguage()).toBe('en-US');
});
