import { describe, expect, it } from 'vitest';
import { OpenNotifications, openNotificationsAtMost, type ShownNotification } from '../../../web/settings/open-notifications';
import { windowNotifyApi, type NotifyApi } from '../../../web/settings/notifications';

/** A notification as the web view gives it, counting its closes. */
class FakeNotification implements ShownNotification {
  static made: FakeNotification[] = [];
  closes = 0;
  listened = 0;
  constructor(readonly title: string, readonly options?: unknown) {
    FakeNotification.made.push(this);
  }
  addEventListener(): void {
    this.listened += 1;
  }
  close(): void {
    this.closes += 1;
  }
  get open(): boolean {
    return this.closes === 0;
  }
}

const shown = (n: number) => Array.from({ length: n }, (_, i) => new FakeNotification(`n${i}`));

describe('the notifications left open', () => {
  it('a long hidden spell leaves only the latest few open, however many were sent', () => {
    const open = new OpenNotifications();
    const all = shown(2_000);
    for (const n of all) open.add(n);
    expect(open.size).toBe(openNotificationsAtMost);
    expect(all.filter((n) => n.open)).toEqual(all.slice(-openNotificationsAtMost));
    // Each withdrawn one is closed once, and none is given a listener: the web view keeps a
    // notification with a close listener alive until its close is confirmed.
    expect(all.every((n) => n.closes <= 1 && n.listened === 0)).toBe(true);
  });

  it.each<[string, number, number[]]>([
    ['fewer than the limit: none withdrawn', 2, [0, 0]],
    ['one over: the oldest goes', 4, [1, 0, 0, 0]],
    ['two over: the two oldest go, oldest first', 5, [1, 1, 0, 0, 0]],
  ])('%s', (_name, count, closes) => {
    const open = new OpenNotifications(3);
    const all = shown(count);
    for (const n of all) open.add(n);
    expect(all.map((n) => n.closes)).toEqual(closes);
  });

  it('a notification that throws on close is let go all the same', () => {
    const open = new OpenNotifications(1);
    const stubborn = new FakeNotification('stubborn');
    stubborn.close = () => { throw new Error('no'); };
    open.add(stubborn);
    open.add(new FakeNotification('next'));
    expect(open.size).toBe(1);
  });
});

describe('the window’s notifications', () => {
  it('sends each one, and keeps only the latest open', () => {
    FakeNotification.made = [];
    class N extends FakeNotification {
      static permission = 'granted';
      static requestPermission = async () => 'granted';
    }
    const api = windowNotifyApi({ Notification: N }) as NotifyApi;
    for (let i = 0; i < 50; i++) api.send(`t${i}`, 'Tidy Shop');
    expect(FakeNotification.made).toHaveLength(50);
    expect(FakeNotification.made.filter((n) => n.open).map((n) => n.title)).toEqual(
      Array.from({ length: openNotificationsAtMost }, (_, i) => `t${50 - openNotificationsAtMost + i}`));
  });
});
