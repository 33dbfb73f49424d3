// What the speed card and the credits box say for a state of the watch loop. Pure, so the
// wording is tested without a page.
import type { Balance } from '../../service/account';
import { storeDateText } from '../../service/store-clock';
import { creditsPerHour, everyText, rateTexts } from '../../settings/settings';
import { formatCount, formatHours } from '../../ui/format';
import { hoursOfCredits, rateSeconds } from './credit-math';

export type WatchStatus = 'live' | 'paused' | 'out';

/** The part of the loop's state that the card and the box show. */
export interface WatchSnapshot {
  credits: number;
  creditsKnown: boolean;
  balance: Balance;
  waitNote: string | null;
  userPaused: boolean;
  heldPaused: boolean;
  rateOpen: number;
  lowCredits: number;
}

export const canRun = (s: WatchSnapshot): boolean => !s.creditsKnown || s.credits > 0;

export function watchStatusOf(s: WatchSnapshot): WatchStatus {
  if (!canRun(s)) return 'out';
  return s.userPaused || s.heldPaused ? 'paused' : 'live';
}

export interface SpeedCardTexts {
  status: WatchStatus;
  statusText: string;
  rateValue: number;
  rateFraction: number;
  rateValueText: string;
  cost: string;
  costTip: string;
  hint: string;
  /** What the pause button offers: "pause" while live, else "resume". */
  button: 'pause' | 'resume';
  buttonDisabled: boolean;
}

export function speedCardTexts(s: WatchSnapshot): SpeedCardTexts {
  const seconds = rateSeconds(s.rateOpen);
  const every = everyText(seconds);
  const running = canRun(s);
  const perHour = creditsPerHour(seconds);
  const status = watchStatusOf(s);
  let hint: string;
  if (s.waitNote) hint = s.waitNote;
  else if (!s.creditsKnown) hint = `Checks ${every}`;
  else if (running) hint = `Checks ${every} · lasts ${formatHours(hoursOfCredits(s.credits, seconds))}`;
  else hint = 'Watching starts again when you have credits';
  const statusText = status === 'out' ? 'Out of credits' : status === 'paused' ? 'Paused' : s.waitNote ? 'Waiting' : 'Live';
  return {
    status,
    statusText,
    rateValue: s.rateOpen,
    rateFraction: s.rateOpen / 9,
    rateValueText: every,
    cost: running ? `${formatCount(perHour)} ${perHour === 1 ? 'credit' : 'credits'} an hour` : '',
    costTip: `${rateTexts[s.rateOpen] ?? ''} Each check is one credit.`.trim(),
    hint,
    button: status === 'live' ? 'pause' : 'resume',
    buttonDisabled: !running,
  };
}

export interface CreditsBoxTexts {
  number: string;
  low: boolean;
  out: boolean;
  word: string;
  tip: string;
  /** Percent of the month's credits left, 0 to 100. */
  meter: number;
  reset: string;
}

export function creditsBoxTexts(s: WatchSnapshot): CreditsBoxTexts {
  const low = s.creditsKnown && s.credits > 0 && s.credits <= s.lowCredits;
  const out = s.creditsKnown && s.credits <= 0;
  let tip: string;
  if (out) tip = 'Out of credits: watching is paused';
  else if (s.creditsKnown) tip = `Credits last ${formatHours(hoursOfCredits(s.credits, rateSeconds(s.rateOpen)))} at this speed`;
  else tip = 'Pellax reports your credits with the next check';
  const whole = s.balance.allowance + s.balance.extra;
  const meter = s.creditsKnown && whole > 0 ? Math.max(0, Math.min(100, (s.credits / whole) * 100)) : 0;
  const resetsOn = s.balance.resetsOn;
  const reset = s.creditsKnown && Number.isFinite(resetsOn) && resetsOn > 0
    ? `Resets ${storeDateText(resetsOn, { month: 'short', day: 'numeric' })}`
    : '';
  return {
    number: s.creditsKnown ? formatCount(s.credits) : '–',
    low,
    out,
    word: out ? 'credits left' : low ? 'running low' : 'credits',
    tip,
    meter,
    reset,
  };
}
