// The material tab ("Material & chapters"): the current project's videos, sequences and image sets
// with their files, metadata, hashes, trust credentials and preset categories; adding by buttons,
// pickers and dropped files; the order of the videos; the copy-into-case choice; and the case's
// categories (the document's chapters).
import { Film, Images, ListVideo, Square, Upload } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { useI18n } from '../../../i18n/useI18n';
import { presentationStore } from '../../../shell/presentation';
import { useStore } from '../../../stores/createStore';
import { setTagProject } from '../../../stores/tagStore';
import type { VideoView } from '../../../stores/caseStore';
import { useCurrentProject } from '../../../stores/caseHooks';
import { ChoiceDialog } from '../../common/ChoiceDialog';
import { useNotices } from '../../common/Notices';
import { ProgressBar } from '../../common/ProgressBar';
import ui from '../../common/ui.module.css';
import { addVideos, DROP_NOTICE_MS, onlyFiles } from './addMaterial';
import { CategoriesCard } from './CategoriesCard';
import { CopySetting } from './CopySetting';
import { hashProgressStore, stopHashing } from './hashJob';
import { ImageSetDialog } from './ImageSetDialog';
import { planDrop } from './materialFiles';
import { pickVideos } from './pickFiles';
import { RemoveVideoDialog } from './RemoveVideoDialog';
import { SequenceDialog } from './SequenceDialog';
import { TrustDialog, type TrustContext } from './TrustCell';
import { shownTrustTitle, storedTrustTitle, TRUST_TITLE_META } from './trustTitle';
import { useFileDrop } from './useFileDrop';
import { useMaterialData } from './useMaterialData';
import { useRelocate } from './useRelocate';
import { videoLabel } from './videoFacts';
import { VideoTable } from './VideoTable';
import css from './material.module.css';

