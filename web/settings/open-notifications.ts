// The page's notifications still open on the desktop. The web view keeps every notification
// the page sends, with what the page holds of it, until that notification closes; a desktop
// that never closes them (no notification service, or one that files them away unclosed)
// would otherwise keep each one for as long as the window stays hidden, all day long. So only
// the latest few stay open: a newer one withdraws the oldest. No close listener is added: a
// notification with one is kept alive by the web view until its close is confirmed, which
// such a desktop never does.

/** What the page holds of one shown notification. */
export interface ShownNotification {
  close(): void;
}

/** The latest notifications the merchant can still find on the desktop. */
export const openNotificationsAtMost = 6;

export class OpenNotifications {
  /** Oldest first. */
  private readonly open: ShownNotification[] = [];

  constructor(private readonly most = openNotificationsAtMost) {}

  get size(): number {
    return this.open.length;
  }

  /** Follows a notification just shown; withdraws the oldest beyond the limit. */
  add(shown: ShownNotification): void {
    this.open.push(shown);
    while (this.open.length > this.most) {
      const oldest = this.open.shift() as ShownNotification;
      try {
        oldest.close();
      } catch {
        // one that will not close is let go all the same
      }
    }
  }
}
