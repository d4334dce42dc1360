// The dialog that adds a continuous sequence: a name, the files picked (probed one after the other,
// grouped by resolution, listed by capture time with gap and overlap lines) and the confirmation.
import { FilePlus2, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import type { FileMeta } from '../../../stores/caseStore';
import { lastComponent } from '../../../stores/casePaths';
import { Modal } from '../../common/Modal';
import ui from '../../common/ui.module.css';
import { addSequence } from './addMaterial';
import type { Notify } from '../../common/Notices';
import { FILE_SIZE, formatBytes } from '../../../format/bytes';
import { formatDuration, formatStamp, LENGTH } from '../../../format/time';
import { aspectRatio, sequenceLines, startOf } from './captureTimes';
import { probeFile } from './fileFacts';
import { pickVideos } from './pickFiles';
import { groupByResolution, type FileGroup, type PickedFile } from './sequenceGroups';
import css from './material.module.css';

export function SequenceDialog({
  initialPaths,
  onClose,
  notify,
}: {
  initialPaths: string[];
  onClose: () => void;
  notify: Notify;
}) {
  const { t } = useI18n();
  const [name, setName] = useState('');
  const [files, setFiles] = useState<PickedFile[]>([]);
  const [saving, setSaving] = useState(false);
  const queue = useRef<string[]>([]);
  const running = useRef(false);

  const probeNext = async () => {
    if (running.current) return;
    running.current = true;
    while (queue.current.length > 0) {
      const path = queue.current.shift() as string;
      const meta = await probeFile(path, true);
      setFiles((list) => list.map((f) => (f.path === path ? { ...f, meta } : f)));
    }
    running.current = false;
  };

  const picked = useRef(new Set<string>());
  const addPaths = (paths: string[]) => {
    const fresh = [...new Set(paths)].filter((p) => !picked.current.has(p));
    fresh.forEach((p) => picked.current.add(p));
    queue.current.push(...fresh);
    setFiles((list) => [...list, ...fresh.map((path) => ({ path, meta: undefined }))]);
    void probeNext();
  };

  useEffect(() => {
    if (initialPaths.length > 0) addPaths(initialPaths);
    // only the paths the dialog was opened with
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const probed = files.filter((f) => f.meta !== undefined).length;
  const pending = probed < files.length;
  const groups = groupByResolution(files);
  const remove = (paths: string[]) => {
    queue.current = queue.current.filter((p) => !paths.includes(p));
    paths.forEach((p) => picked.current.delete(p));
    setFiles((list) => list.filter((f) => !paths.includes(f.path)));
  };

  const confirm = async () => {
    setSaving(true);
    const meta: Record<string, FileMeta> = {};
    for (const f of files) if (f.meta) meta[f.path] = f.meta;
    const ok = await addSequence(
      name,
      files.map((f) => f.path),
      meta,
      notify,
    );
    setSaving(false);
    if (ok) onClose();
  };

  return (
    <Modal
      title={t('project_settings.sequence.title')}
      lead={t('project_settings.sequence.lead')}
      onClose={onClose}
      width={760}
      testId="sequence-dialog"
      footer={
        <>
          <button type="button" className={ui.btn} onClick={onClose}>
            {t('dialog.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={files.length === 0 || pending || saving}
            onClick={() => void confirm()}
            data-testid="sequence-confirm"
          >
            {t('project_settings.sequence.confirm')}
          </button>
        </>
      }
    >
      <div className={css.seqTop}>
        <input
          className={ui.input}
          value={name}
          placeholder={t('project_settings.sequence.name.placeholder')}
          onChange={(e) => setName(e.target.value)}
          data-testid="sequence-name"
        />
        <button
          type="button"
          className={ui.btn}
          onClick={() => void pickVideos(true).then(addPaths)}
          data-testid="sequence-pick"
        >
          <FilePlus2 size={15} />
          {t('project_settings.sequence.pick')}
        </button>
      </div>
      <p className={css.seqStatus} data-testid="sequence-status">
        {files.length === 0
          ? t('project_settings.sequence.empty')
          : pending
            ? t('project_settings.pending.analyzing', { done: probed, total: files.length })
            : t('project_settings.pending.summary', {
                files: t('project_settings.pending.group.count', { n: files.length }),
                groups: t('project_settings.pending.groups', { count: groups.length }),
              })}
      </p>
      <div className={css.seqGroups}>
        {groups.map((g) => (
          <SequenceGroup key={g.key} group={g} onRemove={remove} />
        ))}
      </div>
    </Modal>
  );
}

function groupLabel(g: FileGroup, t: (k: string, p?: Record<string, unknown>) => string): string {
  if (g.failed) return t('vidinfo.group.read_failed');
  if (!g.width || !g.height) return t('vidinfo.group.unknown_resolution');
  return `${g.width}×${g.height} · ${aspectRatio(g.width, g.height)}`;
}

function SequenceGroup({ group, onRemove }: { group: FileGroup; onRemove: (paths: string[]) => void }) {
  const { t } = useI18n();
  const byPath = new Map(group.files.map((f) => [f.path, f]));
  const layout = sequenceLines(group.files.map((f) => ({ path: f.path, meta: f.meta ?? undefined })));
  return (
    <section className={css.seqGroup} data-testid="sequence-group">
      <header className={css.seqGroupHead}>
        <strong>{groupLabel(group, t)}</strong>
        <span className={ui.muted}>{t('project_settings.pending.group.count', { n: group.files.length })}</span>
        {layout.gapMs > 0 && (
          <span className={`${ui.chip} ${ui.chipWarning}`}>
            {t('project_settings.pending.group.gap', { duration: formatDuration(layout.gapMs / 1000, LENGTH) })}
          </span>
        )}
        {layout.overlapMs > 0 && (
          <span className={`${ui.chip} ${ui.chipWarning}`}>
            {t('project_settings.pending.group.overlap', { duration: formatDuration(layout.overlapMs / 1000, LENGTH) })}
          </span>
        )}
        <span className={ui.spacer} />
        <button
          type="button"
          className={`${ui.btn} ${ui.small} ${ui.ghost}`}
          onClick={() => onRemove(group.files.map((f) => f.path))}
        >
          {t('project_settings.pending.group.remove')}
        </button>
      </header>
      <ol className={css.seqLines}>
        {layout.lines.map((line, i) =>
          line.kind === 'file' ? (
            <PickedFileRow
              key={line.path}
              file={byPath.get(line.path) as PickedFile}
              onRemove={() => onRemove([line.path])}
            />
          ) : (
            <li
              key={`${line.kind}-${i}`}
              className={line.kind === 'gap' ? css.gapLine : css.overlapLine}
              data-testid={`sequence-${line.kind}`}
            >
              {t(line.kind === 'gap' ? 'project_settings.pending.gap' : 'project_settings.pending.overlap', {
                duration: formatDuration(line.ms / 1000, LENGTH),
                start: formatStamp(line.start, undefined, 'clock'),
                end: formatStamp(line.end, undefined, 'clock'),
              })}
            </li>
          ),
        )}
      </ol>
    </section>
  );
}

function PickedFileRow({ file, onRemove }: { file: PickedFile; onRemove: () => void }) {
  const { t } = useI18n();
  const m = file.meta ?? undefined;
  const start = startOf(m);
  const facts = [
    formatBytes(m?.sizeBytes, FILE_SIZE),
    typeof m?.duration === 'number' ? formatDuration(m.duration, LENGTH) : '',
    m?.width && m?.height ? `${m.width}×${m.height} (${aspectRatio(m.width, m.height)})` : '',
    m?.codec ?? '',
  ].filter(Boolean);
  return (
    <li className={css.seqFile} data-testid="sequence-file">
      <span className={`${ui.ellipsis} ${css.seqName}`} title={file.path}>
        {lastComponent(file.path)}
      </span>
      <span className={css.seqFacts}>{facts.join(' · ')}</span>
      <span
        className={css.seqTime}
        title={start && !start.exact ? t('project_settings.meta.time.estimated') : undefined}
      >
        {start
          ? `${start.exact ? '' : '≈ '}${formatStamp(start.ms, undefined, 'datetimeSec')}`
          : t('project_settings.meta.time.none')}
      </span>
      <button
        type="button"
        className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
        aria-label={t('project_settings.action.remove')}
        title={t('project_settings.action.remove')}
        onClick={onRemove}
      >
        <X size={14} />
      </button>
    </li>
  );
}
