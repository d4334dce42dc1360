// The block inspector: the selected figure of a feature block, else the fields of the selected
// block's kind with the reset of the kinds that have one.
import type { ReactNode } from 'react';
import type { DocBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { InspectorProps } from '../doc/editorContract';
import { BlankFields } from './BlankFields';
import { findBlock } from './blockContext';
import { canResetBlock, resetBlock, RESETTABLE_KINDS } from './blockEdits';
import type { BlockFieldsProps } from './blockProps';
import { CoverFields } from './CoverFields';
import { DividerFields } from './DividerFields';
import { FeatureFields } from './FeatureFields';
import { FigureFields } from './FigureFields';
import { GridFields } from './GridFields';
import { Group } from './Group';
import { NotesIndexFields } from './NotesIndexFields';
import { KIND_KEYS } from './options';
import { PageSetupFields } from './PageSetupFields';
import { SourceFields } from './SourceFields';
import { TextBlockFields } from './TextBlockFields';
import { TocFields } from './TocFields';

function KindFields(props: BlockFieldsProps<DocBlock>): ReactNode {
  const { block } = props;
  switch (block.kind) {
    case 'cover':
      return <CoverFields {...props} block={block} />;
    case 'toc':
      return <TocFields {...props} block={block} />;
    case 'source':
      return <SourceFields {...props} block={block} />;
    case 'blank':
      return <BlankFields {...props} block={block} />;
    case 'pageSetup':
      return <PageSetupFields {...props} block={block} />;
    case 'grid':
      return <GridFields {...props} block={block} />;
    case 'heading':
    case 'text':
      return <TextBlockFields {...props} block={block} />;
    case 'notesIndex':
      return <NotesIndexFields {...props} block={block} />;
    case 'divider':
      return <DividerFields {...props} block={block} />;
    case 'feature':
      return <FeatureFields {...props} block={block} />;
  }
}

export function BlockInspector(props: InspectorProps) {
  const { t } = useI18n();
  const { book, selection, edit } = props;
  const figure = selection.figure ? findBlock(book, selection.figure.blockId) : null;
  if (selection.figure && figure?.block.kind === 'feature') {
    return (
      <Group title={t('doc.blk.feature')} testId="insp-block">
        <FigureFields
          key={`${figure.block.id}:${selection.figure.shotId}`}
          block={figure.block}
          shotId={selection.figure.shotId}
          shots={props.shots}
          edit={edit}
          setShotFocus={props.setShotFocus}
        />
      </Group>
    );
  }
  const place = findBlock(book, selection.blockId);
  if (!place) return <p className={`${ui.hint}`}>{t('doc.insp.noBlock')}</p>;
  const { block } = place;
  const resettable = RESETTABLE_KINDS.includes(block.kind);
  return (
    <Group
      title={t(KIND_KEYS[block.kind])}
      canReset={resettable && canResetBlock(book, block)}
      onReset={resettable ? () => edit((b) => resetBlock(b, block.id)) : undefined}
      testId="insp-block"
    >
      <KindFields key={block.id} book={book} section={place.section} block={block} layout={props.layout} edit={edit} />
    </Group>
  );
}
