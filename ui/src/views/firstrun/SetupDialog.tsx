// First-time setup: interface language, document language and the case library folder. Its texts
// follow the language being chosen, so that the user sees the choice take effect.
import { FolderOpen } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { ignoreFailure } from '../../api/ignoreFailure';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { INTERFACE_LANGUAGES, LANGUAGE_NAMES, resolveLanguage } from '../../i18n/languages';
import { currentLanguage, setLanguage, translateIn, type Params } from '../../i18n/translate';
import { usePreviewLanguage } from '../../i18n/useI18n';
import { readSettings, saveSettings, type Settings } from '../../settings/settings';
import { unloadCase } from '../../stores/caseStore';
import { Modal } from '../common/Modal';
import { pickFolder } from '../common/pickFolder';
import ui from '../common/ui.module.css';
import { defaultLibraryFolder, fallbackLibraryFolder } from '../library/root';
import css from './firstrun.module.css';
import { finishSetup } from './firstRunKeys';
import { resolveSetupPath } from './setupPath';

const systemTag = () => navigator.language || 'en-US';

export function SetupDialog({ onDone }: { onDone: () => void }) {
  const [locale, setLocale] = useState<Settings['locale']>(() => readSettings().locale);
  const lang = resolveLanguage(locale, systemTag());
  usePreviewLanguage(lang);
  const tr = (key: string, params?: Params) => translateIn(lang, key, params);
  const [docLocale, setDocLocale] = useState<'zh-CN' | 'en-US'>(() =>
    currentLanguage().startsWith('zh') ? 'zh-CN' : 'en-US',
  );
  const [docTouched, setDocTouched] = useState(false);
  const [path, setPath] = useState('');
  const [suggested, setSuggested] = useState('');
  const byHand = useRef(false);
  const started = useRef(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [note, setNote] = useState('');

  // The suggestion follows the chosen language: at start it fills a blank field, later it replaces
  // the field unless the user typed or picked a folder.
  useEffect(() => {
    let live = true;
    void ignoreFailure(
      defaultLibraryFolder(lang).then((folder) => {
        if (!live) return;
        setSuggested(folder);
        if (!started.current) setPath((p) => (p.trim() ? p : folder));
        else if (!byHand.current) setPath(folder);
        started.current = true;
      }),
      'without a suggestion the folder is typed or chosen',
    );
    return () => {
      live = false;
    };
  }, [lang]);

  const browse = async () => {
    const picked = await pickFolder(path.trim() || suggested).catch(() => null);
    if (picked) {
      byHand.current = true;
      setPath(picked);
    }
  };

  const start = async () => {
    setError('');
    setNote('');
    setBusy(true);
    try {
      const r = await resolveSetupPath(
        path,
        (p) => api.checkDirWritable(p),
        () => fallbackLibraryFolder(lang),
      );
      if (!r.ok) return setError(errorMessage(r.failure));
      if (r.fallbackUsed) {
        setPath(r.path);
        setNote(tr('setup.fallback', { path: r.path }));
      }
      const stored = readSettings();
      const previousRoot = stored.caseRoot.trim();
      saveSettings({
        ...stored,
        locale,
        caseRoot: r.path,
        docLocale,
        docLocaleTouched: docTouched || stored.docLocaleTouched,
      });
      if (previousRoot !== r.path) await unloadCase();
      await setLanguage(locale);
      finishSetup();
      emitPageEvent(PAGE_EVENTS.cases);
      onDone();
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal
      title={tr('setup.title')}
      lead={tr('setup.sub')}
      width={560}
      testId="setup-dialog"
      lang={lang}
      footer={
        <button
          type="button"
          className={`${ui.btn} ${ui.primary}`}
          disabled={busy}
          onClick={() => void start()}
          data-testid="setup-start"
        >
          {tr('setup.start')}
        </button>
      }
    >
      <div className={css.form}>
        <label className={ui.field}>
          <span className={ui.label}>{tr('setup.language')}</span>
          <select
            className={ui.select}
            value={locale}
            onChange={(e) => setLocale(e.target.value as Settings['locale'])}
            data-testid="setup-language"
          >
            <option value="system">{tr('settings.language.system')}</option>
            {INTERFACE_LANGUAGES.map((l) => (
              <option key={l} value={l}>
                {LANGUAGE_NAMES[l]}
              </option>
            ))}
          </select>
        </label>
        <label className={ui.field}>
          <span className={ui.label}>{tr('setup.docLang')}</span>
          <select
            className={ui.select}
            value={docLocale}
            onChange={(e) => {
              setDocLocale(e.target.value as 'zh-CN' | 'en-US');
              setDocTouched(true);
            }}
            data-testid="setup-doclang"
          >
            <option value="zh-CN">简体中文</option>
            <option value="en-US">English</option>
          </select>
        </label>
        <div className={ui.field}>
          <label className={ui.label} htmlFor="setup-root">
            {tr('setup.caseRoot')}
          </label>
          <div className={css.pathRow}>
            <input
              id="setup-root"
              className={`${ui.input} ${ui.mono}`}
              value={path}
              placeholder={suggested}
              onChange={(e) => {
                setPath(e.target.value);
                byHand.current = true;
                setError('');
              }}
              data-testid="setup-root"
            />
            <button type="button" className={ui.btn} onClick={() => void browse()}>
              <FolderOpen size={15} />
              {tr('setup.browse')}
            </button>
          </div>
          <span className={ui.hint}>{tr('setup.caseRoot.hint')}</span>
          {note && <div className={`${ui.notice} ${ui.noticeInfo}`}>{note}</div>}
          {error && (
            <div className={`${ui.notice} ${ui.noticeErr}`} role="alert" data-testid="setup-error">
              {error}
            </div>
          )}
        </div>
      </div>
    </Modal>
  );
}
