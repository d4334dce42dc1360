// A figure of a feature block: the shot's purpose of proof and note, prefilled from the figure's
// ref, else from the shot's own focus texts. A changed text (on losing the focus) goes into the
// ref as an edit and onto the shot through `setShotFocus`.
import { useState } from 'react';
import type { FeatureBlock } from '../../../book';
import { errorMessage } from '../../../api/appError';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { EditorShot, InspectorProps } from '../doc/editorContract';
import { setFigureTexts } from './blockEdits';
import { TextField } from './fields';
import css from './inspector.module.css';

export function FigureFields({
  block,
  shotId,
  shots,
  edit,
  setShotFocus,
}: {
  block: FeatureBlock;
  shotId: number;
  shots: readonly EditorShot[];
  edit: InspectorProps['edit'];
  setShotFocus: InspectorProps['setShotFocus'];
}) {
  const { t } = useI18n();
  const [error, setError] = useState('');
  const ref = block.refs.find((r) => r.shotId === shotId);
  const shot = shots.find((s) => s.id === shotId);
  const purpose = ref?.purpose ?? shot?.focusPurpose ?? '';
  const note = ref?.note ?? shot?.focusNote ?? '';
  const commit = (field: 'purpose' | 'note', text: string) => {
    const texts = { purpose, note, [field]: text };
    edit((b) => setFigureTexts(b, block.id, shotId, texts));
    // The shot keeps its own value of the field that did not change.
    const stored = {
      purpose: field === 'purpose' ? text : (shot?.focusPurpose ?? ''),
      note: field === 'note' ? text : (shot?.focusNote ?? ''),
    };
    setError('');
    setShotFocus(shotId, stored.purpose, stored.note).catch((e: unknown) => setError(errorMessage(e)));
  };
  return (
    <div className={css.figure} data-testid="insp-figure">
      <p className={`${css.figureName} ${ui.ellipsis}`} title={shot?.name}>
        {t('doc.fig.current', { name: shot?.name ?? `#${shotId}` })}
      </p>
      <TextField
        label={t('doc.f.purpose')}
        value={purpose}
        placeholder={t('doc.ph.purpose')}
        multiline
        onCommit={(text) => commit('purpose', text)}
        testId="insp-figure-purpose"
      />
      <TextField
        label={t('doc.f.note2')}
        value={note}
        placeholder={t('doc.ph.note2')}
        multiline
        onCommit={(text) => commit('note', text)}
        testId="insp-figure-note"
      />
      {error && <p className={ui.error}>{error}</p>}
    </div>
  );
}
