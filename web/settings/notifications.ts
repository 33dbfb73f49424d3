// System notifications: the permission, what one shopper event says, and the batching that
// keeps a replayed backlog from flooding the desktop while the window is out of sight.
import type { ShopperEvent } from '../service/events';
import { OpenNotifications, type ShownNotification } from './open-notifications';
import { notifyKinds, type NotifyKind } from './settings';
import { readStored, writeStored, type KeyValueStorage } from './storage';

export const notifyAskedKey = 'vantor.notify.asked.v1';
/** How long after boot the one start-up permission request is made. */
export const bootAskDelayMs = 4000;
/** Events of one kind closer together than this are sent as one notification. */
export const batchWindowMs = 5000;

/** The notification service: the web view's, which the host shows on the desktop, or the browser's. */
export interface NotifyApi {
  permitted(): boolean | Promise<boolean>;
  request(): Promise<boolean>;
  send(title: string, body: string): void;
}

type NotificationClass = {
  readonly permission: string;
  requestPermission(): Promise<string>;
  new (title: string, options?: { body?: string; silent?: boolean }): ShownNotification;
};

/** The window's notification object, or null where there is none. Only the latest few sent stay open. */
export function windowNotifyApi(win: object): NotifyApi | null {
  const N = (win as { Notification?: NotificationClass }).Notification;
  if (typeof N !== 'function') return null;
  const open = new OpenNotifications();
  return {
    permitted: () => N.permission === 'granted',
    request: async () => (await N.requestPermission()) === 'granted',
    send: (title, body) => open.add(new N(title, { body, silent: true })),
  };
}

export class Notifier {
  /** The last known answer; false until asked. */
  notifyPermitted = false;

  constructor(private readonly api: NotifyApi | null) {}

  async checkNotifyPermission(): Promise<boolean> {
    try {
      this.notifyPermitted = this.api ? (await this.api.permitted()) === true : false;
    } catch {
      this.notifyPermitted = false;
    }
    return this.notifyPermitted;
  }

  async askNotifyPermission(): Promise<boolean> {
    if (await this.checkNotifyPermission()) return true;
    try {
      this.notifyPermitted = this.api ? (await this.api.request()) === true : false;
    } catch {
      this.notifyPermitted = false;
    }
    return this.notifyPermitted;
  }

  showNotification(title: string, body: string): void {
    if (!this.notifyPermitted || !this.api) return;
    try {
      this.api.send(title, body);
    } catch {
      // a notification that could not be shown is simply lost
    }
  }
}

/**
 * At boot: whether to make the one start-up request, marking it made. Asked at most once per
 * installation; a storage that cannot keep the mark does not stop the request.
 */
export function shouldAskAtBoot(permitted: boolean, notifyOn: boolean, storage: KeyValueStorage | null): boolean {
  if (permitted || !notifyOn || readStored(storage, notifyAskedKey) !== null) return false;
  writeStored(storage, notifyAskedKey, '1');
  return true;
}

export interface NotificationText {
  kind: NotifyKind;
  title: string;
  body: string;
}

function isNotifyKind(kind: string): kind is NotifyKind {
  return (notifyKinds as readonly string[]).includes(kind);
}

const present = (text: unknown): string => (typeof text === 'string' ? text.trim() : '');

/** What an event says on the desktop, or null for kinds that never notify. */
export function notificationFor(event: ShopperEvent, storeName: string, money: (amount: number) => string): NotificationText | null {
  const kind = event.activity;
  if (!isNotifyKind(kind)) return null;
  const who = present(event.visitor?.name) ? 'A customer' : 'A shopper';
  let title: string;
  let detail = present(event.detail);
  switch (kind) {
    case 'order':
      title = 'New order';
      detail = typeof event.amount === 'number' && Number.isFinite(event.amount) && event.amount !== 0 ? money(event.amount) : '';
      break;
    case 'enter':
      title = `${who} came in`;
      detail = '';
      break;
    case 'leave':
      title = `${who} left`;
      detail = '';
      break;
    case 'add_to_cart':
      title = `${who} added to cart`;
      break;
    case 'not_found':
      title = 'Landed on a broken link';
      break;
    case 'no_results':
      title = 'Search with no results';
      break;
  }
  return { kind, title, body: [detail, present(storeName)].filter((x) => x !== '').join(' · ') };
}

/** The title that stands for several events of one kind sent together. */
export function batchTitle(kind: NotifyKind, count: number): string {
  const n = count.toLocaleString('en-US');
  switch (kind) {
    case 'order': return `${n} new orders`;
    case 'enter': return `${n} shoppers came in`;
    case 'leave': return `${n} shoppers left`;
    case 'add_to_cart': return `${n} products added to cart`;
    case 'not_found': return `${n} visits landed on a broken link`;
    case 'no_results': return `${n} searches with no results`;
  }
}

export interface BatchTimers {
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(timer: unknown): void;
}

interface Pending {
  timer: unknown;
  held: NotificationText[];
}

/**
 * Per kind: the first event goes out at once; what follows within the window is held and,
 * when the window ends, goes out as one notification (its own text when it was alone),
 * which opens a new window. A steady trickle is sent event by event; a backlog replayed at
 * once becomes two notifications per kind.
 */
export class NotificationBatcher {
  private readonly pending = new Map<NotifyKind, Pending>();

  constructor(
    private readonly timers: BatchTimers,
    private readonly send: (title: string, body: string) => void,
    private readonly storeName: () => string,
  ) {}

  add(text: NotificationText): void {
    const open = this.pending.get(text.kind);
    if (open) {
      open.held.push(text);
      return;
    }
    this.send(text.title, text.body);
    this.openWindow(text.kind);
  }

  /** Drops what is held; nothing more is sent. */
  stop(): void {
    for (const p of this.pending.values()) this.timers.clearTimeout(p.timer);
    this.pending.clear();
  }

  private openWindow(kind: NotifyKind): void {
    const entry: Pending = { timer: null, held: [] };
    entry.timer = this.timers.setTimeout(() => this.closeWindow(kind, entry), batchWindowMs);
    this.pending.set(kind, entry);
  }

  private closeWindow(kind: NotifyKind, entry: Pending): void {
    if (this.pending.get(kind) !== entry) return;
    this.pending.delete(kind);
    const held = entry.held;
    if (held.length === 0) return;
    const only = held.length === 1 ? held[0] : undefined;
    if (only) this.send(only.title, only.body);
    else this.send(batchTitle(kind, held.length), this.storeName());
    this.openWindow(kind);
  }
}
