// The page's notifications still open on the desktop. The web view keeps every notification
// the page sends, with what the page holds of it, until that notification closes; a desktop
// that never closes them (no notification service, or one that files them away unclosed)
// would otherwise keep each one for as long as the window stays hidden, all day long. So only
// the latest few stay open: a newer one withdraws the oldest.

/** What the page holds of one shown notification. */
export interface ShownNotification {
  close(): void;
  addEventListener(type: 'close' | 'error', listener: () => void): void;
}

/** The latest notifications the merchant can still find on the desktop. */
export const openNotificationsAtMost = 6;

export class OpenNotifications {
  /** Oldest first. */
  private readonly open = new Set<ShownNotification>();

  constructor(private readonly most = openNotificationsAtMost) {}

  get size(): number {
    return this.open.size;
  }

  /** Follows a notification just shown; withdraws the oldest beyond the limit. */
  add(shown: ShownNotification): void {
    const gone = () => this.open.delete(shown);
    // Closed by the merchant or the desktop, or never shown: nothing more to withdraw.
    shown.addEventListener('close', gone);
    shown.addEventListener('error', gone);
    this.open.add(shown);
    for (const oldest of this.open) {
      if (this.open.size <= this.most) break;
      this.open.delete(oldest);
      try {
        oldest.close();
      } catch {
        // one that will not close is let go all the same
      }
    }
  }
}
