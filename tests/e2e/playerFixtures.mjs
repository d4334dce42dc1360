// A case for the player suites and benchmarks, made through the core's own commands: one material
// with the given videos (each a list of real files), opened in the player tab of the workspace.
import { By } from 'selenium-webdriver';

export { Key } from 'selenium-webdriver';
import { invoke, skipFirstRun, waitFor } from './harness.mjs';

async function ok(driver, cmd, args) {
  const reply = await invoke(driver, cmd, args);
  if (!reply.ok) throw new Error(`${cmd} failed: ${JSON.stringify(reply)}`);
  return reply.value;
}

const fileRecord = (p, i) => ({
  id: 0, videoId: '', seqIndex: i, fileName: p.split('/').pop(), originFilepath: p, inCaseFileName: '', hash: '', creationTime: '',
  location: '', embeddedLocation: '', codec: '', container: '', suggestedProcessing: '', actualProcessing: '', transcodedPath: '', createdMs: 0,
});

/**
 * Creates the case folder `caseDir` (inside the library folder) with the material "Material 1"
 * (id "p1") holding `videos` ([{id, name, files}]), then opens it in the page and shows the
 * player tab. Answers {id, workDir}.
 */
export async function openPlayerCase(driver, caseDir, videos) {
  await skipFirstRun(driver);
  const snapshot = await ok(driver, 'case_open', { path: caseDir });
  const workDir = `${caseDir}/Material 1`;
  await ok(driver, 'case_save_project', {
    project: {
      id: 'p1', caseId: snapshot.case.id, name: 'Material 1', currentVideoId: '', workDir, screenshotDir: `${workDir}/shots`,
      outDir: `${workDir}/output`, scaleCounter: 1, videoSort: { by: 'manual', dir: 1 }, setting: null, annotate: {},
      dedup: { precision: 92 }, remark: '', createdMs: 0, updatedMs: 0, videos: [],
    },
  });
  for (const [sortSeq, v] of videos.entries()) {
    await ok(driver, 'video_add', {
      project_id: 'p1',
      video: {
        id: v.id, projectId: 'p1', kind: 'video', sortSeq, name: v.name, meaning: '', aspectRatio: '', resolution: '', position: 0,
        done: false, addedMs: 0, files: v.files.map(fileRecord),
      },
    });
  }
  await ok(driver, 'case_close', {});
  await driver.navigate().refresh();
  const open = `[data-testid=case-card][data-dir="${caseDir}"] [data-action=open]`;
  await waitFor(async () => (await driver.findElements(By.css(open))).length > 0, 'the case in the library');
  await driver.findElement(By.css(open)).click();
  await waitFor(async () => (await driver.findElements(By.css('[data-ws-tab=player]'))).length > 0, 'the workspace');
  await driver.findElement(By.css('[data-ws-tab=player]')).click();
  await waitFor(async () => (await driver.findElements(By.css('[data-testid=player-view]'))).length > 0, 'the player');
  return { id: 'p1', workDir };
}
