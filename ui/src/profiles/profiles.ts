// The 23 document profiles: for one legal system or region, the document language, paper, date
// format, number style, size unit and the twelve legal terms that the document builders print.
import type { NumberStyle, SizeUnit } from '../settings/settings';

export const TERM_KEYS = [
  'bookTitle', 'exhibitListTitle', 'exhibitPrefix', 'partyPlaintiff', 'partyDefendant', 'counselLabel',
  'crossExamTitle', 'tocTitle', 'notesIndexTitle', 'trustLabel', 'courtLabel', 'hashLabel',
] as const;

export type TermKey = (typeof TERM_KEYS)[number];
export type Terms = Record<TermKey, string>;

export interface DocProfile {
  id: string;
  label: string;
  docLocale: string;
  paper: string;
  dateFormat: string;
  numberStyle: NumberStyle;
  sizeUnit: SizeUnit;
  terms: Terms;
}

export const PAPER_NAMES = ['A4', 'Letter', 'Legal', 'A5', 'B5', 'A3'] as const;
export const DATE_FORMATS = ['YYYY-MM-DD', 'YYYY/MM/DD', 'YYYY.MM.DD', 'DD/MM/YYYY', 'MM/DD/YYYY', 'DD.MM.YYYY'] as const;

const US_TERMS: Terms = {
  bookTitle: 'Vellicor',
  exhibitListTitle: 'Exhibit sources',
  exhibitPrefix: 'Exhibit',
  partyPlaintiff: 'Plaintiff',
  partyDefendant: 'Defendant',
  counselLabel: 'Attorney',
  crossExamTitle: 'Cross-examination',
  tocTitle: 'Contents',
  notesIndexTitle: 'Notes index',
  trustLabel: 'Trust credential',
  courtLabel: 'Court',
  hashLabel: 'SHA-256',
};

/** Terms of a non-English profile in term-key order, without the hash label (always "SHA-256"). */
function terms(...texts: string[]): Terms {
  const out = { hashLabel: 'SHA-256' } as Terms;
  TERM_KEYS.slice(0, 11).forEach((k, i) => (out[k] = texts[i]));
  return out;
}

type Row = [id: string, label: string, docLocale: string, paper: string, dateFormat: string, style: NumberStyle, terms: Terms];

