// Start on the agreement gate sends the diagnostics consent without waiting for it; closing the
// window waits for every tracked write, so the consent is tracked until the core has it.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, expect, it } from 'vitest';
import { setBridge } from '../../platform/bridge';
import { settleTrackedWrites } from '../../stores/pendingWrites';
import { installFakeBridge, ok } from '../../testing/fakeBridge';
import { AgreementGate } from './AgreementGate';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
afterEach(async () => {
  await act(async () => root?.unmount());
  setBridge(null);
  localStorage.clear();
});

it('the consent written on Start is a tracked write: a close right after Start waits for it', async () => {
  const fake = installFakeBridge();
  fake.commands.diag_consent_get = () => ok(null);
  let store = (): void => undefined;
  fake.commands.diag_consent_set = () =>
    new Promise((resolve) => {
      store = () => resolve(ok(null));
    });
  const host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
  let accepted = false;
  await act(async () => root.render(<AgreementGate onAccepted={() => (accepted = true)} />));
  const click = (id: string) => act(async () => (document.querySelector(`[data-testid=${id}]`) as HTMLElement).click());
  await click('firstrun-diag');
  await click('firstrun-agree');
  await click('firstrun-start');
  expect(accepted).toBe(true);
  let settled = false;
  const closing = settleTrackedWrites().then(() => (settled = true));
  await new Promise((r) => setTimeout(r, 20));
  expect(settled).toBe(false);
  expect(fake.calls.find((c) => c.cmd === 'diag_consent_set')?.args).toEqual({ consented: true });
  store();
  await closing;
  expect(settled).toBe(true);
});
