// The case store: the one open case in memory, its current project and its notes. Views read a
// `ProjectView` of the current project (in React through the hooks of caseHooks), change it through
// the operations here, and every change of case, project, profile or notes announces
// `qorvex:project`. The store is split by job: the pure model (caseModel, notesModel), the store
// and its reads (caseState), opening and closing (caseSession), project and video changes
// (projectOps, videoOps) and the profile and notes (caseNotes).
export type { FileMeta, ProjectView, VideoView } from './projectView';
export { readCurrent } from './currentCase';
export {
  absoluteCasePath,
  caseNotes,
  caseRelativePath,
  caseStore,
  currentCaseInfo,
  currentProject,
  displayPath,
  flushWrites,
  newId,
  openCaseDir,
  projectDirsFor,
  projectsSummary,
  rawDir,
  thumbsDir,
  transcodeCacheDir,
  videoFileRef,
} from './caseState';
export { closeCase, installUnloadClose, openCase, openNewCase, unloadCase } from './caseSession';
export {
  createProject,
  ensureProject,
  patchProject,
  patchProjectLocal,
  reorderVideos,
  setCurrentVideo,
} from './projectOps';
export {
  addVideo,
  copyVideosIntoCase,
  forgetRemovedFile,
  relocateVideoFile,
  removeVideo,
  renameVideo,
  setVideoDone,
  setVideoPosition,
  updateFileMeta,
  updateFilesMeta,
} from './videoOps';
export { deleteCaseNote, patchCaseInfo, saveCaseNote } from './caseNotes';
