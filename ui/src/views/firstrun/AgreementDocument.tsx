// One agreement document: its sections with their paragraphs (emphasised ones in bold).
import css from './firstrun.module.css';
import { AGREEMENTS, type AgreementTab } from './agreements';

export function AgreementDocument({ tab }: { tab: AgreementTab }) {
  return (
    <div className={css.doc} data-testid="agreement-text" lang="en">
      {AGREEMENTS[tab].map((section) => (
        <section key={section.title}>
          <h3>{section.title}</h3>
          {section.paragraphs.map((para, i) => (
            <p key={i} className={para.emphasis ? css.em : undefined}>
              {para.text}
            </p>
          ))}
        </section>
      ))}
    </div>
  );
}
