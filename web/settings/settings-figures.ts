// The settings dialog's figures as words: what a check rate costs and how long credits last,
// the credit state, the month's plan, store-type tags, today's jobs line and the Updates row.
// Pure: no markup, no storage.
import type { Balance } from '../service/account';
import type { UpdatePrefs } from '../host/values';
import { checkRates, creditsPerHour, defaultHiddenRate, defaultOpenRate, everyText } from './settings';
import type { PageUpdateStatus } from './update-progress';

/** What building the shop costs in credits. */
export const buildingPrices = { storeType: 150, floorTile: 4, upperFloor: 150 } as const;

const grouped = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });
export const count = (n: number): string => grouped.format(n);

export function rateSeconds(index: number): number {
  return (checkRates as readonly number[])[index] ?? checkRates[defaultOpenRate];
}

const capital = (text: string): string => text.charAt(0).toUpperCase() + text.slice(1);

/** "Every minute". */
export function rateWords(index: number): string {
  return capital(everyText(rateSeconds(index)));
}

/** "60 credits an hour", "1 credit an hour". */
export function rateCost(index: number): string {
  const n = creditsPerHour(rateSeconds(index));
  return `${count(n)} ${n === 1 ? 'credit' : 'credits'} an hour`;
}

/** A tick under the speed slider: "30s", "5m", "60m". */
export function tickLabel(seconds: number): string {
  return seconds < 60 ? `${seconds}s` : `${seconds / 60}m`;
}

/** Hours that n credits last at a rate. */
export function hoursAt(credits: number, index: number): number {
  return Math.max(0, credits) / creditsPerHour(rateSeconds(index));
}

export type CreditTag = 'Out of credits' | 'Running low' | 'Healthy' | 'Not reported yet';

export function creditTag(credits: number | null, lowCredits: number): CreditTag {
  if (credits === null) return 'Not reported yet';
  if (credits <= 0) return 'Out of credits';
  if (credits <= lowCredits) return 'Running low';
  return 'Healthy';
}

/** The credit meter: fill and the low-credit mark as shares of the allowance, or null when not drawn. */
export function creditMeter(credits: number | null, allowance: number, lowCredits: number): { fill: number; mark: number } | null {
  if (credits === null || !(allowance > 0)) return null;
  return { fill: Math.min(1, Math.max(0, credits / allowance)), mark: Math.min(1, Math.max(0, lowCredits / allowance)) };
}

/** The fact on what a credit pays: the two default rates and their costs. */
export function checkCostFact(): string {
  const open = creditsPerHour(rateSeconds(defaultOpenRate));
  const hidden = creditsPerHour(rateSeconds(defaultHiddenRate));
  return 'Each check brings back everything since the last one, however busy your store was, so only the speed changes the cost: ' +
    `checking ${everyText(rateSeconds(defaultOpenRate))} is ${count(open)} credits an hour, ${everyText(rateSeconds(defaultHiddenRate))} is ${count(hidden)}. ` +
    'Nothing is spent while watching is paused.';
}

export function buildingFact(): string {
  const p = buildingPrices;
  return `A new store type is ${count(p.storeType)} credits, paid once and kept. A floor tile is ${count(p.floorTile)}, the upper floor ${count(p.upperFloor)}.`;
}

const unknownPlan = 'Pellax reports it with the next check.';

export interface PlanFacts {
  plan: string;
  extra: string;
  freeResets: string;
  /** The button under the free resets, or null for none. */
  freeButton: 'See in Pellax' | 'Use one in Pellax' | null;
}

