// What a finding says: its title, its explanation and the words of its fix button, and
// where in the service's admin it is fixed.
import type { FindingKind } from './daily-summary';

export interface Finding {
  /** kind:subject */
  id: string;
  kind: FindingKind;
  /** The same word as the kind; the icon of the finding. */
  icon: FindingKind;
  subject: string;
  /** Distinct shoppers. */
  count: number;
  title: string;
  text: string;
  fix: string;
  /** First and last sighting that day, ms since the epoch (0 when not known). */
  first: number;
  last: number;
}

/** Where a finding's fix is made; the store platform's own admin for redirects. */
export type FixPage = 'synonyms' | 'back-in-stock' | 'url-redirects' | 'journey';

export function shoppersText(n: number): string {
  return `${n} shopper${n === 1 ? '' : 's'}`;
}

/** A path short enough for a title: the last two parts when there are more. */
export function shortPath(path: string): string {
  const parts = path.split(/[?#]/)[0]?.split('/').filter((p) => p !== '') ?? [];
  return parts.length <= 2 ? `/${parts.join('/')}` : `…/${parts.slice(-2).join('/')}`;
}

export function fixPage(finding: Pick<Finding, 'kind'>): FixPage {
  switch (finding.kind) {
    case 'no_results':
      return 'synonyms';
    case 'sold_out':
      return 'back-in-stock';
    case 'not_found':
      return 'url-redirects';
    case 'rage_click':
      return 'journey';
  }
}

/** A finding with its texts; the times are filled in by whoever knows them. */
export function findingOf(id: string, kind: FindingKind, subject: string, count: number, first = 0, last = 0): Finding {
  const shoppers = shoppersText(count);
  const shown = subject || 'something';
  const texts: Record<FindingKind, [string, string, string]> = {
    no_results: [
      `${shoppers} searched “${shown}” and found nothing`,
      'They asked for it in their own words and your search came back empty. If you sell it under another name, a synonym in Pellax Search sends them to it. If you do not sell it, that is demand worth knowing about.',
      'Add a synonym in Pellax',
    ],
    not_found: [
      `${shoppers} landed on a broken link: ${shortPath(subject)}`,
      `The page ${shown} no longer exists, and people are still being sent to it, most likely from an old link, an email or an ad. A redirect in Pellax takes them to the right page instead of a dead end.`,
      'Add a redirect in Pellax',
    ],
    sold_out: [
      `${shoppers} wanted “${shown}”, and it is sold out`,
      'They opened it and could not buy it. Back in stock in Pellax lets them leave an email, so the sale is waiting for you when it returns.',
      'Turn on Back in stock',
    ],
    rage_click: [
      `${shoppers} clicked something that did not respond`,
      `Several quick clicks in the same place on ${shown}: something there looks clickable and is not, or is too slow to answer. Open that page on a phone and try what they tried.`,
      'See it in Pellax',
    ],
  };
  const [title, text, fix] = texts[kind];
  return { id, kind, icon: kind, subject, count, title, text, fix, first, last };
}
