// What the store things say on their cards and boards, apart from drawing.
import type { ThingInfo } from '../displayPass';
import { boardNumber } from '../boardKit';
import { shortTitle } from '../shortTitle';
import { stockWord, type StockLevel } from '../stockLayout';

export type CardText = Omit<ThingInfo, 'act'>;

export interface Titled {
  title: string;
}

/** Which of the pictured products the frame shows: pick counts round them. */
export function framedChoice(count: number, pick: unknown): number | null {
  if (count <= 0) return null;
  const p = typeof pick === 'number' && Number.isFinite(pick) ? Math.floor(pick) : 0;
  return ((p % count) + count) % count;
}

export function framedProductCard(products: readonly Titled[], index: number | null): CardText {
  const product = index === null ? undefined : products[index];
  if (!product || index === null) {
    return { title: 'Framed product', sub: 'Shows one of today’s most wanted products, once shoppers start looking.', rows: [] };
  }
  return {
    title: 'Framed product',
    sub: product.title,
    rows: [['Wanted today', `#${index + 1} of ${products.length}`], ['Change it', 'Click again for the next one']],
  };
}

export function newArrivalsCard(products: readonly Titled[]): CardText {
  return {
    title: 'New arrivals',
    sub: products.length
      ? 'Products added to your store in the last two weeks.'
      : 'Nothing added in the last two weeks. New products show here as you add them.',
    rows: products.map((p, i) => [String(i + 1), p.title]),
  };
}

export function heroDisplayCard(best: Titled | null): CardText {
  return {
    title: 'Hero display',
    sub: best ? `Today’s best seller: ${best.title}` : 'Today’s best seller shows on the card once shoppers start looking.',
    rows: [],
  };
}

export function stockRoomCard(products: ReadonlyArray<Titled & { level: StockLevel | null }>): CardText {
  return {
    title: 'Stock room',
    sub: products.length
      ? 'Stock of today’s ten most wanted products.'
      : 'Fills with your ten most wanted products as shoppers look at them.',
    rows: products.map((p) => [shortTitle(p.title, 26), stockWord(p.level)]),
  };
}

export interface Reviews {
  average: number;
  count: number;
  newest: { text: string; product: string } | null;
}

export const averageText = (average: number) => (Math.round(average * 10) / 10).toFixed(1);

export function reviewWallCard(reviews: Reviews | null): CardText {
  const rows: Array<[string, string]> = [];
  if (reviews?.newest?.product) rows.push(['On', reviews.newest.product]);
  if (reviews && reviews.count > 0) rows.push(['Average', `${averageText(reviews.average)} from ${boardNumber(reviews.count)} reviews`]);
  return {
    title: 'Review wall',
    sub: reviews?.newest?.text ? `“${reviews.newest.text}”` : 'Your newest five-star review shows here.',
    rows,
  };
}

/** How much of star i (0..4) is filled for an average. */
export function starFill(average: number, i: number): number {
  return Math.max(0, Math.min(1, average - i));
}

export function soldOutCard(products: ReadonlyArray<Titled & { n: number }>): CardText {
  return {
    title: 'Sold-out stand',
    sub: products.length
      ? 'Products shoppers wanted today that were out of stock. Restock them, or turn on back-in-stock alerts in Pellax.'
      : 'Nothing shoppers wanted has been out of stock today.',
    rows: products.map((p) => [shortTitle(p.title, 26), `${boardNumber(p.n)} asked`]),
  };
}

export function askedText(n: number): string {
  return `${boardNumber(n)} shopper${n === 1 ? '' : 's'} asked`;
}

/** A fix's title on its plaque: without the count of shoppers it opens with. */
export function plaqueTitle(title: string): string {
  return title.replace(/^\d[\d,]*\s+shoppers?\s/i, '');
}

export function fixPlaquesCard(fixes: ReadonlyArray<{ title: string; t: number }>, dayMonth: (t: number) => string): CardText {
  return {
    title: 'Fix plaques',
    sub: fixes.length
      ? 'One plaque for each fix that was still working a week later.'
      : 'Earn a plaque when a fix is still working a week after you mark the job done.',
    rows: fixes.slice(0, 5).map((f) => [dayMonth(f.t), shortTitle(f.title, 30)]),
  };
}

export function balloonsCard(recordDay: boolean): CardText {
  return {
    title: 'Record balloons',
    sub: recordDay
      ? 'A record day: more orders than any day before. They go at midnight.'
      : 'They come out on a record day: more orders than any day before.',
    rows: [],
  };
}

export function anniversaryCard(since: string | null, year: number | null): CardText {
  const rows: Array<[string, string]> = [];
  if (since && year) rows.push(['Connected since', since], ['Year', String(year)]);
  return { title: 'Anniversary tree', sub: 'Planted when your store connected. It grows a little each year you stay connected.', rows };
}

export function parcelPileCard(orders: number): CardText {
  return {
    title: 'Parcel pile',
    sub: orders > 0 ? 'One parcel for each order today. Cleared at midnight.' : 'A parcel stacks here for each order today.',
    rows: [['Orders today', boardNumber(orders)]],
  };
}

export function campaignCard(promotion: string | null): CardText {
  return {
    title: 'Campaign banner',
    sub: promotion ? `Running now: ${promotion}` : 'It goes up while a promotion is running, and comes down when it ends.',
    rows: [],
  };
}

export const weatherCard: CardText = {
  title: 'Weather and sky',
  sub: 'The weather where your store is, once its location is known.',
  rows: [],
};
