// The case that was open when the application ended is open again at the next start. This needs
// a second start of the application, so it has a file of its own: the first start (in `before`)
// passes the first run and creates the case, the second is the start under test.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { invoke, makeSandbox, pageQueries, startApp, waitFor } from './harness.mjs';

describe('views across a restart', () => {
  let app;
  let sandbox;
  let caseDir;

  // The page actions on the running application's driver.
  const { click, type, present, waitShown: shown } = pageQueries(() => app.driver);

  before(async () => {
    sandbox = makeSandbox();
    caseDir = path.join(sandbox.home, 'Evidence-Library', 'Smith v Jones');
    app = await startApp({ sandbox });
    const { driver } = app;
    await click('[data-testid=firstrun-agree]');
    await click('[data-testid=firstrun-start]');
    await click('[data-testid=setup-start]');
    await click('header [data-action=new]');
    await type('[data-testid=new-case-name]', 'Smith v Jones');
    await click('[data-testid=new-case-confirm]');
    await shown(`[data-testid=current-case][data-dir="${caseDir}"]`);
    assert.equal(await driver.executeScript(() => JSON.parse(localStorage.getItem('qorvex.current')).caseDir), caseDir);
    await app.stop();
    app = null;
  });

  after(async () => {
    await app?.stop();
    fs.rmSync(sandbox.root, { recursive: true, force: true });
  });

  test('the last case reopens at the next start', async () => {
    app = await startApp({ sandbox });
    const { driver } = app;
    await shown(`[data-testid=current-case][data-dir="${caseDir}"]`);
    assert.deepEqual(await invoke(driver, 'case_dir_get'), { ok: true, value: caseDir });
    assert.equal(await present('[data-testid=agreement-gate], [data-testid=setup-dialog]'), false);
    await click('[data-page=workspace]');
    await shown('[data-testid=workspace]');
  });
});
