// The window stays responsive while a command is slow: commands run off the
// GTK main thread, so a call that waits on an outside program holds neither
// the window nor other calls. The slow call here is video_meta with the
// program override naming a script of the test, which waits on a fifo until
// the test writes a line into it and then runs the real ffmpeg.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { invoke, ok, shell, STATE_WAIT_MS, waitFor, waitForPage, withApp } from './harness.mjs';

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
  let gateEnd;

  before(async () => {
    ({ sandbox, driver } = session);
    await waitForPage(driver);
  });

  after(() => {
    if (gateEnd !== undefined) fs.closeSync(gateEnd);
  });

  test('holds neither the window nor the other calls, and answers once it can go on', async () => {
    const video = path.join(sandbox.root, 'clip.mkv');
    execFileSync('ffmpeg', [
      '-v',
      'error',
      '-y',
      '-f',
      'lavfi',
      '-i',
      'testsrc2=size=320x240:rate=5',
      '-t',
      '1',
      video,
    ]);
    const ffmpeg = await ok(driver, 'probe_ffmpeg', {});
    assert.ok(ffmpeg, 'the application finds its ffmpeg');
    const expected = await invoke(driver, 'video_meta', { path: video });
    assert.equal(expected.ok, true, JSON.stringify(expected));

    const gate = path.join(sandbox.root, 'gate.pipe');
    const started = path.join(sandbox.root, 'started');
    const slowProgram = path.join(sandbox.root, 'slow-ffmpeg');
    execFileSync('mkfifo', [gate]);
    fs.writeFileSync(slowProgram, `#!/bin/sh\n: > '${started}'\nread -r _ < '${gate}'\nexec '${ffmpeg}' "$@"\n`, {
      mode: 0o755,
    });
    // The line that lets the script go on. The test keeps a reader-and-writer
    // end (whose open never waits) until the application has stopped, so the
    // line waits in the pipe for a script that has not opened it yet, also
    // when the test fails before its own release.
    const release = () => {
      if (gateEnd !== undefined) return;
      gateEnd = fs.openSync(gate, fs.constants.O_RDWR);
      fs.writeSync(gateEnd, 'go\n');
    };
    try {
      // The page starts the slow call and keeps its answer; the script returns at once.
      await within(
        driver.executeScript(
          (file, program) => {
            window.__slowReply = null;
            fetch('/__bridge/invoke', {
              method: 'POST',
              body: JSON.stringify({ cmd: 'video_meta', args: { path: file, ffmpeg_path: program } }),
            })
              .then((response) => response.json())
              .then((reply) => {
                window.__slowReply = reply;
              });
          },
          video,
          slowProgram,
        ),
        'the script that starts the slow call',
      );
      await waitFor(() => fs.existsSync(started), 'the slow call to wait on the test');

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

      release();
      const reply = await waitFor(() => driver.executeScript(() => window.__slowReply), 'the slow reply');
      assert.deepEqual(reply, expected);
    } finally {
      release();
    }
  });
});
