// The case of the document output suites: a material of 12 wide shots (1280x720) from two videos,
// six from "Gate camera" tagged "Vehicles" and six from "Lobby camera" tagged "People", the last
// lobby shot's picture and thumbnail deleted from disk. Made through the core's own commands; the
// page opens the case and shows the document output tab in its visual mode.
import fs from 'node:fs';
import path from 'node:path';
import { ok, skipFirstRun } from './harness.mjs';
import { addProject, addShot, addVideo, writeFrames } from './shotFixtures.mjs';

export const GATE = Array.from({ length: 6 }, (_, i) => `gate@${i + 1}.00.png`);
export const LOBBY = Array.from({ length: 6 }, (_, i) => `lobby@${i + 1}.00.png`);
/** The shot whose picture is gone. */
export const MISSING = LOBBY[5];
export const TAGS = [
  { name: 'Vehicles', long: 'Vehicles at the gate', shots: GATE },
  { name: 'People', long: 'People in the lobby', shots: LOBBY },
];

/**
 * Creates the case folder `caseDir` with the material "Doc material" (id "p-doc") and closes it
 * again, so that the page can open it. Answers {caseDir, project, shots (name -> stored shot),
 * tags (name -> id), outDir}. With `emptyOutDir` the material has no output folder (documents go
 * to its work folder).
 */
export async function makeDocCase(driver, caseDir, { emptyOutDir = false } = {}) {
  fs.mkdirSync(caseDir, { recursive: true });
  const snapshot = await ok(driver, 'case_open', { path: caseDir });
  const project = await addProject(driver, caseDir, snapshot.case.id, 'p-doc', 'Doc material');
  if (emptyOutDir) await ok(driver, 'project_patch', { project_id: project.id, patch: { outDir: '' } });
  const outDir = emptyOutDir ? '' : path.join(project.workDir, 'output');
  const gate = await addVideo(driver, project.id, 'v-gate', 'Gate camera', 0);
  const lobby = await addVideo(driver, project.id, 'v-lobby', 'Lobby camera', 1);
  writeFrames(project, [...GATE, ...LOBBY]);
  const shots = {};
  for (const [i, name] of GATE.entries()) shots[name] = await addShot(driver, caseDir, project, gate, name, i + 1);
  for (const [i, name] of LOBBY.entries()) shots[name] = await addShot(driver, caseDir, project, lobby, name, i + 1);
  const tags = {};
  for (const tag of TAGS) {
    const made = await ok(driver, 'tag_create', { name: tag.name, name_long: tag.long });
    tags[tag.name] = made.id;
    await ok(driver, 'shot_tags_apply', {
      shot_ids: tag.shots.map((n) => shots[n].id),
      add_tag_ids: [made.id],
      remove_tag_ids: [],
    });
  }
  fs.rmSync(path.join(project.raw, MISSING));
  fs.rmSync(path.join(project.thumbs, MISSING));
  await ok(driver, 'case_close', {});
  return { caseDir, project, shots, tags, outDir };
}

/**
 * Opens the case in the page (first run skipped) and shows the document output tab once its
 * visual editor has laid out the book. `session` is the suite's withApp session.
 */
export async function openDocTab(session, caseDir) {
  const { driver, click, openTab, waitShown } = session;
  await skipFirstRun(driver);
  await click(`[data-testid=case-card][data-dir="${caseDir}"] [data-action=open]`);
  await openTab('doc');
  await waitShown('[data-testid=doc-editor] [data-testid=doc-pages] .doc-page-slot');
}
