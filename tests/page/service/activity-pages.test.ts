import { describe, expect, it } from 'vitest';
import { ActivityError } from '../../../web/service/activity-error';
import { readActivityPages } from '../../../web/service/activity-pages';
import type { ServiceActivity } from '../../../web/service/service-activity';
import { failure, fakeService, page, type Scripted } from './fake-activity';

async function read(script: Scripted[], cursor: string | null) {
  const service = fakeService(script);
  const position = { cursor };
  let pages: ServiceActivity[] = [];
  let error: unknown = null;
  try {
    pages = await readActivityPages((tool, args) => service.call('shop', tool, args), position);
  } catch (e) {
    error = e;
  }
  return { pages, error, cursor: position.cursor, asked: service.asked.map((a) => a.args), left: service.script.length };
}

const history = { since_minutes: 5, limit: 500 };
const from = (cursor: string) => ({ cursor, limit: 500 });

describe('readActivityPages', () => {
  it('asks for recent history without a cursor and stops when no more wait', async () => {
    const r = await read([page([{ id: '1' }], false, 'c1')], null);
    expect(r.asked).toEqual([history]);
    expect(r.cursor).toBe('c1');
    expect(r.pages.map((p) => p.events)).toEqual([[{ id: '1' }]]);
  });

  it('reads at most three pages a check, each from the cursor before it', async () => {
    const r = await read([page([], true, 'c1'), page([], true, 'c2'), page([], true, 'c3'), page([], false, 'c4')], 'c0');
    expect(r.asked).toEqual([from('c0'), from('c1'), from('c2')]);
    expect([r.cursor, r.pages.length, r.left]).toEqual(['c3', 3, 1]);
  });

  it.each([
    ['no cursor', undefined],
    ['an empty cursor', ''],
    ['a cursor that is not text', 7],
  ])('keeps the cursor it had on an answer with %s', async (_, cursor) => {
    const r = await read([page([], true, cursor), page([], false, cursor)], 'c0');
    expect(r.asked).toEqual([from('c0'), from('c0')]);
    expect(r.cursor).toBe('c0');
  });

  it('drops a cursor the service no longer takes and asks for recent history in the same check', async () => {
    const r = await read([failure('failed', 'The Cursor has expired'), page([{ id: '1' }], false, 'c9')], 'old');
    expect(r.asked).toEqual([from('old'), history]);
    expect([r.cursor, r.pages.length]).toEqual(['c9', 1]);
  });

  it('counts the dropped cursor among the three calls', async () => {
    const r = await read([page([], true, 'c1'), page([], true, 'c2'), failure('failed', 'cursor unknown'), page([])], 'c0');
    expect(r.asked).toEqual([from('c0'), from('c1'), from('c2')]);
    expect([r.cursor, r.pages.length, r.left]).toEqual([null, 2, 1]);
  });

  it.each([
    ['another word naming the cursor', 'busy', 'cursor busy'],
    ['no cursor in the text', 'failed', 'something broke'],
  ])('throws a first failure with %s and keeps the cursor', async (_, why, text) => {
    const r = await read([failure(why, text)], 'c0');
    expect(r.error).toBeInstanceOf(ActivityError);
    expect(r.error).toMatchObject({ why, message: text });
    expect(r.cursor).toBe('c0');
  });

  it('throws the word and wait of a busy first call', async () => {
    expect((await read([failure('busy', 'Pellax is busy reading for this store', 10)], null)).error)
      .toMatchObject({ name: 'ActivityError', why: 'busy', wait: 10, message: 'Pellax is busy reading for this store' });
    expect((await read([failure('offline', 'no network')], null)).error).toMatchObject({ why: 'offline', wait: null });
  });

  it('does not drop the cursor of a first call without one', async () => {
    const r = await read([failure('failed', 'cursor not known')], null);
    expect(r.error).toMatchObject({ why: 'failed' });
    expect(r.asked).toHaveLength(1);
  });

  it('throws a failure of the history call after a dropped cursor, and forgets the cursor', async () => {
    const r = await read([failure('failed', 'unknown cursor'), failure('burst', 'Too many Pellax requests in a short time. Wait 12 seconds', 12)], 'old');
    expect(r.error).toMatchObject({ why: 'burst', wait: 12 });
    expect([r.cursor, r.left]).toEqual([null, 0]);
  });

  it('ends quietly on a later failure with what was read', async () => {
    const r = await read([page([{ id: '1' }], true, 'c1'), failure('offline', 'no network')], 'c0');
    expect([r.cursor, r.pages.length, r.error]).toEqual(['c1', 1, null]);
  });

  it('reads an answer without structured content as an empty page', async () => {
    const r = await read([{ ok: true, data: {} }], 'c0');
    expect(r.pages).toEqual([{ cursor: null, more: false, events: [], sessions: {} }]);
    expect(r.cursor).toBe('c0');
  });
});
