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

/** A shot's annotation items of `shot_annotations_all`. */
export interface ShotAnnotationItems {
  shotId: number;
  items: unknown;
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

/** The facts of a shot's image file (`shots_meta`). */
export interface ShotMetaRow {
  id: number;
  fileId: number;
  name: string;
  timeSecs: number | null;
  createdMs: number;
  fileExists: boolean;
  width: number | null;
  height: number | null;
  size: number | null;
}

/** The pixel size of a shot's preview (`shots_preview_dims`). */
export interface PreviewSize {
  shotId: number;
  w: number;
  h: number;
}

export interface ImageComparison {
  similarity: number;
  sizeRatio: number;
  aSize: number;
  bSize: number;
}

export interface NewImageCheck {
  prevName: string;
  prevPath: string;
  similarity: number;
  sizeRatio: number;
  timeSame: boolean;
}

export interface ImageCompressResult {
  name: string;
  out_path: string;
  original_bytes: number;
  compressed_bytes: number;
  saved_percent: number;
}

/** An image read whole (`read_image`). */
export interface ImageData {
  name: string;
  data_base64: string;
  width: number;
  height: number;
}

export interface ScreenCapture {
  data_base64: string;
  width: number;
  height: number;
}

export interface DocxCompressResult {
  out_path: string;
  original_bytes: number;
  compressed_bytes: number;
  image_count: number;
  saved_percent: number;
}

export interface DocxMergeResult {
  out_path: string;
  files: number;
  images: number;
}

export interface DocxRebuildResult {
  out_path: string;
  kept_cells: number;
  dropped_cells: number;
  tables: number;
  last_table_cells: number;
}

export interface DocxInspection {
  image_count: number;
  max_longest_edge: number;
  estimated_quality: number | null;
}

/** A picture stored in a document (`extract_docx_images`). */
export interface DocxImage {
  name: string;
  data_base64: string;
  width: number;
  height: number;
}

/** A table picture with its cell's caption (`extract_docx_images_named`). */
export interface DocxNamedImage {
  caption: string;
  media: string;
  data_base64: string;
  width: number;
  height: number;
}

/** A picture written into a folder (`extract_docx_images_to`). */
export interface DocxWrittenImage {
  name: string;
  width: number;
  height: number;
  size: number;
}

export interface FileTimes {
  createdMs: number | null;
  modifiedMs: number;
}

export interface SavedBytes {
  ok: true;
  path: string;
  bytes: number;
}

export interface ListedImage {
  name: string;
  path: string;
  createdMs: number | null;
  modifiedMs: number;
}

export interface ScreenshotDir {
  name: string;
  path: string;
  imageCount: number;
}

/** A DOCX or PDF document of a folder (`list_generated_files`). */
export interface GeneratedFile {
  name: string;
  path: string;
  kind: 'docx' | 'pdf';
  size: number;
  modifiedMs: number;
  pageCount: number;
  imageCount: number;
}

/** A video file of a case folder (`list_case_videos`). */
export interface CaseVideoSource {
  srcPath: string;
  name: string;
}

/** The whole-file hash of `hash_video`. */
export interface FileDigest {
  hash: string;
  sizeBytes: number;
  ms: number;
}

/** A source video's metadata (`video_meta`); null where unknown. */
export interface VideoMeta {
  creationTime: string | null;
  modifiedMs: number | null;
  embeddedLocation: string | null;
  width: number | null;
  height: number | null;
  duration: number | null;
  bitrate: number | null;
  codec: string;
  fps: number | null;
  sizeBytes: number | null;
  audioCodec: string | null;
  audioChannels: number | null;
}

/** How a source video plays (`probe_playback`). */
export interface PlaybackPlan {
  kind: string;
}

export interface FrameWritten {
  ok: true;
  out_path: string;
}

export interface DedupProgress {
  done: number;
  total: number;
  current: string;
}