export default function MaterialView() {
  const { t } = useI18n();
  const project = useCurrentProject();
  const presenting = useStore(presentationStore);
  const { notify } = useNotices();
  const data = useMaterialData(project, (text) => notify('err', text));
  const hashing = useStore(hashProgressStore);
  const relocate = useRelocate();
  const [sequence, setSequence] = useState<string[] | null>(null);
  const [imageSet, setImageSet] = useState<string[] | null>(null);
  const [chooser, setChooser] = useState<string[] | null>(null);
  const [removing, setRemoving] = useState<VideoView | null>(null);
  const [trustFile, setTrustFile] = useState<{ video: VideoView; path: string } | null>(null);
  const [adding, setAdding] = useState(false);
  const [addRuns, setAddRuns] = useState(0);

  useEffect(() => setTagProject(project.id), [project.id]);

  const defaultTitle = t('project_settings.trust.title');
  const trustTitle = shownTrustTitle(data.trustTitle, defaultTitle);

  const runAdd = useCallback(
    async (paths: string[]) => {
      if (paths.length === 0) return 0;
      setAdding(true);
      try {
        return await addVideos(paths, notify);
      } finally {
        setAdding(false);
        setAddRuns((n) => n + 1);
      }
    },
    [notify],
  );

  const onDrop = useCallback(
    async (dropped: string[]) => {
      // Folders and other non-files are named in a notice and left out.
      const paths = await onlyFiles(dropped, notify);
      if (paths.length === 0 && dropped.length > 0) return;
      const plan = planDrop(paths);
      if (plan.kind === 'unsupported') notify('info', t('project_settings.drop.unsupported'), DROP_NOTICE_MS);
      else if (plan.kind === 'mixed') notify('info', t('project_settings.drop.mixed'), DROP_NOTICE_MS);
      else if (plan.kind === 'images') setImageSet(plan.paths);
      else if (plan.kind === 'video') void runAdd(plan.paths);
      else setChooser(plan.paths);
    },
    [notify, runAdd, t],
  );
  const dragOver = useFileDrop((paths) => void onDrop(paths), !presenting && !!project.id);

  const saveTrustTitle = async (input: string) => {
    const stored = storedTrustTitle(input, defaultTitle);
    try {
      await api.caseMetaSet(TRUST_TITLE_META, stored);
      data.setTrustTitle(stored);
    } catch (e) {
      notify('err', errorMessage(e));
    }
  };

  const trustCtx: TrustContext = {
    trust: data.trust,
    title: trustTitle,
    presenting,
    reload: data.reloadTrust,
    onError: (text) => notify('err', text),
    onMissingFile: () => notify('err', t('project_settings.trust.file.missing')),
  };

  const hasVideos = project.videos.length > 0;
  return (
    <div
      className={`${css.page} ${presenting ? 'demo-readonly' : ''}`}
      data-testid="material-view"
      data-add-runs={addRuns}
    >
      <header className={css.pageHead}>
        <div className={css.titles}>
          <h1 className={css.pageTitle}>{t('project_settings.title')}</h1>
          <p className={css.pageSub}>
            {project.name
              ? t('project_settings.subtitle', { name: project.name, n: project.videos.length })
              : t('project_settings.no.project')}
          </p>
        </div>
        <div className={css.addButtons}>
          {hasVideos && <CopySetting hasVideos presenting={presenting} />}
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={presenting || adding || !project.id}
            onClick={() => void pickVideos(true).then(runAdd, (e) => notify('err', errorMessage(e)))}
            title={t('project_settings.add.normal.hint')}
            data-testid="add-videos"
          >
            <Film size={16} />
            {t('project_settings.add.normal.title')}
          </button>
          <button
            type="button"
            className={ui.btn}
            disabled={presenting || !project.id}
            onClick={() => setSequence([])}
            title={t('project_settings.add.sequence.hint')}
            data-testid="add-sequence"
          >
            <ListVideo size={16} />
            {t('project_settings.add.sequence.title')}
          </button>
          <button
            type="button"
            className={ui.btn}
            disabled={presenting || !project.id}
            onClick={() => setImageSet([])}
            title={t('project_settings.add.images.hint')}
            data-testid="add-images"
          >
            <Images size={16} />
            {t('project_settings.add.images.title')}
          </button>
        </div>
      </header>

      {hashing.running && (
        <div className={`${ui.notice} ${ui.noticeInfo} ${css.progress}`} data-testid="hash-progress">
          <span className={css.progressText}>
            {t('project_settings.hash.progress', { done: hashing.done, total: hashing.total })}
          </span>
          <ProgressBar percent={hashing.total ? (100 * hashing.done) / hashing.total : 0} />
          <button type="button" className={`${ui.btn} ${ui.small}`} onClick={stopHashing} data-testid="hash-stop">
            <Square size={12} />
            {t('project_settings.hash.stop')}
          </button>
        </div>
      )}

      {!hasVideos && <CopySetting hasVideos={false} presenting={presenting} />}

      {hasVideos ? (
        <VideoTable
          project={project}
          trustTitle={trustTitle}
          onTrustTitle={(v) => void saveTrustTitle(v)}
          ctx={{
            projectId: project.id,
            tags: data.tags,
            presets: data.presets,
            shotCounts: data.shotCounts,
            missing: data.missing,
            trust: trustCtx,
            presenting,
            onPresets: data.setPresets,
            onRemove: setRemoving,
            onRelocate: relocate.start,
            onTrustDialog: (video, path) => setTrustFile({ video, path }),
            onError: (text) => notify('err', text),
          }}
        />
      ) : (
        <section className={`${ui.card} ${css.emptyCard}`} data-testid="material-empty">
          <Upload size={28} className={css.emptyIcon} />
          <div className={ui.emptyTitle}>{t('project_settings.empty.title')}</div>
          <p className={css.emptyText}>{t('project_settings.empty.body')}</p>
        </section>
      )}

      <CategoriesCard
        tags={data.tags}
        presenting={presenting}
        onTags={data.setTags}
        onDeleted={(tagId) => {
          for (const [vid, ids] of data.presets)
            if (ids.includes(tagId))
              data.setPresets(
                vid,
                ids.filter((id) => id !== tagId),
              );
        }}
      />

      {dragOver && (
        <div className={css.dropZone} data-testid="drop-zone">
          <Upload size={32} />
          <span>{t('project_settings.drop.hint')}</span>
        </div>
      )}

      {sequence && <SequenceDialog initialPaths={sequence} onClose={() => setSequence(null)} notify={notify} />}
      {imageSet && <ImageSetDialog dropped={imageSet} onClose={() => setImageSet(null)} notify={notify} />}
      {chooser && (
        <ChoiceDialog
          title={t('project_settings.drop.chooserTitle', { n: chooser.length })}
          message={t('project_settings.drop.chooserBody')}
          onCancel={() => setChooser(null)}
          testId="drop-chooser"
          choices={[
            {
              text: t('project_settings.drop.separate'),
              onClick: () => {
                const paths = chooser;
                setChooser(null);
                void runAdd(paths).then(
                  (n) => n === 0 && notify('info', t('project_settings.drop.nothingAdded'), DROP_NOTICE_MS),
                );
              },
            },
            {
              text: t('project_settings.drop.sequence'),
              kind: 'primary',
              onClick: () => {
                setSequence(chooser);
                setChooser(null);
              },
            },
          ]}
        />
      )}
      {removing && (
        <RemoveVideoDialog video={removing} label={videoLabel(removing)} onClose={() => setRemoving(null)} />
      )}
      {trustFile && (
        <TrustDialog video={trustFile.video} path={trustFile.path} ctx={trustCtx} onClose={() => setTrustFile(null)} />
      )}
      {relocate.dialog}
    </div>
  );
}
