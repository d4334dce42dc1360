// The player's dialogs: transcode confirmation, decode failure, black-screen fix, end of a video
// and a missing file.
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { ChoiceDialog } from '../../common/ChoiceDialog';
import css from './player.module.css';
import type { PlayerController } from './playerController';
import { isSequence } from './playerModel';
import type { PlayerSnapshot } from './playerState';

const baseName = (p: string) => p.split(/[\\/]/).pop() ?? p;
const isWindows = () => /windows/i.test(navigator.userAgent);

export function PlayerDialogs({ player, s }: { player: PlayerController; s: PlayerSnapshot }) {
  const { t } = useI18n();
  const d = s.dialog;
  const close = () => player.closeDialog();
  if (!d) return null;
  switch (d.kind) {
    case 'confirm':
      return (
        <ChoiceDialog
          testId="player-confirm-dialog"
          title={t('player.confirm.title')}
          message={t(isWindows() ? 'player.confirm.body' : 'player.confirm.body.mac')}
          onCancel={close}
          choices={[
            { text: t('dialog.cancel'), onClick: close },
            {
              text: t('player.confirm.continue'),
              onClick: () => player.confirmTranscode(),
              kind: 'primary',
              testId: 'player-confirm-continue',
            },
          ]}
        />
      );
    case 'decode':
      return (
        <ChoiceDialog
          testId="player-decode-dialog"
          title={t('player.decode.title')}
          message={
            <>
              <p>{t('player.decode.body')}</p>
              <p className={css.tip}>{t('player.decode.tip')}</p>
            </>
          }
          onCancel={close}
          choices={[
            { text: t('player.decode.original'), onClick: close },
            { text: t('player.decode.convert'), onClick: () => player.convertAfterDecodeFailure(), kind: 'primary' },
          ]}
        />
      );
    case 'blackfix':
      return <BlackFixDialog player={player} s={s} />;
    case 'ended':
      return (
        <ChoiceDialog
          testId="player-ended-dialog"
          title={t('player.end.title')}
          message={`${t('player.end.question', { name: d.name })} ${t(d.last ? 'player.end.last' : 'player.end.next')}`}
          onCancel={close}
          choices={[
            { text: t('player.end.skip'), onClick: close, testId: 'player-ended-skip' },
            {
              text: t('player.end.confirm'),
              onClick: () => player.confirmEnded(),
              kind: 'primary',
              testId: 'player-ended-confirm',
            },
          ]}
        />
      );
    case 'missing':
      return (
        <ChoiceDialog
          testId="player-missing-dialog"
          title={t('player.missing.title')}
          message={
            <>
              <p>{t('player.missing.body')}</p>
              <p className={css.mono}>{baseName(d.path)}</p>
              <p className={css.tip}>{t('player.missing.tip')}</p>
            </>
          }
          onCancel={close}
          choices={[
            { text: t('dialog.cancel'), onClick: close },
            { text: t('player.missing.delete.record'), onClick: () => player.deleteMissing(), kind: 'danger' },
            { text: t('player.missing.relocate'), onClick: () => player.relocateMissing(), kind: 'primary' },
          ]}
        />
      );
  }
}

function BlackFixDialog({ player, s }: { player: PlayerController; s: PlayerSnapshot }) {
  const { t } = useI18n();
  const [preset, setPreset] = useState(s.preset);
  const [all, setAll] = useState(false);
  const sequence = !!s.video && isSequence(s.video);
  return (
    <ChoiceDialog
      testId="player-blackfix-dialog"
      title={t('player.blackfix.title')}
      message={
        <>
          <p>{t('player.blackfix.body')}</p>
          <div className={css.choices} role="radiogroup">
            {(['low', 'medium', 'high'] as const).map((p) => (
              <label key={p} className={css.check}>
                <input type="radio" name="blackfix-preset" checked={preset === p} onChange={() => setPreset(p)} />
                {t(`settings.transcode.${p}`)}
                {p === s.defaultPreset ? t('settings.transcode.default.mark') : ''}
              </label>
            ))}
          </div>
          {sequence && (
            <label className={css.check}>
              <input type="checkbox" checked={all} onChange={(e) => setAll(e.target.checked)} />
              {t('player.blackfix.all.clips')}
            </label>
          )}
          <p className={css.tip}>{t('player.blackfix.tip')}</p>
        </>
      }
      onCancel={() => player.closeDialog()}
      choices={[
        { text: t('dialog.cancel'), onClick: () => player.closeDialog() },
        { text: t('player.blackfix.confirm'), onClick: () => player.fixBlackScreen(preset, all), kind: 'primary' },
      ]}
    />
  );
}
