// The retail calendar: seven selling seasons, each with a set of Shop pieces the merchant earns
// one a day by opening the app while the season runs, and the per-store record of those days,
// of the orders seen in a season and of the pieces already put into the shop.
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../settings/storage';
import { addDays } from './store-clock';

export interface RetailSeason {
  id: string;
  name: string;
  /** Words for the dates. */
  when: string;
  /** The season's name as it reads after "of". */
  of: string;
  /** First and last day of the season in a year, as "MM-DD". */
  dates(year: number): [string, string];
  /** The season's Shop pieces, earned in this order. */
  pieces: readonly string[];
}

const fixed = (first: string, last: string) => (): [string, string] => [first, last];

/** The day after the fourth Thursday of November, as "11-DD". */
export function blackFridayDate(year: number): string {
  const w = new Date(Date.UTC(year, 10, 1)).getUTCDay();
  const thanksgiving = 1 + ((4 - w + 7) % 7) + 21;
  return `11-${String(thanksgiving + 1).padStart(2, '0')}`;
}

function holidayDates(year: number): [string, string] {
  const start = addDays(`${String(year).padStart(4, '0')}-${blackFridayDate(year)}`, -7);
  return [start.slice(5), '12-31'];
}

export const seasonCalendar: readonly RetailSeason[] = [
  { id: 'new-year', name: 'New year sales', when: 'January', of: 'the new year sales', dates: fixed('01-01', '01-31'), pieces: ['sale-bin', 'party-star', 'star-tinsel', 'bag-pile', 'balloon-column'] },
  { id: 'valentines', name: 'Valentine’s', when: '1 to 14 February', of: 'Valentine’s', dates: fixed('02-01', '02-14'), pieces: ['rose-cart', 'heart-wreath', 'heart-string', 'heart-boxes', 'heart-topiary'] },
  { id: 'spring', name: 'Spring sale', when: 'March and April', of: 'the spring sale', dates: fixed('03-01', '04-30'), pieces: ['flower-stand', 'hanging-basket', 'flower-garland', 'tulip-pots', 'flower-barrow'] },
  { id: 'summer', name: 'Summer sales', when: 'June and July', of: 'the summer sales', dates: fixed('06-01', '07-31'), pieces: [] },
  { id: 'back-to-school', name: 'Back to school', when: '1 August to 15 September', of: 'back to school', dates: fixed('08-01', '09-15'), pieces: ['globe', 'school-bell', 'crayon-row', 'book-pile', 'backpacks'] },
  { id: 'halloween', name: 'Halloween', when: 'October', of: 'Halloween', dates: fixed('10-01', '10-31'), pieces: ['scarecrow', 'ghost-lantern', 'leaf-garland', 'pumpkins', 'pumpkin-cart'] },
  { id: 'holidays', name: 'Holiday season', when: 'Black Friday week to New Year’s Eve', of: 'the holiday season', dates: holidayDates, pieces: ['xmas-tree', 'wreath', 'garland', 'gift-stack', 'snowman'] },
];

export function seasonById(id: string): RetailSeason | null {
  return seasonCalendar.find((s) => s.id === id) ?? null;
}

/** The season whose set holds a piece, or null. */
export function seasonOfPiece(pieceId: string): RetailSeason | null {
  return seasonCalendar.find((s) => s.pieces.includes(pieceId)) ?? null;
}

const dayKeyPattern = /^(\d{4})-(\d{2}-\d{2})$/;

