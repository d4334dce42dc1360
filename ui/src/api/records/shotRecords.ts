// Shot, note, annotation and image-analysis records exchanged with the core (camelCase fields).
// Only the fields the page relies on are named; records keep any further fields the core sends.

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
