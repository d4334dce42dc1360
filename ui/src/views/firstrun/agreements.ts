// The agreement documents shown at first run and in the agreement viewer: the terms of service,
// the privacy policy and the open-source licence notices. They are in English whatever the
// interface language. A new version of the texts takes a new acceptance key (see firstRunKeys).

export type AgreementTab = 'terms' | 'privacy' | 'licenses';

export interface Paragraph {
  text: string;
  emphasis?: boolean;
}

export interface Section {
  title: string;
  paragraphs: Paragraph[];
}

export const AGREEMENT_VERSION = '2026-09-12';

const p = (...texts: string[]): Paragraph[] => texts.map((text) => ({ text }));
const strong = (text: string): Paragraph => ({ text, emphasis: true });

const TERMS: Section[] = [
  {
    title: '1. Scope',
    paragraphs: p(
      'These terms govern your use of Vellicor, a desktop application for reviewing evidence videos, taking screenshots and assembling them into documents. By selecting “I have read and accept” you agree to them.',
    ),
  },
  {
    title: '2. Licence to use',
    paragraphs: p(
      'You may install and use the application on computers you own or control, for your own professional or personal work. You may not resell, sublicense or redistribute the application except as the open-source licences of its components allow.',
    ),
  },
  {
    title: '3. Your material stays yours',
    paragraphs: [
      strong('Cases, videos, screenshots and documents remain on your computer and belong to you or to your clients.'),
      ...p('The application processes them locally. Nothing you open in it is uploaded by the application.'),
    ],
  },
  {
    title: '4. Your responsibilities',
    paragraphs: p(
      'You are responsible for having the right to use the material you process, for keeping case folders backed up, and for checking every generated document before you rely on it or file it.',
    ),
  },
  {
    title: '5. Evidence integrity',
    paragraphs: p(
      'The application records file sizes, times and SHA-256 hashes to help you show where a screenshot came from. It does not certify evidence; whether material is admissible is decided by the competent court or authority.',
    ),
  },
  {
    title: '6. Updates',
    paragraphs: p(
      'New versions may be offered inside the application. Installing them is your choice. Changes to these terms are announced in the application and take effect when you accept them.',
    ),
  },
  {
    title: '7. No warranty',
    paragraphs: [
      strong('The application is provided “as is”, without warranties of any kind, to the extent the law permits.'),
    ],
  },
  {
    title: '8. Limitation of liability',
    paragraphs: p(
      'To the extent the law permits, the maker is not liable for indirect or consequential loss, lost data or lost profits arising from the use of the application.',
    ),
  },
  {
    title: '9. Ending these terms',
    paragraphs: p(
      'You may stop using the application at any time by uninstalling it. Your case folders are not affected.',
    ),
  },
  {
    title: '10. Governing law and contact',
    paragraphs: p(
      'These terms are governed by the law of the place where the maker is established, unless mandatory consumer law provides otherwise. Questions: use “Contact us” in the Help center.',
    ),
  },
];

const PRIVACY: Section[] = [
  {
    title: '1. What stays on your computer',
    paragraphs: [
      strong('Case data never leaves your computer through the application.'),
      ...p('Case databases, videos, screenshots, notes and documents are stored only in the folders you choose.'),
    ],
  },
  {
    title: '2. Diagnostics (optional)',
    paragraphs: p(
      'If you allow it, the application sends a short report when it fails to start: an error code, up to 300 characters of error text, the program version, the operating system, processor, memory and the web engine’s version. It never contains case names, file names or case content.',
    ),
  },
  {
    title: '3. Update checks',
    paragraphs: p(
      'The application asks the maker’s service for information about new versions. The request carries no personal data beyond what any network request reveals, such as your IP address.',
    ),
  },
  {
    title: '4. Local settings',
    paragraphs: p(
      'Your preferences (language, library folder, document format) are stored on this computer only and are not part of any case.',
    ),
  },
  {
    title: '5. Your choices',
    paragraphs: p(
      'You can turn diagnostics off at any time in Settings → Privacy. Removing the application removes its settings; your case folders remain until you delete them.',
    ),
  },
  { title: '6. Contact', paragraphs: p('For questions about privacy, use “Contact us” in the Help center.') },
];

const LICENSES: Section[] = [
  {
    title: '1. Interface libraries',
    paragraphs: p(
      'React and React DOM (MIT), Radix UI primitives (MIT), TanStack Virtual (MIT), dnd kit (MIT), Konva and React Konva (MIT), Lucide icons (ISC).',
    ),
  },
  { title: '2. Document libraries', paragraphs: p('docx (MIT), pdf-lib (MIT), fflate (MIT), node-qrcode (MIT).') },
  {
    title: '3. Core libraries',
    paragraphs: p(
      'SQLCipher (BSD-style), OpenSSL (Apache 2.0), libzip (BSD-3-Clause), nlohmann/json (MIT), libjpeg-turbo, libpng, libwebp and giflib under their own permissive licences, GTK and WebKitGTK (LGPL).',
    ),
  },
  {
    title: '4. FFmpeg',
    paragraphs: p(
      'Video processing uses FFmpeg, licensed under the LGPL 2.1 or later (or the GPL, depending on the build). Its source code is available from ffmpeg.org.',
    ),
  },
];

export const AGREEMENTS: Record<AgreementTab, Section[]> = { terms: TERMS, privacy: PRIVACY, licenses: LICENSES };
