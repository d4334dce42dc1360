// The rule export's generated files: the shared table with the compression of a DOCX added.
import { Shrink } from 'lucide-react';
import { useState } from 'react';
import type { GeneratedFile } from '../../../api/records';
import { CASE_SIZE, formatBytes } from '../../../format/bytes';
import { useI18n } from '../../../i18n/useI18n';
import { GeneratedFilesTable } from '../files/GeneratedFilesTable';
import { RecompressDialog } from './RecompressDialog';
import type { RuleExportSession } from './ruleSession';

export function GeneratedFiles(props: {
  session: RuleExportSession;
  files: GeneratedFile[];
  loading: boolean;
  outDir: string;
}) {
  const { t } = useI18n();
  const { session, files } = props;
  const [compressing, setCompressing] = useState<GeneratedFile | null>(null);
  return (
    <>
      <GeneratedFilesTable
        files={files}
        loading={props.loading}
        outDir={props.outDir}
        testId="rule"
        sizeText={(bytes) => formatBytes(bytes, CASE_SIZE)}
        onRefresh={() => void session.loadFiles()}
        onOpen={(f) => session.openFile(f)}
        onFolder={(f) => session.openFolder(f)}
        onDelete={(f) => void session.deleteFile(f)}
        extra={{
          id: 'compress',
          label: (f) => (f.kind === 'docx' ? t('assemble.files.recompress') : t('assemble.files.recompress.disabled')),
          icon: <Shrink size={15} />,
          disabled: (f) => f.kind !== 'docx',
          run: (f) => {
            if (f.kind !== 'docx') session.notice('info', t('assemble.notice.recompress.docx.only'));
            else setCompressing(f);
          },
        }}
      />
      {compressing && (
        <RecompressDialog
          file={compressing}
          listed={files}
          outDir={props.outDir}
          onClose={() => setCompressing(null)}
          onDone={(message) => {
            setCompressing(null);
            session.notice('ok', message);
            void session.loadFiles();
          }}
        />
      )}
    </>
  );
}
