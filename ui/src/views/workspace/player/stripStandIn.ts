// A minimal shot strip used until the strip module is in place: it keeps the shots of the current
// video (and placeholders of fresh captures) as seek-bar marks, and the sticky tags of the
// project as the capture tags. Same interface as the strip store.
import { api } from '../../../api/commands';
import type { Shot } from '../../../api/records';
import type { VideoView } from '../../../stores/caseStore';
import { stickyTags } from '../../../stores/tagStore';

export interface StripPlayback {
  projectId: string;
  video: VideoView | null;
  currentFilePath: string;
  logicalTime: number;
  imageSet: boolean;
  fileOffsets: Map<string, number>;
}
export interface SeekMark { id: number; time: number; videoName: string; name: string }
export interface StripEntry { id: number; name: string; time: number }
export interface StripSnapshot { entries: StripEntry[]; selectedId: number | null; focusId: number | null; marks: SeekMark[] }
export interface StripStore {
  subscribe(fn: () => void): () => void;
  getSnapshot(): StripSnapshot;
  setPlayback(p: StripPlayback): void;
  reload(): Promise<void>;
  select(id: number, opts?: { seek?: boolean }): void;
  addPlaceholder(name: string, imageUrl: string, logical: number): number;
  resolvePlaceholder(tempId: number, shotId: number | null): Promise<void>;
  captureTagIds(): number[];
  tagKey(n: number): void;
  dispose(): void;
}

export function createStripStore(deps: { onSeek(logical: number): void; notify(text: string): void }): StripStore {
  let snap: StripSnapshot = { entries: [], selectedId: null, focusId: null, marks: [] };
  let playback: StripPlayback | null = null;
  let videoKey = '';
  const listeners = new Set<() => void>();
  const set = (patch: Partial<StripSnapshot>) => {
    snap = { ...snap, ...patch };
    listeners.forEach((fn) => fn());
  };
  const withEntries = (entries: StripEntry[]) => {
    const sorted = [...entries].sort((a, b) => a.time - b.time);
    set({ entries: sorted, marks: sorted.map((e) => ({ id: e.id, time: e.time, videoName: '', name: e.name })) });
  };
  const offsetOf = (shot: Shot) => {
    const file = playback?.video?.files.find((f) => playback?.video?.fileIds[f] === shot.fileId);
    return (file ? playback?.fileOffsets.get(file) : 0) ?? 0;
  };
  const store: StripStore = {
    subscribe(fn) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
    getSnapshot: () => snap,
    setPlayback(p) {
      playback = p;
      const key = `${p.projectId}|${p.video?.id ?? ''}|${[...p.fileOffsets.values()].join(',')}`;
      if (key !== videoKey) {
        videoKey = key;
        void store.reload();
      }
    },
    async reload() {
      const p = playback;
      if (!p?.video?.id) return withEntries([]);
      const shots = await api.shotsListVideo(p.video.id).catch(() => [] as Shot[]);
      if (playback !== p) return;
      withEntries(shots.map((s) => ({ id: s.id, name: s.name, time: (s.timeSecs ?? 0) + offsetOf(s) })));
    },
    select(id, opts) {
      set({ selectedId: id, focusId: id });
      const entry = snap.entries.find((e) => e.id === id);
      if (entry && opts?.seek) deps.onSeek(entry.time);
    },
    addPlaceholder(name, _imageUrl, logical) {
      const id = -Date.now();
      withEntries([...snap.entries, { id, name, time: logical }]);
      return id;
    },
    async resolvePlaceholder(tempId, shotId) {
      if (shotId === null) return;
      withEntries(snap.entries.map((e) => (e.id === tempId ? { ...e, id: shotId } : e)));
    },
    captureTagIds() {
      return stickyTags(playback?.projectId ?? '');
    },
    tagKey() {},
    dispose() {
      listeners.clear();
    },
  };
  return store;
}
