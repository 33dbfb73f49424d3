import { describe, expect, it } from 'vitest';
import { layoutHash, layoutNote, notingLayoutWrites } from '../../../../web/features/selftest/layout-notes';
import { memoryStorage } from '../../../../web/settings/storage';
import { freshLayout, loadLayout, addThing, useLayoutStorage } from '../../../../web/stage/layout';
import { serialiseLayoutRecord } from '../../../../web/stage/layout/layoutRecord';

describe('the self-test notes of the layout', () => {
  it('hashes with FNV-1a: known values, and a one-character change changes it', () => {
    expect(layoutHash('')).toBe('811c9dc5');
    expect(layoutHash('a')).toBe('e40c292c');
    expect(layoutHash('{"size":[15,11]}')).not.toBe(layoutHash('{"size":[16,11]}'));
  });

  it.each([
    ['a short layout whole', 'stored', '{"added":[[1,"plant"]]}', true],
    ['a layout too long for the host by its hash and length', 'shown', `{"removed":["${'x'.repeat(480)}"]}`, false],
    ['a layout with a character the host refuses by its hash and length', 'stored', '{"name":"caf\u00e9"}', false],
  ] as const)('tells %s', (_name, kind, text, whole) => {
    const note = layoutNote(kind, text);
    expect(note.length).toBeLessThanOrEqual(500);
    expect(note).toMatch(/^[\x20-\x7e]*$/);
    expect(note).toBe(whole ? `layout ${kind} fnv=${layoutHash(text)} ${text}` : `layout ${kind} fnv=${layoutHash(text)} length=${text.length}`);
  });

  it('tells each write of the layout key as stored, and only what was written to it', () => {
    const inner = memoryStorage();
    const notes: string[] = [];
    const storage = notingLayoutWrites(inner, 'vantor.layout.v3.shop', (t) => notes.push(t));
    storage.setItem('vantor.settings', '{}');
    storage.setItem('vantor.layout.v3.shop', '{"a":1}');
    storage.setItem('vantor.layout.v3.other', '{"b":2}');
    expect(notes).toEqual([layoutNote('stored', '{"a":1}')]);
    expect(inner.map.get('vantor.layout.v3.shop')).toBe('{"a":1}');
    expect(storage.getItem('vantor.layout.v3.other')).toBe('{"b":2}');
    storage.removeItem?.('vantor.settings');
    expect(inner.map.has('vantor.settings')).toBe(false);
  });

  it('tells nothing of a write the storage refused', () => {
    const notes: string[] = [];
    const full = { getItem: () => null, setItem: () => { throw new Error('full'); } };
    const storage = notingLayoutWrites(full, 'k', (t) => notes.push(t));
    expect(() => storage.setItem('k', '{}')).toThrow('full');
    expect(notes).toEqual([]);
  });

  it("a layout's change, stored through the noting storage, is what a later load shows", () => {
    const inner = memoryStorage();
    const notes: string[] = [];
    const first = freshLayout(inner);
    loadLayout(first, 'bramble-and-button');
    useLayoutStorage(first, notingLayoutWrites(inner, first.storageKey!, (t) => notes.push(t)));
    addThing(first, 'plant');
    const again = freshLayout(inner);
    loadLayout(again, 'bramble-and-button');
    expect(notes.at(-1)).toBe(layoutNote('stored', serialiseLayoutRecord(again)));
    expect(again.added.map(([, item]) => item)).toEqual(['plant']);
  });
});
