// The case dashboard: the case at a glance (profile facts, figures, progress, to-dos, recent
// notes), the case notes, and the profile form opened from the head.
import { useState } from 'react';
import { presentationStore } from '../../../shell/presentation';
import { useStore } from '../../../stores/createStore';
import { useCaseInfo } from '../../../stores/caseHooks';
import { lastComponent } from '../../library/naming';
import css from './dashboard.module.css';
import { Hero } from './Hero';
import { NotesCard } from './NotesCard';
import { ProfileForm } from './ProfileForm';
import { Progress } from './Progress';
import { ActivityCard, PendingCard } from './SideCards';
import { useCaseNotes, useCaseStats } from './useDashboardData';
import { useProfileForm } from './useProfileForm';

export function Dashboard({ caseDir }: { caseDir: string }) {
  const info = useCaseInfo();
  const presenting = useStore(presentationStore);
  const [editing, setEditing] = useState(false);
  const profile = useProfileForm(editing);
  const stats = useCaseStats(caseDir);
  const notes = useCaseNotes(caseDir);
  const name = info?.name || lastComponent(caseDir);

  const toggleEdit = () => {
    if (editing) profile.reset();
    setEditing(!editing);
  };

  return (
    <div className={`${css.page} ${presenting ? css.readOnly : ''}`} data-testid="dashboard">
      <Hero name={name} form={profile.form} editing={editing} onToggleEdit={toggleEdit} />
      {editing && <ProfileForm state={profile} disabled={presenting} />}
      <div className={css.columns}>
        <div className={css.column}>
          <Progress stats={stats} />
          <NotesCard notes={notes} readOnly={presenting} />
        </div>
        <div className={css.column}>
          <PendingCard form={profile.form} stats={stats} />
          <ActivityCard notes={notes} />
        </div>
      </div>
    </div>
  );
}
