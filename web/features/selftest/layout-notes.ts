// In a self-test run the main view tells the host its shop's layout: as the shop is first drawn
// with it, and each time a change is stored. A test of the whole application compares them
// across a restart. The host keeps a note of at most 500 printable characters, so a layout too
// long for that is told by its hash and length alone.
import type { KeyValueStorage } from '../../settings/storage';

const noteLimit = 500;

/** FNV-1a over the text's UTF-16 code units, as eight hex digits. */
export function layoutHash(text: string): string {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash.toString(16).padStart(8, '0');
}

/** "layout shown|stored fnv=<hash> <text>", or "… length=<n>" in place of a text that does not fit. */
export function layoutNote(kind: 'shown' | 'stored', text: string): string {
  const head = `layout ${kind} fnv=${layoutHash(text)}`;
  const whole = `${head} ${text}`;
  const printable = /^[\x20-\x7e]*$/.test(text);
  return printable && whole.length <= noteLimit ? whole : `${head} length=${text.length}`;
}

/** The storage as it is, telling `note` the stored text of every write to `key`. */
export function notingLayoutWrites(inner: KeyValueStorage, key: string, note: (text: string) => void): KeyValueStorage {
  return {
    getItem: (k) => inner.getItem(k),
    setItem: (k, value) => {
      inner.setItem(k, value);
      if (k === key) note(layoutNote('stored', value));
    },
    ...(inner.removeItem ? { removeItem: (k: string) => inner.removeItem!(k) } : {}),
  };
}
