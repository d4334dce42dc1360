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

export interface Shot {
  id: number;
  fileId: number;
  relPath: string;
  thumbRelPath: string | null;
  name: string;
  timeSecs: number | null;
  createdMs: number;
  updatedMs: number;
  featured: number;
  focusPurpose: string;
  focusNote: string;
  videoName: string;
  videoId: string;
  logicalTime: number;
  [field: string]: unknown;
}

export interface ShotNote {
  id: number;
  shotId: number;
  kind: string;
  purpose: string;
  body: string;
  createdMs: number;
  updatedMs: number;
  [field: string]: unknown;
}

/** A note or caption of `shot_notes_all`. */
export interface NoteText {
  shotId: number;
  kind: string;
  purpose: string;
  body: string;
}

export interface ShotAnnotationRecord {
  shotId: number;
  v: number;
  items: unknown;
  updatedMs: number;
}

export interface ShotSourceInfo {
  shotId: number;
  videoName: string | null;
  fileName: string | null;
  timeSecs: number | null;
  hash: string | null;
  duration: number | null;
  width: number | null;
  height: number | null;
}

/** One analysed image of `analyze_dir`. */
export interface ImageSignature {
  name: string;
  path: string;
  size: number;
  modifiedMs: number;
  width: number;
  height: number;
  dhashHex: string;
}

export interface DedupProgress {
  done: number;
  total: number;
  current: string;
}
