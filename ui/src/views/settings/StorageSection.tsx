// Storage: the case library folder with its write status; choosing another folder (probed first),
// showing it in the file manager, and restoring the default. A change of folder closes the open
// case and tells the case library.
import { CircleCheck, CircleX, FolderOpen, FolderSearch, RotateCcw } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { useI18n } from '../../i18n/useI18n';
import { unloadCase } from '../../stores/caseStore';
import { pickFolder } from '../common/pickFolder';
import ui from '../common/ui.module.css';
import { defaultLibraryRoot, libraryRoot } from '../library/root';
import { Section, SettingRow } from './SettingRow';
import css from './settings.module.css';
import type { SettingsPageState } from './useSettingsPage';

type Status = 'unknown' | 'ok' | 'err';

export function StorageSection({ page }: { page: SettingsPageState }) {
  const { t, lang } = useI18n();
  const [folder, setFolder] = useState('');
  const [defaultFolder, setDefaultFolder] = useState('');
  const [status, setStatus] = useState<Status>('unknown');
  const [message, setMessage] = useState<{ kind: 'ok' | 'err'; text: string } | null>(null);
  const custom = page.settings.caseRoot.trim() !== '';

  const readFolder = useCallback(async () => {
    void defaultLibraryRoot().then(setDefaultFolder, () => setDefaultFolder(''));
    try {
      const root = await libraryRoot();
      setFolder(root);
      await api.checkDirWritable(root);
      setStatus('ok');
    } catch {
      setStatus('err');
    }
  }, []);

  // Read on opening, on a change of folder and on a change of language (the default folder's name
  // depends on it).
  useEffect(() => {
    void readFolder();
  }, [readFolder, custom, lang]);

  const changed = async (text: string) => {
    await unloadCase();
    emitPageEvent(PAGE_EVENTS.cases);
    setMessage({ kind: 'ok', text });
  };

  const pick = async () => {
    try {
      const picked = await pickFolder(folder, t('settings.case.root.pick'));
      if (!picked) return;
      await api.checkDirWritable(picked);
      page.update({ caseRoot: picked });
      setFolder(picked);
      setStatus('ok');
      await changed(t('settings.case.root.saved'));
    } catch (e) {
      setMessage({ kind: 'err', text: errorMessage(e) });
    }
  };

  const reveal = async () => {
    try {
      await api.openInFolder(folder);
      setMessage({ kind: 'ok', text: t('settings.case.root.saved') });
    } catch (e) {
      setMessage({ kind: 'err', text: errorMessage(e) });
    }
  };

  const reset = async () => {
    page.update({ caseRoot: '' });
    await unloadCase();
    emitPageEvent(PAGE_EVENTS.cases);
    setFolder(await libraryRoot().catch(() => ''));
    setStatus('ok');
    setMessage({ kind: 'ok', text: t('settings.case.root.reset.done') });
  };

  return (
    <Section id="storage" title={t('settings.group.storage')}>
      <SettingRow
        label={t('settings.case.root.label')}
        hint={t('settings.case.root.note', { dir: defaultFolder || '…' })}
        wide
      >
        <div className={css.storage}>
          <code className={`${css.path} ${ui.mono}`} data-testid="settings-root">
            {folder || t('settings.case.root.loading')}
          </code>
          <div className={css.buttons}>
            <button
              type="button"
              className={`${ui.btn} ${ui.small}`}
              onClick={() => void pick()}
              data-testid="root-pick"
            >
              <FolderSearch size={14} />
              {t('settings.case.root.pick')}
            </button>
            <button type="button" className={`${ui.btn} ${ui.small}`} disabled={!folder} onClick={() => void reveal()}>
              <FolderOpen size={14} />
              {t('settings.case.root.open')}
            </button>
            {custom && (
              <button type="button" className={`${ui.btn} ${ui.small} ${ui.ghost}`} onClick={() => void reset()}>
                <RotateCcw size={14} />
                {t('settings.case.root.reset')}
              </button>
            )}
          </div>
          {message && (
            <div className={`${ui.notice} ${css.message} ${message.kind === 'ok' ? ui.noticeOk : ui.noticeErr}`}>
              {message.text}
            </div>
          )}
        </div>
      </SettingRow>
      <SettingRow label={t('settings.case.root.status')} hint={t('settings.case.root.status.hint')}>
        {status === 'unknown' ? (
          <span className={ui.muted}>…</span>
        ) : status === 'ok' ? (
          <span className={`${css.status} ${css.ok}`}>
            <CircleCheck size={15} />
            {t('settings.case.root.status.ok')}
          </span>
        ) : (
          <span className={`${css.status} ${css.err}`}>
            <CircleX size={15} />
            {t('settings.case.root.status.err')}
          </span>
        )}
      </SettingRow>
    </Section>
  );
}
