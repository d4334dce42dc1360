// The command API: one wrapper per command of the core, named after the command in camel case
// unless the routing table names it otherwise. The routing table is the one source of a command:
// the generated module (generated/commands.gen.ts) carries each command's argument types, reply
// type, page defaults and presentation flag, and makes the wrappers that only call their command.
// The wrappers here are those that do more. Positional parameters map in order onto the command's
// snake_case argument keys; a parameter the caller leaves out is sent as its default or as null
// (which the core treats as absent for optional arguments). Wrappers of the commands the table
// marks are refused in presentation mode: they announce the refusal and reject with
// "DEMO_BLOCKED" without calling the core.
import { listenCore } from '../platform/coreEvents';
import { demoBlocked, isPresenting } from '../shell/presentation';
import {
  COMMAND_KEYS,
  generatedWrappers,
  PRESENTATION_REFUSED,
  WRAPPER_NAMES,
  type CommandArgs,
  type CommandName,
  type CommandReplies,
  type WrapperFactory,
} from './generated/commands.gen';
import { invokeCommand, invokeWithProgress } from './invoke';
import type { ShotMetaRow } from './records';

/** The wrapper as it runs: refused in presentation mode when the routing table says so. */
function refusable<N extends CommandName, P extends unknown[], R>(
  name: N,
  wrapper: (...params: P) => Promise<R>,
): (...params: P) => Promise<R> {
  if (!PRESENTATION_REFUSED[name]) return wrapper;
  return (...params) => (isPresenting() ? Promise.reject(demoBlocked()) : wrapper(...params));
}

/** Invokes a command with a payload of exactly its keys. */
function call<N extends CommandName>(name: N, args: CommandArgs[N]): Promise<CommandReplies[N]> {
  return invokeCommand<CommandReplies[N]>(name, args);
}

/** The wrapper that takes a command's arguments positionally; one left out is sent as its default, or null. */
const command: WrapperFactory = (name, defaults) => {
  const keys: readonly string[] = COMMAND_KEYS[name];
  const fallback: Record<string, unknown> = defaults ?? {};
  return refusable(name, (...params) => {
    const values: readonly unknown[] = params;
    return invokeCommand(name, Object.fromEntries(keys.map((key, i) => [key, values[i] ?? fallback[key] ?? null])));
  });
};

type CamelCase<S extends string> = S extends `${infer Head}_${infer Tail}`
  ? `${Head}${Capitalize<CamelCase<Tail>>}`
  : S;
/** A payload with its keys in camel case, as the page's records name them. */
type CamelKeys<T> = { [K in keyof T as CamelCase<K & string>]: T[K] };
/** The fields tag_update changes, in camel case. */
export type TagPatch = Omit<CamelKeys<CommandArgs['tag_update']>, 'id'>;

function snakeKeys(patch: object): Record<string, unknown> {
  return Object.fromEntries(
    Object.entries(patch).map(([k, v]) => [k.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`), v]),
  );
}

/**
 * Tidies a path for the open-with-system commands: trailing separators go; a path that is then
 * empty or ends with ":" is sent as given; a separator before a drive letter is dropped.
 */
export function tidyShellPath(path: string): string {
  const trimmed = path.replace(/[\\/]+$/, '');
  if (!trimmed || trimmed.endsWith(':')) return path;
  return /^[\\/][A-Za-z]:/.test(trimmed) ? trimmed.slice(1) : trimmed;
}

export const SHOTS_META_WAIT_MS = 30_000;

/**
 * Streams a project's shot metadata: rows arrive in `shots-meta-data` batches and end with
 * `shots-meta-done`. Resolves with the rows received once the done event came, or at the latest
 * 30 s after the call; subscriptions and the timer are released in every case.
 */
async function shotsMetaStream(projectId: string, onCount?: (total: number) => void): Promise<ShotMetaRow[]> {
  const rows: ShotMetaRow[] = [];
  let finish: () => void = () => {};
  const done = new Promise<void>((resolve) => (finish = resolve));
  const timer = setTimeout(finish, SHOTS_META_WAIT_MS);
  const stopData = listenCore('shots-meta-data', (payload) => {
    if (Array.isArray(payload)) rows.push(...(payload as ShotMetaRow[]));
    onCount?.(rows.length);
  });
  const stopDone = listenCore('shots-meta-done', () => finish());
  try {
    await call('shots_meta_stream', { project_id: projectId });
    await done;
    return rows;
  } finally {
    clearTimeout(timer);
    stopData();
    stopDone();
  }
}

/** Answers null also when the consent cannot be read. */
async function diagConsentGet(): Promise<boolean | null> {
  try {
    return await call('diag_consent_get', {});
  } catch {
    return null;
  }
}

/**
 * Removes a temporary document the page made itself that the user did not keep (the merge tool's
 * result on Cancel). Leaving nothing behind changes none of the user's files, so presentation mode
 * does not refuse it, unlike `api.removeFile`.
 */
export function removeOwnTemporary(path: string): Promise<null> {
  return call('remove_file', { path });
}

export const api = {
  ...generatedWrappers(command),
  diagConsentGet,
  openInFolder: (path: string) => call('open_in_folder', { path: tidyShellPath(path) }),
  openFile: (path: string) => call('open_file', { path: tidyShellPath(path) }),
  /** An empty resource is sent as "auto". */
  prepareVideoPlayback: (
    videoPath: string,
    ffmpegPath: string | null,
    cacheDir?: string | null,
    resource?: string,
    webviewHevc?: boolean,
  ) =>
    call('prepare_video_playback', {
      video_path: videoPath,
      ffmpeg_path: ffmpegPath ?? null,
      cache_dir: cacheDir ?? null,
      resource: resource || 'auto',
      webview_hevc: webviewHevc ?? false,
    }),
  shotsMetaStream,
  tagUpdate: refusable('tag_update', (id: number, patch: TagPatch = {}) =>
    call('tag_update', { ...(snakeKeys(patch) as Omit<CommandArgs['tag_update'], 'id'>), id }),
  ),
  analyzeDir: (dir: string, onProgress?: (payload: unknown) => void) =>
    invokeWithProgress<CommandReplies['analyze_dir']>(
      'analyze_dir',
      { dir } satisfies CommandArgs['analyze_dir'],
      'dedup-analyze-progress',
      onProgress,
    ),
};

/** The api carries a wrapper for every command of the routing table. */
api satisfies Record<(typeof WRAPPER_NAMES)[CommandName], unknown>;
