// The dialog of the case library that is open, if any.
import { useI18n } from '../../i18n/useI18n';
import { ChoiceDialog } from '../common/ChoiceDialog';
import { ImportDialog } from './ImportDialog';
import { lastComponent } from './naming';
import { NewCaseDialog } from './NewCaseDialog';
import type { useLibraryFlows } from './useLibraryFlows';

export function LibraryDialogs({ flows }: { flows: ReturnType<typeof useLibraryFlows> }) {
  const { t } = useI18n();
  const d = flows.dialog;
  if (!d) return null;
  switch (d.kind) {
    case 'create':
      return (
        <NewCaseDialog
          defaultName={d.defaultName}
          onConfirm={(name) => flows.confirmCreate(name, d.defaultName)}
          onCancel={flows.close}
        />
      );
    case 'import':
      return <ImportDialog onChoose={flows.chooseImport} onCancel={flows.close} />;
    case 'failed':
      return (
        <ChoiceDialog
          title={t('cases.import.failed.title')}
          message={d.text}
          onCancel={flows.close}
          testId="import-failed"
          choices={[
            {
              text: t('cases.import.failed.confirm'),
              kind: 'primary',
              onClick: flows.close,
              testId: 'import-failed-ok',
            },
          ]}
        />
      );
    case 'archive': {
      const name = d.entry.name || lastComponent(d.entry.dir);
      return (
        <ChoiceDialog
          title={t('cases.export.title')}
          lead={t('cases.export.lead', { name })}
          message={t('cases.export.message')}
          onCancel={flows.close}
          testId="archive-dialog"
          choices={[
            { text: t('cases.cancel'), onClick: flows.close },
            {
              text: t('cases.export.case.only'),
              onClick: () => flows.chooseArchive(d.entry, 'files'),
              testId: 'archive-files',
            },
            {
              text: t('cases.export.with.videos'),
              kind: 'primary',
              onClick: () => flows.chooseArchive(d.entry, 'videos'),
              testId: 'archive-videos',
            },
          ]}
        />
      );
    }
    case 'delete': {
      const name = d.entry.name || lastComponent(d.entry.dir);
      return (
        <ChoiceDialog
          title={t('cases.delete.title')}
          message={t('cases.delete.message', { name })}
          onCancel={flows.close}
          testId="delete-dialog"
          choices={[
            { text: t('cases.cancel'), onClick: flows.close },
            {
              text: t('cases.delete.confirm'),
              kind: 'danger',
              onClick: () => flows.confirmRemove(d.entry),
              testId: 'delete-confirm',
            },
          ]}
        />
      );
    }
  }
}
