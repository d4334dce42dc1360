// Image, document, file, video-metadata and duplicate-analysis records exchanged with the core.
// Only the fields the page relies on are named; records keep any further fields the core sends.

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
  /** The base rate (r_frame_rate), for streams without an average rate. */
  baseFps: number | null;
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
