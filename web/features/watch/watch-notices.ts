// The notices the watch loop raises: plan faults, credits running low or out, checking
// slowed down, and the question before checking every second.
import { checkRates, creditsPerHour, defaultHiddenRate, defaultOpenRate, everyText, fastestRate } from '../../settings/settings';
import { formatCount, formatHours } from '../../ui/format';
import type { Notice } from '../../ui/notice';
import { hoursOfCredits, rateSeconds } from './credit-math';

export const planFaultWords = ['no-mcp', 'plan-inactive', 'not-in-plan', 'level'] as const;
export type PlanFaultWord = (typeof planFaultWords)[number];

export const isPlanFault = (word: string): word is PlanFaultWord => (planFaultWords as readonly string[]).includes(word);

const planTexts: Record<PlanFaultWord, { title: string; text: string }> = {
  'no-mcp': {
    title: 'Your Pellax plan does not include MCP requests',
    text: 'Pellax Vudi reads your store through Pellax MCP, which your store’s current Pellax plan does not include. Watching is paused. You can change your plan in Pellax.',
  },
  'plan-inactive': {
    title: 'Your Pellax plan is not active',
    text: 'Pellax has no data to share while the store’s plan is not active. Watching is paused until it is.',
  },
  'not-in-plan': {
    title: 'This is not in your Pellax plan',
    text: 'Your store’s current Pellax plan does not include what Pellax Vudi reads. Watching is paused.',
  },
  level: {
    title: 'Pellax did not allow the app to read',
    text: 'This connection’s access level does not allow reading. Check it in Pellax > Settings > MCP. Watching is paused.',
  },
};

const nothing = (): void => {};

export function planFaultNotice(word: PlanFaultWord, openSettings: () => void): Notice {
  return {
    kind: 'stop',
    icon: 'info',
    ...planTexts[word],
    actions: [{ label: 'Open Pellax settings', main: true, run: openSettings }, { label: 'Not now', run: nothing }],
    dismiss: nothing,
  };
}

/** No dismiss: Escape pulses the card, the merchant has to choose. */
export function outOfCreditsNotice(buy: () => void): Notice {
  return {
    kind: 'stop',
    icon: 'dollar',
    title: 'You are out of Pellax credits',
    text: 'Watching is paused, and your shop stays as you arranged it. Buy more credits, or use a free reset if you still have one, in your store’s Pellax settings. It starts again by itself once there are credits.',
    actions: [{ label: 'Buy credits', main: true, run: buy }, { label: 'Not now', run: nothing }],
  };
}

export function lowCreditsNotice(credits: number, rateOpen: number, keepWatching: () => void, buy: () => void): Notice {
  const seconds = rateSeconds(rateOpen);
  return {
    kind: 'warn',
    icon: 'dollar',
    title: 'Running low on credits',
    text: `${formatCount(credits)} credits left. Each check on your store is one credit, so checking ${everyText(seconds)} they last ${formatHours(hoursOfCredits(credits, seconds))}. Watching is paused so you decide how they are used: nothing is spent while it is paused.`,
    actions: [{ label: 'Keep watching', main: true, run: keepWatching }, { label: 'Buy credits', run: buy }],
    dismiss: nothing,
    hint: 'Esc keeps watching paused. Press play in the speed card to carry on.',
  };
}

export function slowedDownNotice(): Notice {
  const fastest = everyText(rateSeconds(fastestRate));
  const open = everyText(rateSeconds(defaultOpenRate));
  const next = everyText(rateSeconds(fastestRate - 1));
  return {
    kind: 'info',
    icon: 'dollar',
    title: 'Checking slowed down',
    text: `This month’s plan is used up, so each check now spends extra requests you bought. Checking ${fastest} would use them fast, so the app now checks ${open}. You can still choose ${next} or slower in Settings.`,
    actions: [{ label: 'OK', main: true, run: nothing }],
    dismiss: nothing,
  };
}

export type RateKey = 'rateOpen' | 'rateHidden';

const defaultRateOf: Record<RateKey, number> = { rateOpen: defaultOpenRate, rateHidden: defaultHiddenRate };

export interface FastRateQuestion {
  key: RateKey;
  /** The step put back. */
  old: number;
  credits: number;
  creditsKnown: boolean;
  keep: () => void;
  goFast: () => void;
}

export function fastRateNotice(q: FastRateQuestion): Notice {
  const every = everyText(rateSeconds(fastestRate));
  const oldEvery = everyText(rateSeconds(q.old));
  const most = creditsPerHour(rateSeconds(fastestRate));
  const recommended = defaultRateOf[q.key];
  let text = `Each check is one credit, so checking ${every}`;
  if (q.key === 'rateHidden') text += ' while minimized';
  text += ` costs up to ${formatCount(most)} credits an hour.`;
  if (q.creditsKnown) {
    text += ` Your ${formatCount(q.credits)} credits would last ${formatHours(hoursOfCredits(q.credits, rateSeconds(fastestRate)))}.`;
  }
  text += ' Once this month’s plan is used up, checks spend the extra requests you bought, and the app then slows back down by itself. Pellax allows 60 requests a minute per store for every app together, so while this runs, Claude, ChatGPT and other apps connected to this store may be turned away.';
  text += ` Checking ${oldEvery} costs ${formatCount(creditsPerHour(rateSeconds(q.old)))} an hour`;
  if (checkRates[q.old] !== checkRates[recommended]) {
    text += `, and ${everyText(rateSeconds(recommended))} (recommended) costs ${formatCount(creditsPerHour(rateSeconds(recommended)))}`;
  }
  text += '.';
  return {
    kind: 'warn',
    icon: 'dollar',
    title: `Check your store ${every}?`,
    text,
    actions: [{ label: `Keep ${oldEvery}`, main: true, run: q.keep }, { label: `Check ${every}`, run: q.goFast }],
    dismiss: q.keep,
    hint: `Esc keeps checking ${oldEvery}.`,
  };
}
