// Case, project, video, watermark and tag records exchanged with the core (camelCase fields).
// Only the fields the page relies on are named; records keep any further fields the core sends.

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
  lawyer?: string;
  copyVideosToCase: boolean;
  updatedMs: number;
  [field: string]: unknown;
}

export interface CaseNote {
  id: number;
  caseId: string;
  /** YYYY-MM-DD. */
  noteDate: string;
  author: string;
  content: string;
  createdMs: number;
  updatedMs: number;
  [field: string]: unknown;
}

export interface Watermark {
  id: number;
  caseId: string;
  label: string;
  template: string;
  enabled: boolean;
  sortSeq: number;
  [field: string]: unknown;
}

/** A project's override of one case watermark; a field left null inherits the case's. */
export interface ProjectWatermark {
  projectId: string;
  watermarkId: number;
  visible: boolean | null;
  [field: string]: unknown;
}

export interface WatermarkTemplate {
  id: number;
  projectId: string;
  label: string;
  text: string;
  sortSeq: number;
  [field: string]: unknown;
}

export interface CaseSnapshot {
  case: CaseInfo;
  projects: Project[];
  watermarks: Watermark[];
  projectWatermarks: ProjectWatermark[];
  watermarkTemplates: WatermarkTemplate[];
  notes?: CaseNote[];
}

/** A case folder found by `case_scan`. */
export interface ScannedCase {
  dir: string;
  name: string;
  createdMs: number;
}

export interface CaseStats {
  videos: number;
  shots: number;
  tags: number;
  exports: number;
}

export interface ArchiveResult {
  videoCount: number;
  videoBytes: number;
  removedSource: boolean;
}

export interface TreeCopyResult {
  files: number;
  bytes: number;
}

export interface Tag {
  id: number;
  name: string;
  nameLong: string;
  color: string;
  shortcut: number | null;
  sortOrder: number;
  /** The number of shots carrying the tag (`tag_list`, `tag_reorder`). */
  shotCount?: number;
  [field: string]: unknown;
}

export interface TagDeleteResult {
  unlinked: number;
  repinned: number;
}

export interface TagClearResult {
  cleared: number;
  repinned: number;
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
