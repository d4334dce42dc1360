// JSON records exchanged with the core (camelCase fields). Only the fields the page relies on are
// named; records keep any further fields the core sends.

export interface VideoFile {
  id: number;
  videoId: string;
  seqIndex: number;
  fileName: string;
  originFilepath: string;
  inCaseFileName: string;
  [field: string]: unknown;
}

export interface Video {
  id: string;
  projectId: string;
  kind: 'video' | 'images';
  sortSeq: number;
  name: string;
  position: number;
  done: boolean;
  addedMs: number | null;
  files: VideoFile[];
  [field: string]: unknown;
}

export interface Project {
  id: string;
  caseId: string;
  name: string;
  currentVideoId: string;
  workDir: string;
  screenshotDir: string;
  outDir: string;
  videos: Video[];
  [field: string]: unknown;
}

export interface CaseInfo {
  id: string;
  name: string;
  copyVideosToCase: boolean;
  updatedMs: number;
  [field: string]: unknown;
}

export interface CaseNote {
  id: number;
  caseId: string;
  createdMs: number;
  updatedMs: number;
  [field: string]: unknown;
}

export interface CaseSnapshot {
  case: CaseInfo;
  projects: Project[];
  watermarks: unknown[];
  projectWatermarks: unknown[];
  watermarkTemplates: unknown[];
  notes?: CaseNote[];
}

export interface Tag {
  id: number;
  name: string;
  nameLong: string;
  color: string;
  shortcut: number | null;
  sortOrder: number;
  [field: string]: unknown;
}

export interface ShotTagSet {
  shotId: number;
  tagIds: number[];
  primaryTagId: number | null;
}

export interface TagApplyResult {
  added: number;
  removed: number;
  skipped: number;
  repinned: number;
}

export interface MachineDescription {
  os: string | null;
  arch: string | null;
  deviceModel: string | null;
  cpu: string | null;
  memoryMb: number | null;
}
