// Relocating a missing source file: the user picks the file where it now lies; it must hash to the
// recorded hash (a file without a recorded hash is taken only after a question); then the file
// record points at it and shots named after the old file are renamed.
import { useState, type ReactNode } from 'react';
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { useI18n } from '../../../i18n/useI18n';
import { currentProject, relocateVideoFile, type VideoView } from '../../../stores/caseStore';
import { lastComponent } from '../../../stores/casePaths';
import { isMacUserAgent } from '../../../platform/shell';
import { ChoiceDialog } from '../../common/ChoiceDialog';
import { Modal } from '../../common/Modal';
import { projectPaths } from './addMaterial';
import { readFileTimes } from './fileFacts';
import { pickVideos } from './pickFiles';
import { shortHash } from './videoFacts';
import css from './material.module.css';

const RENAME_TROUBLE = /占用|已存在|重命名截图失败/;

type Step =
  | { kind: 'idle' }
  | { kind: 'verifying' }
  | { kind: 'alert'; title: string; message: string; testId: string }
  | { kind: 'ask'; go: () => void };

export function useRelocate(): { start: (video: VideoView, oldPath: string) => void; dialog: ReactNode } {
  const { t } = useI18n();
  const [step, setStep] = useState<Step>({ kind: 'idle' });
  const alert = (title: string, message: string, testId = 'relocate-alert') =>
    setStep({ kind: 'alert', title, message, testId });

  const finish = async (oldPath: string, newPath: string, hash: string, size: number) => {
    const times = (await readFileTimes([newPath]))[newPath];
    try {
      const { renamedShots } = await relocateVideoFile(
        oldPath,
        newPath,
        hash,
        size,
        times?.createdMs ?? null,
        times?.modifiedMs ?? 0,
      );
      alert(
        t('project_settings.relocate.title'),
        renamedShots > 0
          ? t('project_settings.relocate.done.renamed', { count: renamedShots })
          : t('project_settings.relocate.done'),
        'relocate-done',
      );
    } catch (e) {
      const text = errorMessage(e);
      const hint = t(
        isMacUserAgent() ? 'project_settings.relocate.rename.fail.mac' : 'project_settings.relocate.rename.fail.win',
      );
      alert(
        t('project_settings.relocate.title'),
        RENAME_TROUBLE.test(text) ? t('project_settings.relocate.failed', { detail: hint }) : text,
      );
    }
  };

  const start = (video: VideoView, oldPath: string) => {
    void (async () => {
      const picked = (await pickVideos(false).catch(() => []))[0];
      if (!picked || picked === oldPath) return;
      if (projectPaths(currentProject()).has(picked))
        return alert(t('project_settings.relocate.title'), t('project_settings.relocate.duplicate'));
      setStep({ kind: 'verifying' });
      let reply: { hash?: string; sizeBytes?: number };
      try {
        reply = ((await api.hashVideo(picked)) ?? {}) as { hash?: string; sizeBytes?: number };
      } catch (e) {
        return alert(t('project_settings.relocate.title'), errorMessage(e));
      }
      const newHash = String(reply.hash ?? '');
      const oldHash = video.filesMeta[oldPath]?.hash ?? '';
      if (oldHash && oldHash !== newHash) {
        return alert(
          t('project_settings.relocate.rejected.title'),
          `${t('project_settings.relocate.rejected.body', { name: lastComponent(picked) })}\n${t('project_settings.relocate.hash.old')} ${shortHash(oldHash)}\n${t('project_settings.relocate.hash.new')} ${shortHash(newHash)}`,
          'relocate-rejected',
        );
      }
      const go = () => {
        setStep({ kind: 'verifying' });
        void finish(oldPath, picked, newHash, Number(reply.sizeBytes) || 0);
      };
      if (!oldHash) setStep({ kind: 'ask', go });
      else go();
    })();
  };

  const close = () => setStep({ kind: 'idle' });
  let dialog: ReactNode = null;
  if (step.kind === 'verifying') {
    dialog = (
      <Modal title={t('project_settings.relocate.title')} testId="relocate-verify">
        <p className={css.verify}>{t('project_settings.relocate.verify.body')}</p>
      </Modal>
    );
  } else if (step.kind === 'alert') {
    dialog = (
      <ChoiceDialog
        title={step.title}
        message={<p className={css.preLine}>{step.message}</p>}
        onCancel={close}
        testId={step.testId}
        choices={[{ text: t('dialog.confirm'), kind: 'primary', onClick: close, testId: `${step.testId}-ok` }]}
      />
    );
  } else if (step.kind === 'ask') {
    dialog = (
      <ChoiceDialog
        title={t('project_settings.relocate.nohash.title')}
        message={t('project_settings.relocate.nohash.body')}
        onCancel={close}
        testId="relocate-nohash"
        choices={[
          { text: t('dialog.cancel'), onClick: close },
          { text: t('project_settings.relocate.nohash.confirm'), kind: 'primary', onClick: step.go },
        ]}
      />
    );
  }
  return { start, dialog };
}
