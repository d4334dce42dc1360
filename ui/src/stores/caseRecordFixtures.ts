// Case, project, video and file records shared by the case store tests.
import type { CaseSnapshot, Project, Video } from '../api/records';

export const file = (id: number, seqIndex: number, origin: string, inCase = '') => ({
  id,
  videoId: 'v1',
  seqIndex,
  fileName: origin.split('/').pop()!,
  originFilepath: origin,
  inCaseFileName: inCase,
  hash: 'h' + id,
});
export const video = (id: string, sortSeq: number, files: ReturnType<typeof file>[]): Video => ({
  id,
  projectId: 'p1',
  kind: 'video',
  sortSeq,
  name: id,
  position: 3,
  done: false,
  addedMs: 10,
  files,
});
export const project = (id: string, videos: Video[] = []): Project => ({
  id,
  caseId: 'c1',
  name: id,
  currentVideoId: videos[0]?.id ?? '',
  workDir: '/cases/A/' + id,
  screenshotDir: '/cases/A/' + id + '/shots',
  outDir: '',
  videos,
});
export const snapshot = (caseId: string, projects: Project[], copy = false): CaseSnapshot => ({
  case: { id: caseId, name: 'Case A', copyVideosToCase: copy, updatedMs: 1 },
  projects,
  watermarks: [],
  projectWatermarks: [],
  watermarkTemplates: [],
});
