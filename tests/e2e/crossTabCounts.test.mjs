// A change made in one tab shows in the others without a restart: a batch tagging in the classify
// tab counts in the material tab's category table, and deleting a duplicate picture of an image set
// in the duplicates tab leaves the set with one file and one shot and nothing missing.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { Key } from 'selenium-webdriver';
import { invoke, waitFor, withApp } from './harness.mjs';

describe('changes across the workspace tabs', () => {
  const session = withApp();
  const { $, all, present, text, click, waitShown, waitGone, type, openTab } = session;
  let driver;

  before(async () => {
    ({ driver } = session);
    await driver.manage().window().setRect({ width: 1280, height: 820 });
    await click('[data-testid=firstrun-agree]');
    await click('[data-testid=firstrun-start]');
    await click('[data-testid=setup-start]');
    await click('header [data-action=new]');
    await type('[data-testid=new-case-name]', 'Across tabs');
    await click('[data-testid=new-case-confirm]');
    await waitShown('[data-testid=current-case]');
    await click('[data-page=workspace]');
    await openTab('settings');
    await waitShown('[data-testid=material-view]');
    await (await $('[data-testid=category-new-name]')).sendKeys('Entry', Key.ENTER);
    await waitFor(async () => (await all('[data-testid=category-row]')).length === 1, 'the new category');
    // Two copies of one picture dropped as an image set, as a file manager delivers them.
    const pictures = path.join(session.sandbox.root, 'pictures');
    fs.mkdirSync(pictures);
    for (const n of [10, 2])
      execFileSync('ffmpeg', [
        '-v',
        'error',
        '-f',
        'lavfi',
        '-i',
        'testsrc2=size=320x240',
        '-frames:v',
        '1',
        '-y',
        path.join(pictures, `scene ${n}.png`),
      ]);
    await driver.executeScript(
      (uris) => {
        const data = new DataTransfer();
        data.setData('text/uri-list', uris.join('\r\n'));
        for (const kind of ['dragenter', 'dragover', 'drop'])
          window.dispatchEvent(new DragEvent(kind, { dataTransfer: data, bubbles: true, cancelable: true }));
      },
      ['scene 10.png', 'scene 2.png'].map((n) => `file://${encodeURI(path.join(pictures, n))}`),
    );
    await waitShown('[data-testid=image-set-dialog]');
    await (await $('[data-testid=image-set-dialog] input')).sendKeys('Site photos');
    await click('[data-testid=image-set-confirm]');
    await waitGone('[data-testid=image-set-dialog]');
    await waitFor(
      async () => (await text('[data-testid=video-row][data-name="Site photos"] [data-testid=video-shots]')) === '2',
      'the image set with two shots',
    );
  });

  test('a batch tagging in classify counts in the category table; a deleted duplicate leaves its image set whole', async () => {
    const project = await driver.executeScript(() => JSON.parse(localStorage.getItem('qorvex.current')).projectId);
    const [entry] = (await invoke(driver, 'tag_list')).value;
    const usage = () => text('[data-testid=category-row] [data-testid=category-usage]');
    assert.equal(await usage(), '0');
    const scenes = (await invoke(driver, 'shots_list', { project_id: project })).value;
    assert.equal(scenes.length, 2);
    await openTab('classify');
    for (const s of scenes) await click(`[data-shot-id="${s.id}"] input[type=checkbox]`);
    await waitShown('[data-testid=classify-batch]');
    await click('[data-testid=classify-batch] [data-action=batch-add]');
    await click(`[role=menuitem][data-tag="${entry.id}"]`);
    await waitFor(async () => {
      const links = (await invoke(driver, 'shot_tags_map', { project_ids: [project] })).value.links;
      return links.filter((l) => l.tagIds.includes(entry.id)).length === 2;
    }, 'both shots in the category');
    await openTab('settings');
    await waitFor(async () => (await usage()) === '2', 'the category used twice');

    // One of the pair deleted as a duplicate: the set keeps one file and one shot, none missing.
    await openTab('dedup');
    await click('[data-action=analyze]');
    const [kept, gone] = scenes.map((s) => `.dedup-card[data-name="${path.basename(s.relPath)}"]`);
    await waitShown(gone);
    assert.equal(await present(`[data-testid=dedup-group] ${kept}`), true);
    await click(`${gone} [data-mark=discard]`);
    await click('[data-testid=dedup-group] [data-action=delete-discarded]');
    await waitShown('[role=dialog]');
    assert.match(await text('[role=dialog] p'), /^This picture and its screenshot record /);
    await click('[role=dialog] .dialog-buttons button:last-child');
    await waitFor(async () => (await text('[data-testid=dedup-notice]')) === '1 picture deleted', 'the deletion');
    await openTab('settings');
    const set = '[data-testid=video-row][data-name="Site photos"]';
    await waitFor(
      async () =>
        (await text(`${set} [data-testid=video-files-count]`)) === '1' &&
        (await text(`${set} [data-testid=video-shots]`)) === '1',
      'the image set with one file and one shot',
    );
    assert.equal(await present(`${set} [data-testid=row-missing]`), false);
    await waitFor(async () => (await usage()) === '1', 'the category used once');
  });
});
