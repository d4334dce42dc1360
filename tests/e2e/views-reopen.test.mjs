// The case that was open when the application ended is open again at the next start. This needs
// a second start of the application, so it has a file of its own: the first start (in `before`)
// passes the first run and creates the case, the second is the start under test.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { invoke, makeSandbox, startApp, waitFor } from './harness.mjs';

describe('views across a restart', () => {
  let app;
  let sandbox;
  let caseDir;

  const shown = (driver, css) => waitFor(async () => (await driver.findElements(By.css(css))).length > 0, css);
  const click = async (driver, css) => {
    await shown(driver, css);
    await waitFor(async () => (await driver.findElement(By.css(css))).isEnabled(), `${css} to be enabled`);
    await (await driver.findElement(By.css(css))).click();
  };

  before(async () => {
    sandbox = makeSandbox();
    caseDir = path.join(sandbox.home, 'Evidence-Library', 'Smith v Jones');
    app = await startApp({ sandbox });
    const { driver } = app;
    await click(driver, '[data-testid=firstrun-agree]');
    await click(driver, '[data-testid=firstrun-start]');
    await click(driver, '[data-testid=setup-start]');
    await click(driver, 'header [data-action=new]');
    await shown(driver, '[data-testid=new-case-name]');
    const name = await driver.findElement(By.css('[data-testid=new-case-name]'));
    await name.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
    await name.sendKeys('Smith v Jones');
    await click(driver, '[data-testid=new-case-confirm]');
    await waitFor(
      async () => (await driver.findElements(By.css(`[data-testid=current-case][data-dir="${caseDir}"]`))).length > 0,
      'the new case as the open case',
    );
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
    await shown(driver, `[data-testid=current-case][data-dir="${caseDir}"]`);
    assert.deepEqual(await invoke(driver, 'case_dir_get'), { ok: true, value: caseDir });
    assert.equal((await driver.findElements(By.css('[data-testid=agreement-gate], [data-testid=setup-dialog]'))).length, 0);
    await click(driver, '[data-page=workspace]');
    await shown(driver, '[data-testid=workspace]');
  });
});
