// Ids of sections ("s") and blocks ("b"): the prefix, the time in milliseconds and a counter of
// this page, both in base 36, so that ids made in one millisecond still differ.
let counter = 0;

export function newId(prefix: 's' | 'b'): string {
  counter += 1;
  return `${prefix}${Date.now().toString(36)}${counter.toString(36)}`;
}
