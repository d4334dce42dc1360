// The captures of this page life that the rule export takes over when it opens: {name, the path of
// the picture written for it} in the order they were taken.

export interface NewCapture {
  name: string;
  path: string;
}

const captures: NewCapture[] = [];

/** Appends a capture; answers the length of the list. */
export function pushNewCapture(entry: NewCapture): number {
  captures.push(entry);
  return captures.length;
}

/** Hands the list over and empties it. */
export function takeNewCaptures(): NewCapture[] {
  return captures.splice(0, captures.length);
}
