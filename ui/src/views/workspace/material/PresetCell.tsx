// The preset categories of one video: chips with a remove cross and a menu of every category with
// a check box. A change is stored at once, then every shot of the video gets the category added
// or removed and the project's tag links are reloaded.
import * as Menu from '@radix-ui/react-dropdown-menu';
import { Check, Plus, X } from 'lucide-react';
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import type { Tag } from '../../../api/records';
import { useI18n } from '../../../i18n/useI18n';
import type { VideoView } from '../../../stores/caseStore';
import { applyTags, loadTagLinks } from '../../../stores/tagStore';
import { TagGlyph } from '../../shots/TagGlyph';
import css from './material.module.css';

interface Props {
  video: VideoView;
  projectId: string;
  tags: Tag[];
  presetIds: number[];
  presenting: boolean;
  onPresets: (ids: number[]) => void;
  onError: (text: string) => void;
}

export function PresetCell({ video, projectId, tags, presetIds, presenting, onPresets, onError }: Props) {
  const { t } = useI18n();
  const chosen = presetIds.map((id) => tags.find((x) => x.id === id)).filter((x): x is Tag => !!x);

  const toggle = async (tagId: number) => {
    const on = !presetIds.includes(tagId);
    const next = on ? [...presetIds, tagId] : presetIds.filter((id) => id !== tagId);
    onPresets(next);
    try {
      await api.videoCategoriesSet(video.id, next);
      const shots = await api.shotsListVideo(video.id);
      const ids = (shots ?? []).map((s) => s.id);
      if (ids.length > 0) await applyTags(ids, on ? [tagId] : [], on ? [] : [tagId]);
      await loadTagLinks([projectId], true);
    } catch (e) {
      onError(errorMessage(e));
    }
  };

  return (
    <div className={css.presets} onClick={(e) => e.stopPropagation()}>
      {chosen.map((tag) => (
        <span key={tag.id} className={css.presetChip} title={tag.nameLong || tag.name}>
          <TagGlyph tag={tag} size={10} />
          <span className={css.presetName}>{tag.name}</span>
          {!presenting && (
            <button
              type="button"
              className={css.presetX}
              aria-label={t('project_settings.preset.remove', { name: tag.name })}
              onClick={() => void toggle(tag.id)}
            >
              <X size={10} />
            </button>
          )}
        </span>
      ))}
      <Menu.Root>
        <Menu.Trigger asChild disabled={presenting || !video.id}>
          <button
            type="button"
            className={chosen.length === 0 ? css.presetEmpty : css.presetAdd}
            aria-label={t('project_settings.preset.choose')}
            title={t('project_settings.preset.choose')}
            data-testid="preset-menu"
          >
            {chosen.length === 0 ? (
              video.kind === 'images' ? (
                t('project_settings.preset.emptyImages', { n: video.files.length })
              ) : (
                t('project_settings.preset.emptyCta')
              )
            ) : (
              <Plus size={12} />
            )}
          </button>
        </Menu.Trigger>
        <Menu.Portal>
          <Menu.Content className={css.menu} align="start" sideOffset={4}>
            {tags.length === 0 && <div className={css.menuEmpty}>{t('project_settings.preset.none')}</div>}
            {tags.map((tag) => (
              <Menu.CheckboxItem
                key={tag.id}
                className={css.menuItem}
                checked={presetIds.includes(tag.id)}
                onSelect={(e) => e.preventDefault()}
                onCheckedChange={() => void toggle(tag.id)}
              >
                <span className={css.menuCheck}>{presetIds.includes(tag.id) && <Check size={12} />}</span>
                <TagGlyph tag={tag} size={10} />
                <span>{tag.name}</span>
                {tag.nameLong && tag.nameLong !== tag.name && <span className={css.menuSub}>{tag.nameLong}</span>}
              </Menu.CheckboxItem>
            ))}
          </Menu.Content>
        </Menu.Portal>
      </Menu.Root>
    </div>
  );
}
