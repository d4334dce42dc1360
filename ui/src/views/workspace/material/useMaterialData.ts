// What the material tab reads besides the project: the case's tags, the videos' preset
// categories, the files' trust credentials, the shot count per video, the missing files and the
// case's trust title. Loads once per project; the backfills of metadata, hashes and playable
// copies run whenever the set of files lacking them changes.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { api } from '../../../api/commands';
import { ignoreFailure } from '../../../api/ignoreFailure';
import type { Tag } from '../../../api/records';
import type { CommandReplies } from '../../../api/generated/commands.gen';
import { onPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { t } from '../../../i18n/translate';
import { readKey, removeKey } from '../../../platform/localStore';
import {
  caseRelativePath,
  currentCaseInfo,
  openCaseDir,
  patchProject,
  projectDirsFor,
  transcodeCacheDir,
  updateFilesMeta,
  type FileMeta,
  type ProjectView,
} from '../../../stores/caseStore';
import { useStore } from '../../../stores/createStore';
import { cachedTags, loadTags, tagStore } from '../../../stores/tagStore';
import { errorMessage } from '../../../api/appError';
import { fillCreationTimes } from './addMaterial';
import { missingPaths, probeFile } from './fileFacts';
import { queueHashes } from './hashJob';
import { isDefaultTrustTitle, legacyTrustTitleKey, TRUST_TITLE_META } from './trustTitle';

import type { TrustEntry } from './trustFiles';
export type { TrustEntry };

export interface MaterialData {
  tags: Tag[];
  presets: Map<string, number[]>;
  trust: Map<number, TrustEntry[]>;
  shotCounts: Map<string, number>;
  missing: Set<string>;
  trustTitle: string;
  setTags: (tags: Tag[]) => void;
  setPresets: (videoId: string, tagIds: number[]) => void;
  setTrustTitle: (title: string) => void;
  reloadTrust: () => Promise<void>;
  reloadShotCounts: () => Promise<void>;
}

/** Files being probed right now: each file is probed at most once at a time. */
const probing = new Set<string>();

function trustMap(rows: CommandReplies['video_trust_list']): Map<number, TrustEntry[]> {
  const out = new Map<number, TrustEntry[]>();
  for (const [id, name, value] of rows) {
    const list = out.get(id) ?? [];
    list.push({ name, value });
    out.set(id, list);
  }
  return out;
}

/** Work folders of the project created and stored when they differ. */
async function ensureWorkFolders(project: ProjectView, notify: (text: string) => void): Promise<void> {
  const caseDir = openCaseDir();
  if (!project.id || !caseDir) return;
  const workDir = project.workDir || `${caseDir.replace(/\/+$/, '')}/${project.name}`;
  const dirs = projectDirsFor(workDir);
  const failures: string[] = [];
  for (const dir of [dirs.screenshotDir, dirs.outDir])
    await api.createDir(dir).catch((e: unknown) => failures.push(errorMessage(e)));
  if (workDir !== project.workDir || dirs.screenshotDir !== project.screenshotDir || dirs.outDir !== project.outDir) {
    if (failures.length > 0) notify(t('project_settings.alert.subdir.failed', { detail: failures[0] }));
    patchProject({ workDir, ...dirs });
  }
}

/** The legacy value as stored: a JSON text or the plain text. */
function legacyText(raw: string | null): string {
  if (raw === null) return '';
  try {
    const v: unknown = JSON.parse(raw);
    return typeof v === 'string' ? v : raw;
  } catch {
    return raw;
  }
}

async function loadTrustTitle(): Promise<string> {
  const info = currentCaseInfo();
  let stored = '';
  try {
    stored = String((await api.caseMetaGet(TRUST_TITLE_META)) ?? '');
  } catch {
    stored = '';
  }
  if (info) {
    const key = legacyTrustTitleKey(info.id);
    const legacy = legacyText(readKey(key));
    if (!stored.trim() && legacy.trim() && !isDefaultTrustTitle(legacy, t('project_settings.trust.title'))) {
      stored = legacy.trim();
      await ignoreFailure(api.caseMetaSet(TRUST_TITLE_META, stored), 'the old title is moved again on the next load');
    }
    removeKey(key);
  }
  return stored;
}

function lacksMeta(m: FileMeta | undefined): boolean {
  return !m || (m.sizeBytes == null && !m.creationTime);
}

export function useMaterialData(project: ProjectView, notify: (text: string) => void): MaterialData {
  const caseKey = openCaseDir();
  const [tags, setTags] = useState<Tag[]>(cachedTags);
  const [presets, setPresetMap] = useState(new Map<string, number[]>());
  const [trust, setTrust] = useState(new Map<number, TrustEntry[]>());
  const [missing, setMissing] = useState(new Set<string>());
  const [trustTitle, setTrustTitle] = useState('');
  const projectRef = useRef(project);
  projectRef.current = project;
  const notifyRef = useRef(notify);
  notifyRef.current = notify;

  const reloadTrust = useCallback(async () => {
    const id = projectRef.current.id;
    setTrust(trustMap(await api.videoTrustList(id).catch(() => [])));
  }, []);

  // The shots per file as last read from the core; the counts per video follow from the project
  // as it renders, so a video whose files arrive after the reading is still counted. Only the
  // newest reading is kept: replies of earlier readings that come later are dropped.
  const [shotsPerFile, setShotsPerFile] = useState(new Map<number, number>());
  const shotReads = useRef(0);
  const reloadShotCounts = useCallback(async () => {
    const read = ++shotReads.current;
    const shots = await api.shotsList(projectRef.current.id).catch(() => []);
    if (read !== shotReads.current) return;
    const perFile = new Map<number, number>();
    for (const s of shots ?? []) perFile.set(s.fileId, (perFile.get(s.fileId) ?? 0) + 1);
    setShotsPerFile(perFile);
  }, []);
  const videos = project.videos;
  const shotCounts = useMemo(() => {
    const counts = new Map<string, number>();
    for (const v of videos) {
      for (const fid of Object.values(v.fileIds))
        counts.set(v.id, (counts.get(v.id) ?? 0) + (shotsPerFile.get(fid) ?? 0));
    }
    return counts;
  }, [shotsPerFile, videos]);

  // Opening: folders, tags, presets, trust and the trust title.
  useEffect(() => {
    if (!project.id) return;
    let live = true;
    void (async () => {
      await ensureWorkFolders(projectRef.current, (text) => notifyRef.current(text));
      const [tagList, cats, trustRows] = await Promise.all([
        loadTags(caseKey).catch(() => [] as Tag[]),
        api.videoCategories(project.id).catch(() => []),
        api.videoTrustList(project.id).catch(() => []),
      ]);
      if (!live) return;
      setTags([...tagList]);
      const map = new Map<string, number[]>();
      for (const [vid, tid] of cats ?? []) map.set(vid, [...(map.get(vid) ?? []), tid]);
      setPresetMap(map);
      setTrust(trustMap(trustRows));
      const title = await loadTrustTitle();
      if (live) setTrustTitle(title);
    })();
    return () => {
      live = false;
    };
  }, [project.id, caseKey]);

  useEffect(() => onPageEvent(PAGE_EVENTS.shots, () => void reloadShotCounts()), [reloadShotCounts]);
  // The shots are read on opening and again whenever the project's files change: a file new to the
  // project may come with shots made before its video showed here (an image set's pictures).
  const fileIdSet = [...new Set(videos.flatMap((v) => Object.values(v.fileIds)))].sort((a, b) => a - b).join(',');
  useEffect(() => {
    if (project.id) void reloadShotCounts();
  }, [project.id, fileIdSet, reloadShotCounts]);
  // The tab edits its copy of the tags at once; a new list in the tag store replaces the copy.
  const storedTags = useStore(tagStore, (s) => s.tags);
  useEffect(() => setTags([...storedTags]), [storedTags]);

  // Missing files, checked again whenever the set of files changes.
  const allFiles = project.videos.flatMap((v) => v.files);
  const filesKey = allFiles.join('\n');
  useEffect(() => {
    let live = true;
    void missingPaths(filesKey ? filesKey.split('\n') : []).then((m) => live && setMissing(m));
    return () => {
      live = false;
    };
  }, [filesKey]);

  // Metadata, then hashes, of the files that have neither a size nor a creation time.
  const lacking = project.videos.flatMap((v) =>
    v.files.filter((f) => lacksMeta(v.filesMeta[f])).map((f) => ({ path: f, video: v })),
  );
  const lackingKey = lacking.map((l) => l.path).join('\n');
  useEffect(() => {
    if (!lackingKey) return;
    const paths = lackingKey.split('\n').filter((p) => !probing.has(p));
    if (paths.length === 0) return;
    paths.forEach((p) => probing.add(p));
    void (async () => {
      const meta: Record<string, FileMeta> = {};
      try {
        for (const p of paths) {
          const m = await probeFile(p);
          if (m) meta[p] = m;
        }
        await updateFilesMeta(meta);
      } finally {
        paths.forEach((p) => probing.delete(p));
      }
      const view = projectRef.current;
      const toHash = view.videos
        .filter((v) => v.kind !== 'images')
        .flatMap((v) => v.files.filter((f) => paths.includes(f) && !v.filesMeta[f]?.hash));
      queueHashes(toHash);
    })();
  }, [lackingKey]);

  // Creation times of videos that have none.
  const noCreated = project.videos
    .filter((v) => v.createdMs === undefined && v.path)
    .map((v) => v.path)
    .join('\n');
  useEffect(() => {
    if (noCreated) void fillCreationTimes();
  }, [noCreated]);

  // Playable copies made earlier and found in the project's cache folder.
  const noCopy = project.workDir
    ? project.videos.flatMap((v) => v.files.filter((f) => !v.filesMeta[f]?.transcodedPath)).join('\n')
    : '';
  useEffect(() => {
    if (!noCopy) return;
    const cacheDir = transcodeCacheDir(projectRef.current);
    if (!cacheDir) return;
    void (async () => {
      const found: Record<string, FileMeta> = {};
      for (const f of noCopy.split('\n')) {
        const copy = await api.findTranscodeCache(cacheDir, f).catch(() => null);
        if (copy) found[f] = { transcodedPath: caseRelativePath(copy), transcodedMs: Date.now() };
      }
      await updateFilesMeta(found);
    })();
  }, [noCopy]);

  const setPresets = useCallback((videoId: string, tagIds: number[]) => {
    setPresetMap((m) => new Map(m).set(videoId, tagIds));
  }, []);

  return {
    tags,
    presets,
    trust,
    shotCounts,
    missing,
    trustTitle,
    setTags,
    setPresets,
    setTrustTitle,
    reloadTrust,
    reloadShotCounts,
  };
}
