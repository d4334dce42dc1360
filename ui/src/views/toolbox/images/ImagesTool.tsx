// The images tool: turns a folder of images into a Word document of picture tables. The form sets
// the grid and compression, the preview shows the first page, and a finished document waits in a
// temporary file until the user saves it somewhere or cancels.
import { useCallback, useRef, useState } from 'react';
import { errorMessage } from '../../../api/appError';
import { useI18n } from '../../../i18n/useI18n';
import { ProgressBar } from '../../common/ProgressBar';
import { pickFolder } from '../../common/pickFolder';
import { useHistory } from '../history';
import { PlaceFailure, ResultDialog } from '../ResultDialog';
import { formatSize } from '../toolboxLogic';
import { ErrorLine, ResultCard, RunBar } from '../ToolParts';
import { useLeaveSignal } from '../useToolRun';
import { pageCount } from '../../../workers/pictureGrid';
import { ImagesForm } from './ImagesForm';
import { ImagesHistory } from './ImagesHistory';
import { ImagesPreview } from './ImagesPreview';
import { docxOptionsOf, INITIAL_SETTINGS, layoutOf, type ImagesSettings } from './imagesSettings';
import { loadFolder, type LoadedImage } from './imagesWork';
import { useGeneration } from './useGeneration';
import css from '../toolbox.module.css';

export default function ImagesTool() {
  const { t } = useI18n();
  const [folder, setFolder] = useState('');
  const [loaded, setLoaded] = useState<{ images: LoadedImage[]; thumbnails: string[] }>({ images: [], thumbnails: [] });
  const [settings, setSettings] = useState<ImagesSettings>(INITIAL_SETTINGS);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState('');
  const [result, setResult] = useState<{ out: string; count: number; pages: number } | null>(null);
  const history = useHistory('images', (detail) => setError(t('toolbox.images.err.history', { detail })));
  const gen = useGeneration(useCallback((text: string) => setError(text), []));
  const leaveSignal = useLeaveSignal();
  const choosing = useRef(false);

  const { images, thumbnails } = loaded;
  const layout = layoutOf(settings);
  const pages = pageCount(images.length, layout.perPage);
  const totalBytes = images.reduce((sum, i) => sum + i.size, 0);
  const generating = gen.busy;
  const busy = loading || generating;

  const chooseFolder = async () => {
    // Busy from the click: a second click while the dialog is open or the folder loads does nothing.
    if (choosing.current || busy) return;
    choosing.current = true;
    setLoading(true);
    try {
      await loadChosen();
    } finally {
      choosing.current = false;
      setLoading(false);
    }
  };

  const loadChosen = async () => {
    let dir: string | null;
    try {
      dir = await pickFolder(folder || undefined);
    } catch (e) {
      setError(errorMessage(e));
      return;
    }
    if (!dir) return;
    setFolder(dir);
    setError('');
    setResult(null);
    try {
      const next = await loadFolder(dir, leaveSignal());
      if (next.images.length === 0) setError(t('toolbox.images.err.no.images'));
      setLoaded(next);
    } catch (e) {
      setError(t('toolbox.images.err.load', { detail: errorMessage(e) }));
    }
  };

  const start = () => {
    if (images.length === 0 || choosing.current) return;
    setError('');
    setResult(null);
    void gen.generate(images, docxOptionsOf(settings), settings.quality, settings.resolution);
  };

  const place = async (out: string) => {
    try {
      await gen.ready!.file.finish(out);
    } catch (e) {
      throw new PlaceFailure(`[docxFinish] ${errorMessage(e)}`);
    }
  };

  const saved = (out: string) => {
    const docBytes = gen.ready?.docBytes ?? 0;
    gen.placed();
    setResult({ out, count: images.length, pages });
    void history.add([
      { inputDir: folder, count: images.length, pages, output: out, imageBytes: totalBytes, docBytes, ts: Date.now() },
    ]);
  };

  const progress = gen.progress;
  return (
    <div className={css.tool}>
      <div className={css.columns}>
        <div className={css.main}>
          <ImagesForm
            folder={folder}
            settings={settings}
            busy={busy}
            onPickFolder={() => void chooseFolder()}
            onChange={(patch) => setSettings((s) => ({ ...s, ...patch }))}
          />
          <RunBar
            label={t(generating ? 'toolbox.images.busy' : 'toolbox.images.start')}
            disabled={busy || images.length === 0}
            onRun={start}
            note={
              images.length === 0
                ? t('app.loading.view')
                : t('toolbox.images.summary', { count: images.length, size: formatSize(totalBytes), pages })
            }
          />
          {(progress || gen.packing) && (
            <div className={css.progress} data-testid="images-progress">
              <ProgressBar percent={gen.packing ? 100 : Math.round((progress!.done / progress!.total) * 100)} />
              <span className={css.progressText}>
                {gen.packing
                  ? t('toolbox.images.progress.packing')
                  : t('toolbox.images.progress.compressing', { done: progress!.done, total: progress!.total })}
              </span>
            </div>
          )}
          {result && (
            <ResultCard
              text={t('toolbox.images.done', { count: result.count, pages: result.pages })}
              file={result.out}
            />
          )}
          <ErrorLine text={error} />
        </div>
        <ImagesPreview
          layout={layout}
          headerText={settings.headerText}
          landscape={settings.landscape}
          verticalFirst={settings.verticalFirst}
          showFileName={settings.showFileName}
          images={images}
          thumbnails={thumbnails}
        />
      </div>
      {gen.ready && (
        <ResultDialog
          title={t('toolbox.images.modal.title')}
          message={t('toolbox.images.modal.desc', { count: images.length, pages })}
          baseName="图片文档"
          place={place}
          onCancel={gen.discard}
          onSaved={saved}
          testId="images-dialog"
        />
      )}
      <ImagesHistory entries={history.entries} />
    </div>
  );
}
