// What a Shop drawer row says: its shortfall, price badge, accessible label and the question
// it asks before buying.
import { priceText } from '../../economy/accessory-prices';
import { stampRules } from '../../economy/stamp-rules';
import { escapeHtml, formatCount } from '../../ui/format';
import { stampsText } from '../../ui/stamps-text';
import type { CatalogueEntry } from './drawer-entries';

export interface Balances {
  credits: number;
  stamps: number;
}

const balanceOf = (entry: CatalogueEntry, balances: Balances) => Math.max(0, entry.currency === 'stamps' ? balances.stamps : balances.credits);

/** How much the merchant still lacks for the entry; 0 when nothing is to be paid. */
export function shortfallOf(entry: CatalogueEntry, balances: Balances): number {
  if (entry.done !== undefined || entry.owned || entry.earned !== undefined || entry.price === 0) return 0;
  return Math.max(0, entry.price - balanceOf(entry, balances));
}

export const entryPriceText = (entry: CatalogueEntry): string => priceText({ currency: entry.currency, price: entry.price });

/** "1 more stamp", "12 more credits". */
export function shortfallText(n: number, currency: CatalogueEntry['currency']): string {
  return `${formatCount(n)} more ${currency === 'stamps' ? 'stamp' : 'credit'}${n === 1 ? '' : 's'}`;
}

export type BadgeKind = 'waiting' | 'done' | 'earned' | 'earn' | 'free' | 'owned' | 'price';

export interface Badge {
  kind: BadgeKind;
  /** The mark before the words: a tick, the stamp, the coin, or none. */
  mark: 'tick' | 'stamp' | 'coin' | null;
  text: string;
  /** "{n} to go" when short. */
  toGo?: string;
  tip?: string;
}

/** The price badge: the first rule that holds. */
export function badgeOf(entry: CatalogueEntry, balances: Balances, paying: boolean): Badge {
  if (paying) return { kind: 'waiting', mark: null, text: 'Waiting for Pellax…' };
  if (entry.done !== undefined) return { kind: 'done', mark: 'tick', text: entry.done };
  if (entry.earned !== undefined && entry.owned) return { kind: 'earned', mark: 'tick', text: 'Earned' };
  if (entry.earned !== undefined) return { kind: 'earn', mark: 'stamp', text: 'Earn it', tip: entry.earned };
  if (entry.price === 0) return { kind: 'free', mark: null, text: 'Free' };
  if (entry.owned) return { kind: 'owned', mark: 'tick', text: 'Owned' };
  const short = shortfallOf(entry, balances);
  return {
    kind: 'price', mark: entry.currency === 'stamps' ? 'stamp' : 'coin', text: entryPriceText(entry),
    ...(short > 0 ? { toGo: `${formatCount(short)} to go` } : {}),
  };
}

/** The row button's accessible label. */
export function labelOf(entry: CatalogueEntry, balances: Balances): string {
  if (entry.done !== undefined) return `${entry.name}: ${entry.done}`;
  if (entry.earned !== undefined && !entry.owned) return `${entry.name} cannot be bought. ${entry.earned}.`;
  if (entry.owned) return `Add ${entry.name} to the shop`;
  const short = shortfallOf(entry, balances);
  const price = entryPriceText(entry);
  if (short > 0) return `${entry.name} costs ${price}. You need ${shortfallText(short, entry.currency)}.`;
  return ['Buy', entry.name, 'for', price].join(' ');
}

export type QuestionAct = 'got-it' | 'build' | 'cancel' | 'how-to-earn' | 'buy-credits' | 'buy' | 'remove';

export interface Question {
  /** The panel's accessible name. */
  label: string;
  /** Markup, outside text escaped. */
  html: string;
  buttons: Array<{ act: QuestionAct; text: string; danger?: boolean; primary?: boolean }>;
}

const notNow = { act: 'cancel' as const, text: 'Not now' };
const cancel = { act: 'cancel' as const, text: 'Cancel' };

/** What a row asks when clicked (or, with `removing`, before building work is taken out). */
export function questionOf(entry: CatalogueEntry, balances: Balances, removing = false): Question {
  if (removing && entry.remove) {
    return {
      label: entry.remove.ask,
      html: `<p><b>${escapeHtml(entry.remove.ask)}</b></p><p>${escapeHtml(entry.remove.note)}</p>`,
      buttons: [{ act: 'remove', text: entry.remove.label, danger: true }, cancel],
    };
  }
  if (entry.earned !== undefined && !entry.owned) {
    return {
      label: `How to earn ${entry.name}`,
      html: `<p><b>Earned, not bought</b></p><p>${escapeHtml(entry.earned)}.</p>`,
      buttons: [{ act: 'got-it', text: 'Got it', primary: true }],
    };
  }
  if (entry.building && entry.price === 0) {
    return {
      label: `Build ${entry.name} again`,
      html: '<p><b>Build it again?</b></p><p>Already paid for, so it is free.</p>',
      buttons: [{ act: 'build', text: 'Build', primary: true }, cancel],
    };
  }
  const short = shortfallOf(entry, balances);
  const price = entryPriceText(entry);
  if (short > 0 && entry.currency === 'stamps') {
    const need = shortfallText(short, 'stamps');
    return {
      label: `${need} to go`,
      html: `<p><b>${need}</b></p><p>You have ${stampsText(Math.max(0, balances.stamps))}. A finished job earns ${stampsText(stampRules.job_done.stamps)}.</p>`,
      buttons: [{ act: 'how-to-earn', text: 'How to earn', primary: true }, notNow],
    };
  }
  if (short > 0) {
    const need = shortfallText(short, 'credits');
    const have = Math.max(0, balances.credits);
    return {
      label: `${need} needed`,
      html: `<p><b>${need}</b></p><p>This is ${price}. You have ${formatCount(have)} credit${have === 1 ? '' : 's'}.</p>`,
      buttons: [{ act: 'buy-credits', text: 'Buy credits', primary: true }, notNow],
    };
  }
  return {
    label: `Buy ${entry.name}`,
    html: `<p><b>Buy for ${price}?</b></p>`,
    buttons: [{ act: 'buy', text: 'Buy', primary: true }, cancel],
  };
}
