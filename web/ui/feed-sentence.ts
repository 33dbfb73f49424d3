// The wording of one event as a row: a title and a detail line.
import { kindOf } from '../service/activity-kinds';
import type { ShopperEvent } from '../service/events';
import { isolate } from './bidi';
import { formatCount, formatPrice } from './format';
import type { VisitorTally } from './visitor-tally';

export interface Sentence {
  title: string;
  /** Empty when the row has no detail. */
  detail: string;
}

function text(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

/** Outside text as it goes into a sentence: in its own direction. */
const outside = (value: unknown): string => isolate(text(value));

function num(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

const quoted = (q: string) => `\u201c${q}\u201d`;
const resultsText = (n: number) => `${formatCount(n)} result${n === 1 ? '' : 's'}`;

/** The referring site as a bare host: no scheme, no leading "www.", nothing from the first "/". */
export function referrerSite(referrer: unknown): string {
  let site = text(referrer).replace(/^[a-z][a-z0-9+.-]*:\/\//i, '');
  site = site.replace(/^www\./i, '');
  const slash = site.indexOf('/');
  return slash >= 0 ? site.slice(0, slash) : site;
}

function wording(event: Partial<ShopperEvent>, tally: VisitorTally): Sentence {
  const label = kindOf(event.activity)?.label ?? 'Did something';
  const detail = outside(event.detail);
  const product = outside(event.product);
  const query = outside(event.query);
  const or = (value: string) => value || detail;
  switch (event.activity) {
    case 'enter':
      return { title: 'Entered the store', detail: '' };
    case 'product_view': {
      const price = num(event.price);
      return {
        title: product ? `Opened ${product}` : label,
        detail: price !== undefined ? formatPrice(price) : product ? '' : detail,
      };
    }
    case 'product_click':
      return { title: product ? `Clicked ${product}` : label, detail: product ? '' : detail };
    case 'collection': {
      const collection = outside(event.collection);
      return { title: collection ? `Opened collection ${collection}` : label, detail: collection ? '' : detail };
    }
    case 'option':
    case 'variant_preview':
      return { title: label, detail: or(outside(event.option)) };
    case 'filter':
    case 'filter_remove':
      return { title: label, detail: or(outside(event.filter)) };
    case 'sort_change':
      return { title: label, detail: or(outside(event.sort)) };
    case 'next_page': {
      const hasPage = event.page !== undefined && event.page !== null;
      return { title: label, detail: hasPage ? `Page ${num(event.page) ?? 2}` : detail };
    }
    case 'scroll': {
      const percent = num(event.percent);
      return { title: label, detail: percent !== undefined ? `${Math.round(percent)}%` : detail };
    }
    case 'search':
    case 'instant_search': {
      const results = num(event.results);
      return {
        title: query ? `Searched ${quoted(query)}` : label,
        detail: results !== undefined ? resultsText(results) : query ? '' : detail,
      };
    }
    case 'no_results':
      return { title: query ? `Found nothing for ${quoted(query)}` : label, detail: '0 results' };
    case 'search_results':
      return { title: label, detail: query ? quoted(query) : detail };
    case 'not_found':
      return { title: label, detail: or(outside(event.path)) };
    case 'order': {
      const amount = num(event.amount);
      return { title: label, detail: amount !== undefined ? formatPrice(amount) : '' };
    }
    case 'leave':
      return {
        title: label,
        detail: tally.bought ? 'After buying' : tally.items > 0 ? 'Left with a cart' : 'No cart, no purchase',
      };
    default:
      return { title: label, detail: or(product) };
  }
}

/** Title and detail of an event; the visitor's first row also says where they came from. */
export function feedSentence(event: Partial<ShopperEvent>, tally: VisitorTally): Sentence {
  const sentence = wording(event, tally);
  if (tally.steps === 0) {
    const site = referrerSite(event.visitor?.referrer);
    if (site) sentence.detail = [sentence.detail, `Came from ${isolate(site)}`].filter(Boolean).join(' \u00b7 ');
  }
  return sentence;
}
