// End-to-end checks of the page in the real window: it boots, announces itself, switches pages
// and language, and the viewer window runs the viewer application.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { before, describe, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { BOOT_WAIT_MS, skipFirstRun, waitFor, withApp } from './harness.mjs';

describe('page', () => {
  let launched;
  const session = withApp({ prepare: () => (launched = Date.now()) });
  let sandbox;
  let driver;
  const { text, goPage, waitShown } = session;

  before(async () => {
    ({ sandbox, driver } = session);
    await waitShown('.frame');
    await skipFirstRun(driver);
  });

  test('the frame shows the cases page and switches pages', async () => {
    assert.equal(await text('.tb-title'), await text('[data-page=cases]'));
    await goPage('toolbox');
    await goPage('settings');
  });

  test('the language follows the stored setting when the settings change', async () => {
    for (const [locale, label, lang] of [
      ['zh-CN', '工具箱', 'zh-CN'],
      ['en-US', 'Toolbox', 'en-US'],
    ]) {
      await driver.executeScript((l) => {
        localStorage.setItem('qorvex.settings', JSON.stringify({ locale: l }));
        window.dispatchEvent(new Event('qorvex:settings'));
      }, locale);
      await waitFor(async () => (await text('[data-page=toolbox]')) === label, `the ${locale} texts`);
      assert.equal(await driver.executeScript(() => document.documentElement.lang), lang);
    }
  });

  test('the page announced itself in time', async () => {
    // What is tested is that nothing is written once the watchdog's time has passed.
    await new Promise((r) => setTimeout(r, Math.max(0, launched + BOOT_WAIT_MS + 1000 - Date.now())));
    assert.equal(fs.existsSync(`${sandbox.appData}/diagnostics.log`), false);
  });

  test('the viewer window runs the viewer application', async () => {
    const main = await driver.getWindowHandle();
    await driver.switchTo().newWindow('window');
    await waitFor(async () => (await driver.findElements(By.css('[data-testid=viewer-app]'))).length > 0, 'the viewer');
    assert.equal((await driver.findElements(By.css('.frame'))).length, 0);
    // Closed through the driver: no script call is left waiting in the page that goes away.
    await driver.close();
    await waitFor(async () => (await driver.getAllWindowHandles()).length === 1, 'the viewer to close');
    await driver.switchTo().window(main);
  });
});
