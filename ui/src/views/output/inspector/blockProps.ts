// What every block-kind field set receives, and its one way to change fields of its block.
import type { DocBlock, DocLayout, DocModel, DocSection } from '../../../book';
import type { InspectorProps } from '../doc/editorContract';
import { setBlockFields } from './blockEdits';

export interface BlockFieldsProps<B extends DocBlock> {
  book: DocModel;
  section: DocSection;
  block: B;
  layout: DocLayout | null;
  edit: InspectorProps['edit'];
}

/** A setter of one field of the block, as one edit. */
export const fieldSetter =
  <B extends DocBlock>({ block, edit }: Pick<BlockFieldsProps<B>, 'block' | 'edit'>) =>
  <K extends keyof B & string>(key: K) =>
  (value: B[K] | undefined) =>
    edit((b) => setBlockFields(b, block.id, { [key]: value }));
