// Trust credentials in the video table: the cell of a video (one file: its first value, edited in
// place; several files: a summary), the credential dialog of one file, and the column header that
// names the case's trust title.
import { Pencil, ShieldCheck, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { useI18n } from '../../../i18n/useI18n';
import type { VideoView } from '../../../stores/caseStore';
import { Modal } from '../../common/Modal';
import ui from '../../common/ui.module.css';
import { InlineEdit } from './InlineEdit';
import { fileIdOf, trustSummary, type TrustEntry } from './trustFiles';
import css from './material.module.css';

export interface TrustContext {
  trust: Map<number, TrustEntry[]>;
  title: string;
  presenting: boolean;
  reload: () => Promise<void>;
  onError: (text: string) => void;
  onMissingFile: () => void;
}

/** Stores a credential of the file (an empty value deletes it) and reloads the credentials. */
async function storeCredential(ctx: TrustContext, fileId: number, name: string, value: string): Promise<void> {
  try {
    await api.videoTrustSet(fileId, name, value.trim());
  } catch (e) {
    ctx.onError(errorMessage(e));
  }
  await ctx.reload();
}

export function TrustCell({
  video,
  ctx,
  onOpenFile,
}: {
  video: VideoView;
  ctx: TrustContext;
  onOpenFile: (path: string) => void;
}) {
  const { t } = useI18n();
  const [editing, setEditing] = useState(false);
  if (video.kind === 'images') return <span className={ui.muted}>—</span>;
  const perFile = video.files.map((f) => ctx.trust.get(video.fileIds[f]) ?? []);
  if (video.files.length > 1) {
    const s = trustSummary(perFile);
    if (s.values.length === 0) return <span className={ui.muted}>—</span>;
    return (
      <span className={css.trustSummary} title={s.values.join(' · ')}>
        <span className={ui.ellipsis}>{s.values.join(' · ')}</span>
        <span className={css.trustCount}>×{video.files.length}</span>
        {s.more > 0 && <span className={css.trustCount}>+{s.more}</span>}
      </span>
    );
  }
  const first = perFile[0]?.[0];
  const path = video.files[0] ?? video.path;
  if (editing) {
    return (
      <InlineEdit
        className={`${ui.input} ${css.cellInput}`}
        initial={first?.value ?? ''}
        placeholder={t('project_settings.trust.value.ph')}
        testId="trust-inline"
        onCancel={() => setEditing(false)}
        onSave={(value) => {
          setEditing(false);
          void (async () => {
            const id = await fileIdOf(video, path);
            if (id === null) return ctx.onMissingFile();
            await storeCredential(ctx, id, first?.name ?? ctx.title, value);
          })();
        }}
      />
    );
  }
  if (first) {
    return (
      <button
        type="button"
        className={css.trustValue}
        title={`${first.name}：${first.value}`}
        disabled={ctx.presenting}
        onClick={(e) => {
          e.stopPropagation();
          setEditing(true);
        }}
      >
        <ShieldCheck size={13} />
        <span className={ui.ellipsis}>{first.value}</span>
      </button>
    );
  }
  return (
    <button
      type="button"
      className={css.trustCta}
      disabled={ctx.presenting}
      onClick={(e) => {
        e.stopPropagation();
        if (video.files.length > 1) onOpenFile(path);
        else setEditing(true);
      }}
    >
      {t('project_settings.trust.emptyCta')}
    </button>
  );
}

export function TrustDialog({
  video,
  path,
  ctx,
  onClose,
}: {
  video: VideoView;
  path: string;
  ctx: TrustContext;
  onClose: () => void;
}) {
  const { t } = useI18n();
  const [value, setValue] = useState('');
  const entries = ctx.trust.get(video.fileIds[path]) ?? [];
  const title = ctx.title.trim() || t('project_settings.trust.title');
  const save = async () => {
    const id = await fileIdOf(video, path);
    if (id === null) return ctx.onMissingFile();
    await storeCredential(ctx, id, title, value);
    setValue('');
  };
  const remove = async (name: string) => {
    const id = await fileIdOf(video, path);
    if (id !== null) await storeCredential(ctx, id, name, '');
  };
  return (
    <Modal
      title={title}
      lead={t('project_settings.trust.hint')}
      onClose={onClose}
      width={480}
      testId="trust-dialog"
      footer={
        <>
          <button type="button" className={ui.btn} onClick={onClose}>
            {t('app.close')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={!value.trim() || ctx.presenting}
            onClick={() => void save()}
          >
            {t('project_settings.trust.save')}
          </button>
        </>
      }
    >
      <input
        className={ui.input}
        value={value}
        autoFocus
        placeholder={t('project_settings.trust.value.ph')}
        onChange={(e) => setValue(e.target.value)}
        onKeyDown={(e) => e.key === 'Enter' && !e.nativeEvent.isComposing && value.trim() && void save()}
      />
      {entries.length > 0 && (
        <ul className={css.trustList}>
          {entries.map((e) => (
            <li key={e.name}>
              <span className={css.trustName}>{e.name}</span>
              <span className={ui.ellipsis}>{e.value}</span>
              <button
                type="button"
                className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                disabled={ctx.presenting}
                aria-label={t('project_settings.trust.delete')}
                title={t('project_settings.trust.delete')}
                onClick={() => void remove(e.name)}
              >
                <Trash2 size={14} />
              </button>
            </li>
          ))}
        </ul>
      )}
    </Modal>
  );
}

export function TrustHeader({
  title,
  presenting,
  onSave,
}: {
  title: string;
  presenting: boolean;
  onSave: (title: string) => void;
}) {
  const { t } = useI18n();
  const [editing, setEditing] = useState(false);
  if (editing) {
    return (
      <InlineEdit
        className={`${ui.input} ${css.cellInput}`}
        initial={title}
        testId="trust-title-input"
        onCancel={() => setEditing(false)}
        onSave={(v) => {
          setEditing(false);
          onSave(v);
        }}
      />
    );
  }
  return (
    <span className={css.trustHead}>
      <span className={ui.ellipsis} title={title}>
        {title}
      </span>
      {!presenting && (
        <button
          type="button"
          className={css.headEdit}
          aria-label={t('project_settings.trust.title.edit')}
          title={t('project_settings.trust.title.edit')}
          onClick={() => setEditing(true)}
        >
          <Pencil size={11} />
        </button>
      )}
    </span>
  );
}
