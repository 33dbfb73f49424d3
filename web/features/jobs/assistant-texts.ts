// The words of the jobs drawer and of the assistant's notices: the badge, when a finding
// was seen, yesterday's report and the follow-up of a fix.
import type { DailyReport, FollowUp } from '../../service/assistant';
import type { Finding, FixPage } from '../../service/finding-texts';
import { fixPage } from '../../service/finding-texts';
import { formatCount, formatMoney } from '../../ui/format';
import type { Notice } from '../../ui/notice';
import { stampsText } from '../../ui/stamps-text';

/** Stamps a finished job earns, once. */
export const jobDoneStamps = 3;
/** Stamps a fix still working a week later earns, once. */
export const fixWorkedStamps = 10;

/** The badge on the jobs button: none at 0, "9+" above 9. */
export function badgeText(open: number): string | null {
  if (open <= 0) return null;
  return open > 9 ? '9+' : String(open);
}

/** "Open Shopify" for the store platform's redirects, else the service. */
export function fixButtonLabel(page: FixPage): string {
  return page === 'url-redirects' ? 'Open Shopify' : 'Open Pellax';
}

export function fixPlace(page: FixPage): string {
  return page === 'url-redirects' ? 'your Shopify admin' : 'Pellax';
}

/** When a finding was seen today, with times as the store's hour and minute. */
export function seenText(finding: Pick<Finding, 'first' | 'last' | 'count'>, timeText: (at: number) => string): string {
  let seen = 'Seen today';
  if (finding.first > 0 && finding.last > 0) {
    const first = timeText(finding.first);
    const last = timeText(finding.last);
    seen = first === last ? `Seen today at ${first}` : `Seen today between ${first} and ${last}`;
  }
  return `${seen} · ${formatCount(finding.count)} shopper${finding.count === 1 ? '' : 's'}`;
}

const plural = (n: number, word: string) => `${formatCount(n)} ${word}${n === 1 ? '' : 's'}`;

/** A day key at noon in the given words (en-US). */
function dayWords(day: string, options: Intl.DateTimeFormatOptions): string {
  const at = new Date(`${day}T12:00:00`);
  return Number.isFinite(at.getTime()) ? at.toLocaleDateString('en-US', options) : day;
}

export function dailyReportText(report: DailyReport): string {
  const date = dayWords(report.day, { weekday: 'long', month: 'short', day: 'numeric' });
  const worth = report.orders > 0 ? ` worth ${formatMoney(report.revenue)}` : '';
  const lead = `${date}: ${plural(report.visitors, 'visitor')}, ${formatCount(report.carts)} added to cart, ${plural(report.orders, 'order')}${worth}. `;
  const tail = report.top
    ? `One thing got in the way: ${report.top.title.toLowerCase()}.`
    : report.watched ? 'Nothing got in your shoppers’ way.' : '';
  return (lead + tail).trim();
}

export function dailyReportNotice(report: DailyReport, openFinding: (id: string) => void): Notice {
  const close = () => {};
  const top = report.top;
  return {
    kind: 'info',
    icon: 'activity',
    title: 'While you were away',
    text: dailyReportText(report),
    actions: top
      ? [{ label: 'See how to fix it', main: true, run: () => openFinding(top.id) }, { label: 'Open my shop', run: close }]
      : [{ label: 'Open my shop', main: true, run: close }],
    dismiss: close,
  };
}

export type FollowUpVerdict = 'worked' | 'helping' | 'not-yet';

export function followUpVerdict(f: Pick<FollowUp, 'before' | 'since'>): FollowUpVerdict {
  if (f.since === 0) return 'worked';
  return f.since < f.before ? 'helping' : 'not-yet';
}

const verdictTitles: Record<FollowUpVerdict, string> = {
  worked: 'That fix worked',
  helping: 'That fix is helping',
  'not-yet': 'That fix has not helped yet',
};

export function followUpText(f: FollowUp, earned: number): string {
  const verdict = followUpVerdict(f);
  const date = dayWords(f.fixedOn, { month: 'short', day: 'numeric' });
  const problem = f.finding.title.replace(/^[\d,]+ shoppers? /, '');
  const noun = f.before === 1 ? 'shopper' : 'shoppers';
  const since = f.since === 0 ? 'none have' : `${formatCount(f.since)} ${f.since === 1 ? 'has' : 'have'}`;
  let text = `On ${date} you went to fix this: shoppers ${problem}. Before, ${formatCount(f.before)} ${noun} hit it. Since then, ${since}.`;
  if (verdict === 'not-yet') text += ` It may be worth another look in ${fixPlace(fixPage(f.finding))}.`;
  if (earned > 0) text += ` You earned ${stampsText(earned)} for a fix that worked.`;
  return text;
}

export function fixFollowUpNotice(f: FollowUp, earned: number, openPage: (page: FixPage) => void): Notice {
  const verdict = followUpVerdict(f);
  const page = fixPage(f.finding);
  const close = () => {};
  return {
    kind: 'info',
    icon: verdict === 'not-yet' ? 'info' : 'check',
    title: verdictTitles[verdict],
    text: followUpText(f, earned),
    actions: verdict === 'not-yet'
      ? [{ label: fixButtonLabel(page), main: true, run: () => openPage(page) }, { label: 'Not now', run: close }]
      : [{ label: 'Good', main: true, run: close }],
    dismiss: close,
  };
}

export function writeAccessNotice(names: readonly string[], openSettings: () => void): Notice {
  return {
    kind: 'info',
    icon: 'info',
    title: 'Pellax Vudi only needs Read access',
    text: `${names.join(', ')} gave this app “Read and write” access in Pellax. Pellax Vudi never changes your store, so Read is all it needs. You can lower it in Pellax > Settings > MCP > Connections.`,
    actions: [{ label: 'Open Pellax settings', main: true, run: openSettings }, { label: 'Not now', run: () => {} }],
    dismiss: () => {},
  };
}
