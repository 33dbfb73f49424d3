// The small view's news: the latest three things its shoppers did, of the kinds the merchant
// wants to hear about, worded as the feed words them.
import type { ShopperEvent } from '../../service/events';
import { pictureUrl } from '../../service/picture-url';
import { notifyKinds, type NotifyKind, type Settings } from '../../settings/settings';
import { feedSentence } from '../../ui/feed-sentence';
import { newTally, tallyEvent, type VisitorTally } from '../../ui/visitor-tally';

export const newsRowLimit = 3;

export interface NewsRow {
  event: ShopperEvent;
  title: string;
  /** The detail under the name; empty when the amount chip carries it. */
  second: string;
  /** The amount chip of an order; empty otherwise. */
  amount: string;
  /** The product picture, once known; only addresses the picture rule accepts. */
  picture: string | null;
  /** Not drawn yet: animates once. */
  fresh: boolean;
  /** The picture was given up: the kind's icon stands instead. */
  plain: boolean;
}

const isNotifyKind = (kind: string): kind is NotifyKind => (notifyKinds as readonly string[]).includes(kind);

/** Whether an event of this kind makes a row: only the kinds with a notification switch that is on. */
export const makesNews = (kind: string, notifyOn: Settings['notifyOn']): boolean => isNotifyKind(kind) && notifyOn[kind];

/** Wants a picture that has not come: a product handle and no accepted picture. */
export const waitsForPicture = (row: NewsRow): boolean =>
  !row.plain && row.picture === null && typeof row.event.handle === 'string' && row.event.handle !== '';

export class NewsRows {
  readonly rows: NewsRow[] = [];
  private readonly tallies = new Map<string, VisitorTally>();

  /** Takes one acted-out event; answers the row it made, or null. */
  announce(event: ShopperEvent, notifyOn: Settings['notifyOn']): NewsRow | null {
    const id = event.visitor.id;
    const tally = this.tallies.get(id) ?? newTally();
    const sentence = feedSentence(event, tally);
    tallyEvent(tally, event);
    if (event.activity === 'leave') this.tallies.delete(id);
    else this.tallies.set(id, tally);
    if (!makesNews(event.activity, notifyOn)) return null;
    const hasAmount = event.activity === 'order' && typeof event.amount === 'number' && Number.isFinite(event.amount);
    const row: NewsRow = {
      event,
      title: sentence.title,
      second: hasAmount ? '' : sentence.detail,
      amount: hasAmount ? sentence.detail : '',
      picture: pictureUrl(event.image),
      fresh: true,
      plain: false,
    };
    this.rows.unshift(row);
    this.rows.splice(newsRowLimit);
    return row;
  }

  /** A picture found for a handle, or none: rows still waiting for it take it, or give it up. */
  setPicture(handle: string, address: unknown): boolean {
    const url = pictureUrl(address);
    let changed = false;
    for (const row of this.rows) {
      if (row.event.handle !== handle || !waitsForPicture(row)) continue;
      if (url) row.picture = url;
      else row.plain = true;
      changed = true;
    }
    return changed;
  }

  /** The wait for this row's picture is over: it shows the plain icon unless the picture came. */
  giveUpPicture(row: NewsRow): boolean {
    if (!this.rows.includes(row) || !waitsForPicture(row)) return false;
    row.plain = true;
    return true;
  }
}
