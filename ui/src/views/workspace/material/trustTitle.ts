// The case's trust title (the name under which files' trust credentials are stored): a stored
// title equal to the current default or to a default of any language counts as empty, so that the
// title follows the interface language until the user names it.

export const KNOWN_DEFAULT_TRUST_TITLES: readonly string[] = [
  '可信标识',
  '可信標識',
  'Trust credential',
  'Vertrauensmerkmal',
  'Marcadores de confianza',
  'Marqueur de confiance',
  'Tanda kepercayaan',
  'Identificativo di attendibilità',
  '信頼マーク',
  '신뢰 표식',
  'Betrouwbaarheidskenmerk',
  'Identificador de confiabilidade',
  'Метка доверия',
  'Dấu hiệu tin cậy',
];

export const TRUST_TITLE_META = 'trust_title';
export const legacyTrustTitleKey = (caseId: string) => `qorvex.trust.title.${caseId}`;

export function isDefaultTrustTitle(title: string, currentDefault: string): boolean {
  const v = title.trim();
  return v === currentDefault.trim() || KNOWN_DEFAULT_TRUST_TITLES.includes(v);
}

/** The title to show: the stored one, or the default when it is empty or a default. */
export function shownTrustTitle(stored: string | null | undefined, currentDefault: string): string {
  const v = (stored ?? '').trim();
  return !v || isDefaultTrustTitle(v, currentDefault) ? currentDefault : v;
}

/** The form to store: empty for a default title. */
export function storedTrustTitle(input: string, currentDefault: string): string {
  const v = input.trim();
  return isDefaultTrustTitle(v, currentDefault) ? '' : v;
}
