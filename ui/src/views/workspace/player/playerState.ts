// The player's state as one immutable snapshot: the value of the player's store, read by the view
// with `useStore`.
import type { ProjectView, VideoView } from '../../../stores/caseStore';
import type { FileRate } from './frameRate';
import { DEFAULT_FPS, type StepUnit } from './stepping';

export type CaptureMode = 'single' | 'continuous';

export interface Progress {
  kind: string;
  percent: number;
  remainingSecs: number;
}

export type PlayerDialog =
  | { kind: 'confirm'; path: string }
  | { kind: 'decode'; path: string }
  | { kind: 'blackfix' }
  | { kind: 'ended'; name: string; last: boolean }
  | { kind: 'missing'; path: string };

export interface PlayerSnapshot {
  project: ProjectView;
  video: VideoView | null;
  /** The file of the current video being shown (a source file, not a playable copy). */
  currentPath: string;
  /** The URL in the video element ('' for none). */
  src: string;
  imageSet: boolean;
  playing: boolean;
  time: number;
  duration: number;
  ended: boolean;
  busy: boolean;
  /** The file whose playable copy is being prepared. */
  busyPath: string;
  /** The processing being prepared ("remux" or "transcode"). */
  busyProcessing: string;
  progress: Progress | null;
  slice: { done: number; total: number } | null;
  /** undefined until probed, then a path or null. */
  ffmpeg: string | null | undefined;
  preset: string;
  /** The core's default transcode load. */
  defaultPreset: string;
  measured: ReadonlyMap<string, number>;
  missing: ReadonlySet<string>;
  /** The rate in use for the current file: its own when known, else the estimate. */
  fps: number;
  /** Whether `fps` is the current file's own rate (from the probe). */
  rateKnown: boolean;
  /** Whether the current file has a variable rate. */
  variable: boolean;
  /** The rates of the files probed so far. */
  rates: ReadonlyMap<string, FileRate>;
  stepCount: number;
  stepUnit: StepUnit;
  rate: number;
  zoom: number;
  captureMode: CaptureMode;
  dialog: PlayerDialog | null;
  hint: boolean;
  fullscreen: boolean;
  immersive: boolean;
  floating: boolean;
  flash: boolean;
}

export function initialSnapshot(project: ProjectView, captureMode: CaptureMode): PlayerSnapshot {
  return {
    project,
    video: null,
    currentPath: '',
    src: '',
    imageSet: false,
    playing: false,
    time: 0,
    duration: 0,
    ended: false,
    busy: false,
    busyPath: '',
    busyProcessing: '',
    progress: null,
    slice: null,
    ffmpeg: undefined,
    preset: 'medium',
    defaultPreset: 'medium',
    measured: new Map(),
    missing: new Set(),
    fps: DEFAULT_FPS,
    rateKnown: false,
    variable: false,
    rates: new Map(),
    stepCount: 1,
    stepUnit: 'seconds',
    rate: 1,
    zoom: 1,
    captureMode,
    dialog: null,
    hint: true,
    fullscreen: false,
    immersive: false,
    floating: false,
    flash: false,
  };
}