function localDay(at: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${String(at.getFullYear()).padStart(4, '0')}-${two(at.getMonth() + 1)}-${two(at.getDate())}`;
}

/** The day key of an instant in a zone; the computer's own date when the zone is missing or refused. */
export function seasonDate(zone: string | null | undefined, at: number): string {
  const when = new Date(Number.isFinite(at) ? at : 0);
  if (typeof zone === 'string' && zone !== '') {
    try {
      const text = new Intl.DateTimeFormat('en-CA', { timeZone: zone, year: 'numeric', month: '2-digit', day: '2-digit' }).format(when);
      if (/^\d{4}-\d{2}-\d{2}$/.test(text)) return text;
    } catch {
      // a zone the platform does not know: the computer's date
    }
  }
  return localDay(when);
}

/** The season running on a day, or null. */
export function seasonOn(day: string): RetailSeason | null {
  const m = dayKeyPattern.exec(day);
  if (!m) return null;
  const year = Number(m[1]);
  const monthDay = m[2]!;
  return seasonCalendar.find((s) => {
    const [first, last] = s.dates(year);
    return monthDay >= first && monthDay <= last;
  }) ?? null;
}

/** Days from the day to the season's last day of the day's year, counting both. */
export function seasonDaysLeft(season: RetailSeason, day: string): number {
  const m = dayKeyPattern.exec(day);
  if (!m) return 0;
  const year = Number(m[1]);
  const last = `${m[1]}-${season.dates(year)[1]}`;
  const from = Date.UTC(year, Number(day.slice(5, 7)) - 1, Number(day.slice(8, 10)));
  const to = Date.UTC(year, Number(last.slice(5, 7)) - 1, Number(last.slice(8, 10)));
  return Math.round((to - from) / 86_400_000) + 1;
}

export interface SeasonProgress {
  days: number;
  next: string | null;
  toNext: 0 | 1;
}

export const seasonsPrefix = 'vantor.seasons.v1.';
export const seasonsPlacedPrefix = 'vantor.seasons.placed.v1.';
const keptDays = 60;

interface SeasonRecord {
  days: Record<string, string[]>;
  orders: Record<string, number>;
}

const isPlainObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

function readRecord(value: unknown): SeasonRecord {
  const record: SeasonRecord = { days: {}, orders: {} };
  if (!isPlainObject(value)) return record;
  if (isPlainObject(value.days)) {
    for (const [id, list] of Object.entries(value.days)) {
      if (Array.isArray(list)) record.days[id] = [...new Set(list.filter((d): d is string => typeof d === 'string' && dayKeyPattern.test(d)))].sort().slice(-keptDays);
    }
  }
  if (isPlainObject(value.orders)) {
    for (const [key, n] of Object.entries(value.orders)) {
      if (typeof n === 'number' && Number.isFinite(n) && n > 0) record.orders[key] = Math.floor(n);
    }
  }
  return record;
}

function readPlaced(value: unknown): Record<string, string[]> {
  const placed: Record<string, string[]> = {};
  if (!isPlainObject(value)) return placed;
  for (const [key, list] of Object.entries(value)) {
    if (Array.isArray(list)) placed[key] = [...new Set(list.filter((id): id is string => typeof id === 'string'))];
  }
  return placed;
}

export interface RetailSeasonsOptions {
  storage: KeyValueStorage | null;
  now?: () => number;
}

/** One store's seasons: days opened, orders per season and pieces placed. Only the main view writes it. */
export class RetailSeasons {
  private readonly record: SeasonRecord;
  private readonly placedMap: Record<string, string[]>;
  private readonly recordKey: string;
  private readonly placedKey: string;
  private readonly storage: KeyValueStorage | null;
  private readonly clock: () => number;

  constructor(store: string, private readonly zone: () => string | null | undefined, options: RetailSeasonsOptions) {
    this.storage = options.storage;
    this.clock = options.now ?? Date.now;
    this.recordKey = seasonsPrefix + store;
    this.placedKey = seasonsPlacedPrefix + store;
    const stored = parseJson(readStored(this.storage, this.recordKey));
    this.record = readRecord(stored);
    this.placedMap = readPlaced(parseJson(readStored(this.storage, this.placedKey)));
    // An older layout kept the placed pieces inside this record; they live under their own key now.
    if (isPlainObject(stored) && Object.hasOwn(stored, 'placed')) this.saveRecord();
  }

  /** Today's store date for seasons. */
  today(): string {
    return seasonDate(this.zone(), this.clock());
  }

  now(): RetailSeason | null {
    return seasonOn(this.today());
  }

  /** The running season's id and the year of the store date, or null outside every season. */
  key(): string | null {
    const today = this.today();
    const season = seasonOn(today);
    return season ? `${season.id}-${today.slice(0, 4)}` : null;
  }

  /** Notes today's opening in the running season; answers the pieces due so far. */
  openedToday(): string[] {
    const today = this.today();
    const season = seasonOn(today);
    if (!season) return [];
    const days = this.record.days[season.id] ?? [];
    if (!days.includes(today)) {
      this.record.days[season.id] = [...days, today].sort().slice(-keptDays);
      this.saveRecord();
    }
    return this.due(season);
  }

  /** One piece per day noted, in set order. */
  due(season: RetailSeason): string[] {
    return season.pieces.slice(0, this.daysOf(season));
  }

  progress(season: RetailSeason): SeasonProgress {
    const days = this.daysOf(season);
    const next = season.pieces[days] ?? null;
    return { days, next, toNext: next === null ? 0 : 1 };
  }

  noteOrder(): void {
    const key = this.key();
    if (key === null) return;
    this.record.orders[key] = (this.record.orders[key] ?? 0) + 1;
    this.saveRecord();
  }

  /** Orders seen while the running season ran; 0 outside seasons. */
  orders(): number {
    const key = this.key();
    return key === null ? 0 : (this.record.orders[key] ?? 0);
  }

  placed(): string[] {
    const key = this.key();
    return key === null ? [] : [...(this.placedMap[key] ?? [])];
  }

  markPlaced(pieceId: string): void {
    const key = this.key();
    if (key === null) return;
    const list = this.placedMap[key] ?? [];
    if (list.includes(pieceId)) return;
    this.placedMap[key] = [...list, pieceId];
    this.savePlaced();
  }

  /** Every other season key that still has pieces placed. */
  stale(): Array<[string, string[]]> {
    const key = this.key();
    return Object.entries(this.placedMap).filter(([k, ids]) => k !== key && ids.length > 0).map(([k, ids]) => [k, [...ids]]);
  }

  forget(seasonKey: string): void {
    if (!Object.hasOwn(this.placedMap, seasonKey)) return;
    delete this.placedMap[seasonKey];
    this.savePlaced();
  }

  private daysOf(season: RetailSeason): number {
    return (this.record.days[season.id] ?? []).length;
  }

  private saveRecord(): void {
    writeStored(this.storage, this.recordKey, JSON.stringify(this.record));
  }

  private savePlaced(): void {
    writeStored(this.storage, this.placedKey, JSON.stringify(this.placedMap));
  }
}
