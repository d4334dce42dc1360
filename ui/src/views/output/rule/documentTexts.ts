// The printed words of a rule export, in the document language of the profile: the evidence
// list's title and note, its column headers (the book's table words, with the profile's hash
// label) and the page labels (the book's). The DOCX and the PDF of an export get the same ones.
import { printedTexts } from '../../../book/layout/printedTexts';
import { currentLanguage } from '../../../i18n/translate';
import type { Terms } from '../../../profiles/profiles';
import { settingsStore } from '../../../settings/settings';
import type { PictureTexts } from '../../../workers/types';
import { editorProfileOf } from '../doc/docProfileTexts';

/** The evidence list's title and note by document language; en-US for any other. */
const EVIDENCE_WORDS: Record<string, [title: string, note: string]> = {
  'zh-CN': ['证据来源清单', '本证据册对应视频文件的 SHA-256 哈希（用于核验视频原始性）'],
  'zh-Hant': ['證據來源清單', '本證據冊對應影片檔案的 SHA-256 雜湊值（用於核驗影片原始性）'],
  'en-US': [
    'Evidence source list',
    'SHA-256 hashes of the video files behind this evidence book (to verify that the videos are original)',
  ],
  'es-419': [
    'Lista de fuentes de prueba',
    'Hashes SHA-256 de los archivos de video de este libro de pruebas (para verificar que los videos son originales)',
  ],
  'pt-BR': [
    'Lista de fontes das provas',
    'Hashes SHA-256 dos arquivos de vídeo deste livro de provas (para verificar a originalidade dos vídeos)',
  ],
  'fr-FR': [
    'Liste des sources des pièces',
    'Empreintes SHA-256 des fichiers vidéo de ce recueil de preuves (pour vérifier l’authenticité des vidéos)',
  ],
  'de-DE': [
    'Verzeichnis der Beweisquellen',
    'SHA-256-Prüfsummen der Videodateien dieses Beweisbands (zur Prüfung, ob die Videos unverändert sind)',
  ],
  'ru-RU': [
    'Перечень источников доказательств',
    'Хеш-суммы SHA-256 видеофайлов этого сборника доказательств (для проверки подлинности видео)',
  ],
  'id-ID': [
    'Daftar Sumber Bukti',
    'Hash SHA-256 berkas video dalam buku bukti ini (untuk memverifikasi keaslian video)',
  ],
  'vi-VN': [
    'Danh sách nguồn chứng cứ',
    'Mã băm SHA-256 của các tệp video trong tập chứng cứ này (để xác minh tính nguyên gốc của video)',
  ],
  'ja-JP': ['証拠出所一覧', '本証拠冊に対応する動画ファイルの SHA-256 ハッシュ（動画の原本性の検証用）'],
  'ko-KR': ['증거 출처 목록', '이 증거집에 해당하는 비디오 파일의 SHA-256 해시(비디오 원본 여부 검증용)'],
  'it-IT': [
    'Elenco delle fonti di prova',
    'Hash SHA-256 dei file video di questo fascicolo probatorio (per verificare l’originalità dei video)',
  ],
  'nl-NL': [
    'Lijst van bewijsbronnen',
    'SHA-256-hashes van de videobestanden in dit bewijsdossier (om te controleren of de video’s origineel zijn)',
  ],
};

export function ruleDocumentTexts(language: string, terms?: Partial<Terms>): PictureTexts {
  const texts = printedTexts({ language, terms });
  const [evidenceTitle, evidenceNote] = EVIDENCE_WORDS[language] ?? EVIDENCE_WORDS['en-US']!;
  return {
    evidenceTitle,
    evidenceNote,
    columns: [texts.tblFile, texts.tblDuration, texts.tblSize, texts.tblHash],
    pageOf: texts.pageOf,
    pageOnly: texts.pageOnly,
  };
}

/** The words for the profile the settings and the interface language give now. */
export function currentRuleDocumentTexts(): PictureTexts {
  const profile = editorProfileOf(settingsStore.get(), currentLanguage());
  return ruleDocumentTexts(profile.language, profile.terms);
}
