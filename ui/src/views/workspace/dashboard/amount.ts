// Money amounts of the case profile: the input filter of the amount field and the amount written
// in Chinese capital numerals (人民币大写) for the preview.

const NUMERALS = '零壹贰叁肆伍陆柒捌玖';
const PLACES = ['', '拾', '佰', '仟'];
const GROUP_UNITS = ['', '万', '亿', '万亿'];

/** Keeps digits and the first ".", with at most two digits after it. */
export function sanitizeAmount(raw: string): string {
  let out = '';
  let dot = false;
  let decimals = 0;
  for (const ch of raw) {
    if (ch >= '0' && ch <= '9') {
      if (dot && decimals >= 2) continue;
      if (dot) decimals += 1;
      out += ch;
    } else if (ch === '.' && !dot) {
      dot = true;
      out += ch;
    }
  }
  return out;
}

/** The words of one group of up to four digits, with "零" for the zeros between written digits. */
function groupWords(group: string): string {
  let out = '';
  let written = false;
  let zeroPending = false;
  for (let i = 0; i < group.length; i += 1) {
    const digit = Number(group[i]);
    const place = group.length - 1 - i;
    if (digit === 0) {
      if (written) zeroPending = true;
      continue;
    }
    if (zeroPending) out += '零';
    zeroPending = false;
    out += NUMERALS[digit] + PLACES[place];
    written = true;
  }
  return out;
}

/**
 * "1010" -> 壹仟零壹拾元整, "100000001" -> 壹亿零壹元整, "0.05" -> 零元零伍分. Anything but digits
 * with an optional "." and one or two decimals gives "", and so does an integer part beyond the
 * largest unit (万亿, sixteen digits).
 */
export function chineseCapitalAmount(input: string): string {
  const m = /^(\d+)(?:\.(\d{1,2}))?$/.exec(input.trim());
  if (!m) return '';
  const integer = m[1].replace(/^0+/, '') || '0';
  if (integer.length > 16) return '';
  const [jiao, fen] = (m[2] ?? '').padEnd(2, '0').split('').map(Number);

  let words = '';
  if (integer !== '0') {
    const groups: string[] = [];
    for (let end = integer.length; end > 0; end -= 4) groups.unshift(integer.slice(Math.max(0, end - 4), end));
    let earlierWritten = false;
    groups.forEach((group, i) => {
      if (/^0+$/.test(group)) return;
      if (i > 0 && group.startsWith('0') && earlierWritten) words += '零';
      words += groupWords(group) + GROUP_UNITS[groups.length - 1 - i];
      earlierWritten = true;
    });
  }

  let fraction = '整';
  if (jiao !== 0 || fen !== 0) {
    fraction =
      (jiao !== 0 ? `${NUMERALS[jiao]}角` : '') + (fen !== 0 ? `${jiao === 0 ? '零' : ''}${NUMERALS[fen]}分` : '');
  }
  return `${words || '零'}元${fraction}`;
}
