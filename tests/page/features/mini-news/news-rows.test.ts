// The small view's news: which events make a row, how rows are worded and kept, and how
// their pictures come or are given up.
import { describe, expect, it } from 'vitest';
import { makesNews, NewsRows } from '../../../../web/features/mini-news/news-rows';
import { notifyKinds } from '../../../../web/settings/settings';
import { activityKeys } from '../../../../web/service/activity-kinds';
import { event, visitor } from '../../ui/fixtures';

const allOn = Object.fromEntries(notifyKinds.map((k) => [k, true])) as Record<(typeof notifyKinds)[number], boolean>;

describe('which events make news', () => {
  it('only the six kinds with a notification switch', () => {
    expect(activityKeys.filter((k) => makesNews(k, allOn)).sort()).toEqual([...notifyKinds].sort());
  });

  it.each(notifyKinds)('not %s while its switch is off', (kind) => {
    const on = { ...allOn, [kind]: false };
    expect(makesNews(kind, on)).toBe(false);
    expect(notifyKinds.filter((k) => k !== kind).every((k) => makesNews(k, on))).toBe(true);
  });

  it('an order with its switch off makes no row, while the tally still counts it', () => {
    const news = new NewsRows();
    const v = visitor('v1');
    expect(news.announce(event(v, 'order', { amount: 20 }), { ...allOn, order: false })).toBeNull();
    // The visitor's tally saw the order: leaving reads as after buying.
    expect(news.announce(event(v, 'leave'), allOn)?.second).toBe('After buying');
  });
});

describe('the rows', () => {
  it('a fourth row drops the oldest, newest first', () => {
    const news = new NewsRows();
    const ids = ['a', 'b', 'c', 'd'];
    for (const [i, id] of ids.entries()) news.announce(event(visitor(id), 'enter', {}, 1000 + i), allOn);
    expect(news.rows.map((r) => r.event.visitor.id)).toEqual(['d', 'c', 'b']);
  });

  it('an order with an amount carries it in the chip and keeps only the name below', () => {
    const news = new NewsRows();
    const row = news.announce(event(visitor('v'), 'order', { amount: 42.5 }), allOn);
    expect(row).toMatchObject({ title: 'Placed an order', amount: '$42.50', second: '', fresh: true, plain: false });
  });

  it('other rows keep their detail below the name', () => {
    const news = new NewsRows();
    const row = news.announce(event(visitor('v'), 'no_results', { query: 'socks' }), allOn);
    expect(row).toMatchObject({ title: 'Found nothing for \u201c\u2068socks\u2069\u201d', second: '0 results', amount: '' });
  });
});

describe('pictures', () => {
  it.each([
    ['an https address', 'https://cdn.example.com/a.jpg', 'https://cdn.example.com/a.jpg'],
    ['a packaged picture', '/stores/fashion/a.jpg', '/stores/fashion/a.jpg'],
    ['a script address', 'javascript:alert(1)', null],
    ['a plain http address', 'http://cdn.example.com/a.jpg', null],
    ['a data address', 'data:image/png;base64,AAAA', null],
  ])('an event’s own picture: %s', (_name, image, kept) => {
    const news = new NewsRows();
    const row = news.announce(event(visitor('v'), 'add_to_cart', { handle: 'shoe', image }), allOn);
    expect(row?.picture).toBe(kept);
  });

  it('a picture found later goes to the rows of its handle that wait, when the rule accepts it', () => {
    const news = new NewsRows();
    const shoe = news.announce(event(visitor('a'), 'add_to_cart', { handle: 'shoe' }), allOn)!;
    const hat = news.announce(event(visitor('b'), 'add_to_cart', { handle: 'hat' }), allOn)!;
    expect(news.setPicture('shoe', 'javascript:alert(1)')).toBe(true);
    expect(shoe).toMatchObject({ picture: null, plain: true });
    expect(news.setPicture('hat', 'https://cdn.example.com/hat.jpg')).toBe(true);
    expect(hat).toMatchObject({ picture: 'https://cdn.example.com/hat.jpg', plain: false });
    // Nothing waits any more.
    expect(news.setPicture('hat', 'https://cdn.example.com/other.jpg')).toBe(false);
    expect(hat.picture).toBe('https://cdn.example.com/hat.jpg');
  });

  it('giving up marks a waiting row plain, but not one whose picture came or that left the news', () => {
    const news = new NewsRows();
    const waiting = news.announce(event(visitor('a'), 'add_to_cart', { handle: 'shoe' }), allOn)!;
    const found = news.announce(event(visitor('b'), 'add_to_cart', { handle: 'hat', image: 'https://x.example/h.jpg' }), allOn)!;
    expect(news.giveUpPicture(found)).toBe(false);
    expect(news.giveUpPicture(waiting)).toBe(true);
    expect(waiting.plain).toBe(true);
    const gone = news.announce(event(visitor('c'), 'add_to_cart', { handle: 'bag' }), allOn)!;
    for (const id of ['d', 'e', 'f']) news.announce(event(visitor(id), 'enter'), allOn);
    expect(news.giveUpPicture(gone)).toBe(false);
  });
});
