// The files of an expanded video row: per file its facts, its SHA-256 (with a copy button), the
// missing mark with the relocate button, and for sequences the first-clip badge and the file's
// trust credentials.
import { Check, Copy, FolderSearch, ShieldPlus } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import type { VideoView } from '../../../stores/caseStore';
import { lastComponent } from '../../../stores/casePaths';
import ui from '../../common/ui.module.css';
import { FILE_SIZE, formatBytes } from '../../../format/bytes';
import { formatDuration, formatStamp, LENGTH } from '../../../format/time';
import { aspectRatio, startOf } from './captureTimes';
import type { TrustContext } from './TrustCell';
import { shortHash } from './videoFacts';
import css from './material.module.css';
import { copyText } from '../../../platform/clipboard';

function HashLine({ hash }: { hash: string }) {
  const { t } = useI18n();
  const [copied, setCopied] = useState(false);
  return (
    <span className={css.hash}>
      <span className={ui.mono} title={hash}>
        {shortHash(hash)}
      </span>
      <button
        type="button"
        className={css.copyBtn}
        aria-label={t('project_settings.meta.hash.copy')}
        title={t('project_settings.meta.hash.copy')}
        onClick={() => {
          void copyText(hash).then(() => {
            setCopied(true);
            setTimeout(() => setCopied(false), 1500);
          });
        }}
      >
        {copied ? <Check size={12} /> : <Copy size={12} />}
      </button>
    </span>
  );
}

interface Props {
  video: VideoView;
  missing: Set<string>;
  trust: TrustContext;
  onRelocate: (path: string) => void;
  onTrustDialog: (path: string) => void;
}

export function FileDetails({ video, missing, trust, onRelocate, onTrustDialog }: Props) {
  const { t } = useI18n();
  const isImages = video.kind === 'images';
  return (
    <ul className={css.files} data-testid="video-files">
      {video.files.map((f, i) => {
        const m = video.filesMeta[f] ?? {};
        const start = startOf(m);
        const gone = missing.has(f);
        const entries = trust.trust.get(video.fileIds[f]) ?? [];
        const facts = [
          formatBytes(m.sizeBytes, FILE_SIZE),
          typeof m.duration === 'number' && !isImages ? formatDuration(m.duration, LENGTH) : '',
          m.width && m.height ? `${m.width}×${m.height}` : '',
          aspectRatio(m.width, m.height),
          m.codec ?? '',
          start ? `${start.exact ? '' : '≈ '}${formatStamp(start.ms, undefined, 'datetimeSec')}` : '',
          m.embeddedLocation ?? '',
        ].filter(Boolean);
        return (
          <li
            key={f}
            className={`${css.file} ${gone ? css.fileGone : ''}`}
            data-testid="video-file"
            data-missing={gone ? 'true' : 'false'}
          >
            <div className={css.fileHead}>
              <span className={css.fileNo}>{i + 1}</span>
              <span className={`${ui.ellipsis} ${css.fileName}`} title={f}>
                {lastComponent(f)}
              </span>
              {i === 0 && video.files.length > 1 && !isImages && (
                <span className={`${ui.chip} ${ui.chipMuted}`}>{t('project_settings.clip.first.badge')}</span>
              )}
              {gone && (
                <span className={`${ui.chip} ${css.chipDanger}`}>{t('project_settings.meta.file.missing.badge')}</span>
              )}
              <span className={ui.spacer} />
              {gone && (
                <button
                  type="button"
                  className={`${ui.btn} ${ui.small}`}
                  disabled={trust.presenting}
                  onClick={() => onRelocate(f)}
                  data-testid="relocate"
                >
                  <FolderSearch size={14} />
                  {t('project_settings.relocate.button')}
                </button>
              )}
            </div>
            <div className={css.fileFacts}>
              <span>{facts.join(' · ')}</span>
              {!isImages && (
                <span className={css.hashCell}>
                  SHA-256:{' '}
                  {gone && !m.hash ? (
                    <span className={ui.muted}>{t('project_settings.meta.file.missing')}</span>
                  ) : m.hash ? (
                    <HashLine hash={m.hash} />
                  ) : (
                    <span className={ui.muted}>{t('project_settings.meta.calculating')}</span>
                  )}
                </span>
              )}
            </div>
            {!isImages && video.files.length > 1 && (
              <div className={css.fileTrust}>
                {entries.map((e) => (
                  <span key={e.name} className={`${ui.chip} ${ui.chipSuccess}`} title={`${e.name}：${e.value}`}>
                    {e.value}
                  </span>
                ))}
                <button
                  type="button"
                  className={`${ui.btn} ${ui.small} ${ui.ghost}`}
                  disabled={trust.presenting}
                  onClick={() => onTrustDialog(f)}
                >
                  <ShieldPlus size={13} />
                  {trust.title}
                </button>
              </div>
            )}
          </li>
        );
      })}
    </ul>
  );
}
