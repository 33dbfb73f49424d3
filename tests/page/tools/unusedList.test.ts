// The unused-code check's list: findings from knip's report against the allow-list, which
// takes only entries with a reason and must not keep entries that are used again.
import { describe, expect, it } from 'vitest';
import { compare, findingsOf, readAllowList } from '../../../tools/unused/unused-list.mjs';

const report = {
  issues: [
    { file: 'web/a.ts', files: [], exports: [{ name: 'one', line: 1 }, { name: 'two', line: 2 }], types: [{ name: 'Three' }] },
    { file: 'web/old.ts', files: [{ name: 'web/old.ts' }], exports: [] },
    { file: 'package.json', dependencies: [{ name: 'left-pad' }] },
    { file: 'web/b.ts', duplicates: [[{ name: 'x' }, { name: 'y' }]] },
  ],
};

describe('the unused-code list', () => {
  it('reads every kind of finding, a whole file as "*"', () => {
    expect(findingsOf(report).map((f) => `${f.kind}: ${f.file} ${f.name}`)).toEqual([
      'unused export: web/a.ts one', 'unused export: web/a.ts two', 'unused exported type: web/a.ts Three',
      'unused file: web/old.ts *', 'unused dependency: package.json left-pad', 'duplicate export: web/b.ts x|y',
    ]);
  });

  it.each([
    ['web/a.ts one: the contract test reads it', [{ file: 'web/a.ts', name: 'one', reason: 'the contract test reads it' }], []],
    ['src vudi::vault::forget: tests start from nothing', [{ file: 'src', name: 'vudi::vault::forget', reason: 'tests start from nothing' }], []],
    ['# a note\n\n  ', [], []],
    ['web/a.ts one: tests', [], ['line 1: web/a.ts one needs a reason']],
    ['web/a.ts one', [], ['line 1: not "file name: reason": web/a.ts one']],
  ])('reads %j', (text, entries, faults) => {
    expect(readAllowList(text)).toEqual({ entries, faults });
  });

  it('reports findings not allowed and allowed entries no longer found', () => {
    const { entries } = readAllowList('web/a.ts one: the contract test reads it\nweb/gone.ts old: the review page draws it');
    const { unexplained, stale } = compare(findingsOf(report), entries);
    expect(unexplained.map((f) => f.name)).toEqual(['two', 'Three', '*', 'left-pad', 'x|y']);
    expect(stale.map((s) => `${s.file} ${s.name}`)).toEqual(['web/gone.ts old']);
  });
});
