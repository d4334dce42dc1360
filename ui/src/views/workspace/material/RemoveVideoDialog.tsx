// Asks before a video leaves the project, warning when it has shots.
import { useEffect, useState } from 'react';
import { api } from '../../../api/commands';
import { useI18n } from '../../../i18n/useI18n';
import { removeVideo, type VideoView } from '../../../stores/caseStore';
import { ChoiceDialog } from '../../common/ChoiceDialog';

export function RemoveVideoDialog({ video, label, onClose }: { video: VideoView; label: string; onClose: () => void }) {
  const { t } = useI18n();
  const [count, setCount] = useState<number | null>(null);
  useEffect(() => {
    if (!video.id) return setCount(0);
    void api.shotsListVideo(video.id).then(
      (s) => setCount(s?.length ?? 0),
      () => setCount(0),
    );
  }, [video.id]);
  return (
    <ChoiceDialog
      title={t('project_settings.remove.title')}
      lead={t('project_settings.remove.confirm.title', { name: label })}
      message={
        count === null
          ? '…'
          : count > 0
            ? t('project_settings.remove.shots.warning', { count })
            : t('project_settings.remove.note')
      }
      onCancel={onClose}
      testId="remove-video-dialog"
      choices={[
        { text: t('dialog.cancel'), onClick: onClose },
        {
          text: t('project_settings.remove.confirm'),
          kind: 'danger',
          testId: 'remove-video-confirm',
          onClick: () => {
            removeVideo(video.path);
            onClose();
          },
        },
      ]}
    />
  );
}
