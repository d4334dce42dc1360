// The window stays responsive while a command is slow: commands run off the
// GTK main thread, so a call that waits on the disk holds neither the window
// nor other calls. The slow call here is docx_append into a fifo planted
// at a streamed document's temporary path, whose open waits until the test
// opens the other end.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { invoke, shell, STATE_WAIT_MS, waitFor, waitForPage, withApp } from './harness.mjs';

// The answer of a call, or a failure naming it when STATE_WAIT_MS passes first
// (a window held by the slow call would never answer).
function within(call, what) {
  let timer;
  const deadline = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no answer to ${what} while the slow call waits`)), STATE_WAIT_MS);
  });
  return Promise.race([call, deadline]).finally(() => clearTimeout(timer));
}

describe('a slow command', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let spareEnd;

  before(async () => {
    ({ sandbox, driver } = session);
    await waitForPage(driver);
  });

  after(() => {
    if (spareEnd !== undefined) fs.closeSync(spareEnd);
  });

  test('holds neither the window nor the other calls, and answers once it can go on', async () => {
    const temp = await within(invoke(driver, 'docx_temp_path', {}), 'docx_temp_path');
    assert.equal(temp.ok, true);
    const fifo = temp.value;
    fs.mkdirSync(path.dirname(fifo), { recursive: true });
    execFileSync('mkfifo', [fifo]);
    // When the test fails before reading, a reader-and-writer end (which
    // never waits) lets a waiting writer go on, and stays open until the
    // application has stopped, so no write meets a closed pipe.
    let released = false;
    const release = () => {
      if (released) return;
      released = true;
      spareEnd = fs.openSync(fifo, fs.constants.O_RDWR);
    };
    try {
      // The page starts the slow call and keeps its answer; the script returns at once.
      await within(
        driver.executeScript((pipe) => {
          window.__slowReply = null;
          fetch('/__bridge/invoke', {
            method: 'POST',
            body: JSON.stringify({ cmd: 'docx_append', args: { docx_path: pipe, data_b64: 'eA==' } }),
          })
            .then((response) => response.json())
            .then((reply) => {
              window.__slowReply = reply;
            });
        }, fifo),
        'the script that starts the slow call',
      );

      // Meanwhile a cheap command and a shell operation (answered on the main
      // thread itself) come back, while the slow call is still waiting.
      assert.deepEqual(await within(invoke(driver, 'file_exists', { path: sandbox.root }), 'file_exists'), {
        ok: true,
        value: true,
      });
      assert.deepEqual(await within(shell(driver, 'window.label'), 'window.label'), { ok: true, value: 'main' });
      assert.equal(
        await within(
          driver.executeScript(() => window.__slowReply),
          'a script',
        ),
        null,
      );

      const reading = fs.promises.readFile(fifo);
      released = true;
      assert.equal((await reading).toString(), 'x');
      const reply = await waitFor(() => driver.executeScript(() => window.__slowReply), 'the slow reply');
      assert.deepEqual(reply, { ok: true, value: null });
    } finally {
      release();
    }
  });
});