/** The three plan facts; `date` writes a time as month, day and year in the store's zone. */
export function planFacts(balance: Balance | null, date: (at: number) => string): PlanFacts {
  const known = balance !== null && balance.known !== false;
  const freeUnknown = {
    freeResets: 'If your store has any left, they are in your store’s Pellax settings. A reset refills this month’s plan straight away.',
    freeButton: 'See in Pellax' as const,
  };
  if (!known || !balance) return { plan: unknownPlan, extra: unknownPlan, ...freeUnknown };
  const used = Math.min(Math.max(0, balance.used), balance.allowance);
  const resets = balance.resetsOn > 0 ? ` Resets on ${date(balance.resetsOn)}` : '';
  const plan = `${count(used)} of ${count(balance.allowance)} requests used${resets ? `.${resets}` : ''}`;
  const extra = balance.extra > 0
    ? `${count(balance.extra)} left. Used only after this month's plan runs out.`
    : 'None yet. Bought on top of your plan and used only after it runs out.';
  let free: Pick<PlanFacts, 'freeResets' | 'freeButton'>;
  if (!Number.isFinite(balance.freeResets) || balance.freeResets < 0) free = freeUnknown;
  else if (balance.freeResets > 0) {
    const until = balance.freeResetsExpire ? `, until ${date(balance.freeResetsExpire)}` : '';
    free = { freeResets: `${count(balance.freeResets)} available${until}. A reset refills this month's plan straight away.`, freeButton: 'Use one in Pellax' };
  } else free = { freeResets: 'None left. Your plan refills by itself on the reset date.', freeButton: null };
  return { plan, extra, ...free };
}

/** Where a store type stands for this store. */
export type TypeStanding = 'own' | 'free' | 'bought' | 'choice' | 'locked';

export function typeTag(standing: TypeStanding): string {
  switch (standing) {
    case 'own': return 'Your store’s own';
    case 'free': return 'Free';
    case 'bought': return 'Owned';
    case 'choice': return 'Free choice';
    case 'locked': return `${count(buildingPrices.storeType)} credits`;
  }
}

export function typeAccessibleName(name: string, standing: TypeStanding): string {
  return `${name}: ${typeTag(standing)}`;
}

export function storeTypeNote(anyChoice: boolean): string {
  return anyChoice
    ? 'Your store came in as General, so one other type is yours free. That choice is made once.'
    : `Your store’s own type and General are free. Any other is ${count(buildingPrices.storeType)} credits, paid once and kept for ever.`;
}

export function stampsWord(n: number): string {
  return n === 1 ? 'stamp to spend' : 'stamps to spend';
}

export interface TodayCounts {
  visitors: number;
  carts: number;
  orders: number;
}

export function jobsLine(today: TodayCounts | null): string {
  if (!today) return 'Connect a store to see what your assistant notices.';
  return `${count(today.visitors)} visitors, ${count(today.carts)} added to cart, ${count(today.orders)} orders so far.`;
}

export interface UpdateRow {
  /** The action button's text, or null when it is hidden. */
  button: string | null;
  primary: boolean;
  disabled: boolean;
  line: string;
  /** What the button runs. */
  runs: 'restart' | 'download' | 'check' | null;
  switchesDisabled: boolean;
  /** The "Always download updates" row is hidden while automatic checks are off. */
  downloadRowHidden: boolean;
}

export function updateRow(s: PageUpdateStatus, prefs: UpdatePrefs | null): UpdateRow {
  const v = 'version' in s ? s.version : '';
  const base = {
    switchesDisabled: s.state === 'off' || prefs === null,
    downloadRowHidden: prefs !== null && s.state !== 'off' && !prefs.autoCheck,
  };
  const row = (button: string | null, line: string, runs: UpdateRow['runs'], primary = false, disabled = false): UpdateRow =>
    ({ button, primary, disabled, line, runs: button === null || disabled ? null : runs, ...base });
  switch (s.state) {
    case 'off': return row(null, 'This copy doesn’t update itself. Copies installed from the Pellax Vudi download page do.', null);
    case 'idle': return row('Check for updates', prefs?.autoCheck === false ? 'Automatic checks are off.' : '', 'check');
    case 'checking': return row('Checking…', 'Looking for a new version…', 'check', false, true);
    case 'current': return row('Check for updates', 'You’re on the latest version.', 'check');
    case 'failed': return row('Check for updates', 'Couldn’t check right now. Try again later.', 'check');
    case 'available': return row('Download update', `Version ${v} is available.`, 'download', true);
    case 'downloading': return row('Downloading…', `Downloading version ${v}. You can keep watching your shop.`, 'check', false, true);
    case 'ready': return row('Restart to update', `Version ${v} is downloaded. Restart to install it.`, 'restart', true);
    case 'installing': return row('Installing…', `Installing version ${v}. Pellax Vudi opens again by itself.`, 'restart', false, true);
    case 'install-failed': return row('Try again', `Version ${v} couldn’t be installed.`, 'restart', true);
    case 'download-failed': return row('Try again', `Version ${v} couldn’t be downloaded.`, 'download');
  }
}
