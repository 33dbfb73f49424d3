// Outside text (customer, product and store names, search words) in its own direction: a
// name with a right-to-left mark or override stays inside its own stretch of text and never
// turns the words, separators or numbers around it.
import { escapeHtml } from './format';

const firstStrongIsolate = '\u2068';
const popDirectionalIsolate = '\u2069';

/** Plain text (sentences, labels, tooltips, canvas labels): the text between isolate marks. */
export function isolate(text: string): string {
  return text === '' ? '' : `${firstStrongIsolate}${text}${popDirectionalIsolate}`;
}

/** Markup: the text escaped, in a `bdi` element. */
export function isolatedHtml(text: unknown): string {
  const escaped = escapeHtml(text);
  return escaped === '' ? '' : `<bdi>${escaped}</bdi>`;
}
