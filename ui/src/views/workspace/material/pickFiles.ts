// File pickers of the material tab: videos (one or several) and images.
import { shell } from '../../../platform/shell';
import { t } from '../../../i18n/translate';
import { IMAGE_EXTENSIONS, VIDEO_EXTENSIONS } from './materialFiles';

const asList = (answer: string | string[] | null): string[] =>
  answer === null ? [] : Array.isArray(answer) ? answer : [answer];

export async function pickVideos(multiple = true): Promise<string[]> {
  const answer = await shell.openDialog({
    title: t('project_settings.add.normal.title'),
    multiple,
    filters: [{ name: t('project_settings.picker.video'), extensions: VIDEO_EXTENSIONS }],
  });
  return asList(answer);
}

export async function pickImages(): Promise<string[]> {
  const answer = await shell.openDialog({
    title: t('project_settings.add.images.title'),
    multiple: true,
    filters: [{ name: t('project_settings.add.images.filter'), extensions: IMAGE_EXTENSIONS }],
  });
  return asList(answer);
}