const ROWS: Row[] = [
  ['us', 'United States', 'en-US', 'Letter', 'MM/DD/YYYY', 'western', US_TERMS],
  ['gb', 'England & Wales', 'en-US', 'A4', 'DD/MM/YYYY', 'western', { ...US_TERMS, partyPlaintiff: 'Claimant', counselLabel: 'Solicitor' }],
  ['ca', 'Canada', 'en-US', 'Letter', 'YYYY-MM-DD', 'western', { ...US_TERMS, counselLabel: 'Counsel' }],
  ['au', 'Australia', 'en-US', 'A4', 'DD/MM/YYYY', 'western', { ...US_TERMS, partyPlaintiff: 'Applicant / Plaintiff', partyDefendant: 'Respondent / Defendant', counselLabel: 'Counsel' }],
  ['in', 'India', 'en-US', 'A4', 'DD/MM/YYYY', 'indian', { ...US_TERMS, exhibitListTitle: 'Annexure list', exhibitPrefix: 'Annexure', partyPlaintiff: 'Petitioner', partyDefendant: 'Respondent', counselLabel: 'Advocate', courtLabel: "Hon'ble Court" }],
  ['nz', 'New Zealand', 'en-US', 'A4', 'DD/MM/YYYY', 'western', { ...US_TERMS, counselLabel: 'Counsel' }],
  ['en-intl', 'English (International)', 'en-US', 'A4', 'DD/MM/YYYY', 'western', { ...US_TERMS, counselLabel: 'Counsel' }],
  ['de-DE', 'Deutsch', 'de-DE', 'A4', 'DD.MM.YYYY', 'european', terms('Beweisband', 'Beweismittelquellen', 'Anlage', 'Kläger', 'Beklagter', 'Rechtsanwalt', 'Gegenbeweis', 'Inhaltsverzeichnis', 'Anmerkungsverzeichnis', 'Vertrauensnachweis', 'Gericht')],
  ['fr-FR', 'Français', 'fr-FR', 'A4', 'DD/MM/YYYY', 'space', terms('Recueil de preuves', 'Sources des pièces', 'Pièce', 'Demandeur', 'Défendeur', 'Avocat', 'Contre-interrogatoire', 'Sommaire', 'Index des notes', 'Attestation de confiance', 'Tribunal')],
  ['es-419', 'Español (Latinoamérica)', 'es-419', 'Letter', 'DD/MM/YYYY', 'european', terms('Libro de pruebas', 'Fuentes de prueba', 'Prueba', 'Demandante', 'Demandado', 'Abogado', 'Contrainterrogatorio', 'Índice', 'Índice de notas', 'Credencial de confianza', 'Juzgado')],
  ['it-IT', 'Italiano', 'it-IT', 'A4', 'DD/MM/YYYY', 'european', terms('Fascicolo probatorio', 'Allegati', 'Allegato', 'Attore', 'Convenuto', 'Avvocato', 'Controinterrogatorio', 'Indice', 'Indice delle note', 'Attestazione di fiducia', 'Tribunale')],
  ['nl-NL', 'Nederlands', 'nl-NL', 'A4', 'DD-MM-YYYY', 'european', terms('Bewijsdossier', 'Bewijsstukken', 'Bijlage', 'Eiser', 'Gedaagde', 'Advocaat', 'Kruisverhoor', 'Inhoudsopgave', 'Notitie-index', 'Vertrouwensverklaring', 'Rechtbank')],
  ['pt-BR', 'Português (Brasil)', 'pt-BR', 'A4', 'DD/MM/YYYY', 'european', terms('Livro de provas', 'Fontes das provas', 'Anexo', 'Autor', 'Réu', 'Advogado', 'Contraditório', 'Sumário', 'Índice de notas', 'Credencial de confiança', 'Tribunal')],
  ['cn-mainland', '中国大陆', 'zh-CN', 'A4', 'YYYY-MM-DD', 'western', terms('证据册', '检材清单', '证据', '原告 / 申请人', '被告 / 被申请人', '代理人', '质证意见', '目录', '备注索引', '可信标识', '人民法院')],
  ['tw', '臺灣', 'zh-Hant', 'A4', 'YYYY/MM/DD', 'western', terms('證據冊', '檢材清單', '證據', '原告', '被告', '律師', '交互詰問意見', '目錄', '備註索引', '可信標識', '法院')],
  ['hk-en', 'Hong Kong (English)', 'en-US', 'A4', 'DD/MM/YYYY', 'western', { ...US_TERMS, partyPlaintiff: 'Claimant / Plaintiff', counselLabel: 'Solicitor' }],
  ['hk-zh', '香港（中文）', 'zh-Hant', 'A4', 'DD/MM/YYYY', 'western', terms('證據冊', '文件清單', '證物', '申索人 / 原告', '被告人', '律師', '盤問', '目錄', '備註索引', '可信標識', '法院')],
  ['ja-JP', '日本語', 'ja-JP', 'A4', 'YYYY/MM/DD', 'western', terms('証拠冊', '証拠品一覧', '甲第', '原告', '被告', '代理人', '反対尋問', '目次', '注記索引', '信頼情報', '裁判所')],
  ['ko-KR', '한국어', 'ko-KR', 'A4', 'YYYY.MM.DD', 'western', terms('증거집', '증거 출처', '갑 제', '원고', '피고', '대리인', '반대신문', '목차', '주석 색인', '신뢰 표식', '법원')],
  ['ru-RU', 'Русский', 'ru-RU', 'A4', 'DD.MM.YYYY', 'space', terms('Сборник доказательств', 'Перечень материалов', 'Приложение', 'Истец', 'Ответчик', 'Представитель', 'Перекрёстный допрос', 'Содержание', 'Указатель примечаний', 'Метка доверия', 'Суд')],
  ['id-ID', 'Bahasa Indonesia', 'id-ID', 'A4', 'DD/MM/YYYY', 'european', terms('Buku Bukti', 'Sumber Bukti', 'Bukti', 'Penggugat', 'Tergugat', 'Advokat', 'Pemeriksaan silang', 'Daftar Isi', 'Indeks Catatan', 'Kredensial Kepercayaan', 'Pengadilan')],
  ['vi-VN', 'Tiếng Việt', 'vi-VN', 'A4', 'DD/MM/YYYY', 'european', terms('Tập chứng cứ', 'Nguồn chứng cứ', 'Tài liệu', 'Nguyên đơn', 'Bị đơn', 'Luật sư', 'Đối chất', 'Mục lục', 'Mục ghi chú', 'Chứng nhận tin cậy', 'Tòa án')],
  ['custom', 'Other (custom)', 'en-US', 'A4', 'DD/MM/YYYY', 'western', US_TERMS],
];

/** The profiles in the order of the selector. */
export const PROFILES: readonly DocProfile[] = ROWS.map(([id, label, docLocale, paper, dateFormat, numberStyle, t]) => ({
  id, label, docLocale, paper, dateFormat, numberStyle, sizeUnit: 'metric', terms: t,
}));

export function findProfile(id: unknown): DocProfile | undefined {
  return PROFILES.find((p) => p.id === id);
}
