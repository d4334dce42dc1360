// The changes made to the docx package's bundle as the page is built: the SHA-1 that tells the
// media apart and the ZIP entries of pictures come from packaging.ts. The package's own SHA-1 runs
// at about 15 MB/s in the web view, and it deflated JPEG and PNG pictures again for a gain of
// about 2%: for a book of 1,240 shots the two took 5.5 of the 7.5 s that building the document
// took. The names, the XML and every part's bytes stay as they were; only the pictures' ZIP
// entries are stored instead of deflated.

/** The bundle this applies to: the package's ES module. */
export const DOCX_BUNDLE = /[\\/]node_modules[\\/]docx[\\/]dist[\\/]index\.mjs$/;

const REPLACEMENTS: readonly { from: string; to: string }[] = [
  {
    from: 'var hashedId = (data) => Array.from(sha1(',
    to: 'var hashedId = (data) => Array.from(__packagingSha1(',
  },
  {
    from: '[path, bytesOf$2(data)]',
    to: '[path, __packagingZipEntry(path, bytesOf$2(data))]',
  },
];

/**
 * The bundle's code with the replacements made and the helpers imported from `helpers` (the path
 * of packaging.ts). Fails, naming it, when a text to replace is not found exactly once: a new
 * version of the package must be looked at again rather than left as it is.
 */
export function patchDocxBundle(code: string, helpers: string): string {
  let out = code;
  for (const { from, to } of REPLACEMENTS) {
    const at = out.indexOf(from);
    if (at < 0 || out.indexOf(from, at + 1) >= 0) throw new Error(`docx bundle: "${from}" is not found exactly once`);
    out = out.slice(0, at) + to + out.slice(at + from.length);
  }
  const imports = `import { sha1 as __packagingSha1, zipEntry as __packagingZipEntry } from ${JSON.stringify(helpers)};\n`;
  return imports + out;
}
