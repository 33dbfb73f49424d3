import { afterEach, describe, expect, it } from 'vitest';
import {
  blackFridayDate, RetailSeasons, seasonById, seasonCalendar, seasonDate, seasonDaysLeft, seasonOfPiece, seasonOn,
} from '../../../web/service/retail-seasons';
import { memoryStorage } from '../../../web/settings/storage';

describe('blackFridayDate', () => {
  it.each([
    [2024, '11-29'],
    [2025, '11-28'],
    [2026, '11-27'],
    [2027, '11-26'],
    [2028, '11-24'],
  ])('%i gives %s', (year, date) => {
    expect(blackFridayDate(year)).toBe(date);
  });

  it.each([
    [2024, '11-22'],
    [2026, '11-20'],
    [2028, '11-17'],
  ])('the holiday season of %i starts seven days before Black Friday, on %s', (year, first) => {
    expect(seasonById('holidays')!.dates(year)).toEqual([first, '12-31']);
  });
});

describe('seasonOn', () => {
  it.each([
    ['2026-01-01', 'new-year'],
    ['2026-01-31', 'new-year'],
    ['2026-02-01', 'valentines'],
    ['2026-02-14', 'valentines'],
    ['2026-02-15', null],
    ['2028-02-29', null],
    ['2026-03-01', 'spring'],
    ['2026-04-30', 'spring'],
    ['2026-05-01', null],
    ['2026-05-31', null],
    ['2026-06-01', 'summer'],
    ['2026-07-31', 'summer'],
    ['2026-08-01', 'back-to-school'],
    ['2026-09-15', 'back-to-school'],
    ['2026-09-16', null],
    ['2026-09-30', null],
    ['2026-10-01', 'halloween'],
    ['2026-10-31', 'halloween'],
    ['2026-11-01', null],
    ['2026-11-19', null],
    ['2026-11-20', 'holidays'],
    ['2028-11-16', null],
    ['2028-11-17', 'holidays'],
    ['2026-12-31', 'holidays'],
    ['2026-13-01', null],
    ['not a day', null],
    ['', null],
  ])('%s is in %s', (day, id) => {
    expect(seasonOn(day)?.id ?? null).toBe(id);
  });
});

describe('seasonDaysLeft', () => {
  it.each([
    ['holidays', '2026-12-31', 1],
    ['holidays', '2026-11-20', 42],
    ['halloween', '2026-10-01', 31],
    ['spring', '2026-03-01', 61],
    ['spring', '2028-03-01', 61],
    ['valentines', '2026-02-14', 1],
  ])('%s from %s has %i days left', (id, day, left) => {
    expect(seasonDaysLeft(seasonById(id)!, day)).toBe(left);
  });
});

describe('the calendar', () => {
  it('holds seven seasons in order, five pieces each but the summer', () => {
    expect(seasonCalendar.map((s) => [s.id, s.pieces.length])).toEqual([
      ['new-year', 5], ['valentines', 5], ['spring', 5], ['summer', 0], ['back-to-school', 5], ['halloween', 5], ['holidays', 5],
    ]);
  });

  it.each([
    ['scarecrow', 'halloween'],
    ['snowman', 'holidays'],
    ['backpacks', 'back-to-school'],
    ['plant', null],
  ])('%s belongs to %s', (piece, id) => {
    expect(seasonOfPiece(piece)?.id ?? null).toBe(id);
  });
});

describe('seasonDate', () => {
  const zoneBefore = process.env.TZ;
  afterEach(() => {
    if (zoneBefore === undefined) delete process.env.TZ;
    else process.env.TZ = zoneBefore;
  });

  it.each([
    ['Pacific/Auckland', '2026-12-31T12:00:00Z', '2027-01-01'],
    ['America/Los_Angeles', '2027-01-01T05:00:00Z', '2026-12-31'],
    ['UTC', '2026-10-31T23:59:59Z', '2026-10-31'],
  ])('in %s, %s is %s', (zone, at, day) => {
    expect(seasonDate(zone, Date.parse(at))).toBe(day);
  });

  it.each([[null], [''], ['Mars/Olympus']])('with the zone %j, the computer’s own date', (zone) => {
    process.env.TZ = 'Asia/Tokyo';
    expect(seasonDate(zone, Date.parse('2026-10-31T16:00:00Z'))).toBe('2026-11-01');
  });
});

describe('RetailSeasons', () => {
  const at = (day: string) => Date.parse(`${day}T12:00:00Z`);
  function seasons(storage = memoryStorage(), start = '2026-10-01') {
    const clock = { t: at(start) };
    const made = new RetailSeasons('alpha', () => 'UTC', { storage, now: () => clock.t });
    return { made, clock, storage, go: (day: string) => void (clock.t = at(day)) };
  }
  const halloween = seasonById('halloween')!;

  it('brings one piece per day opened, once per day', () => {
    const { made, go } = seasons();
    expect(made.openedToday()).toEqual(['scarecrow']);
    expect(made.openedToday()).toEqual(['scarecrow']);
    go('2026-10-05');
    expect(made.openedToday()).toEqual(['scarecrow', 'ghost-lantern']);
    expect(made.progress(halloween)).toEqual({ days: 2, next: 'leaf-garland', toNext: 1 });
  });

  it('outside every season has no key, brings nothing and notes no order', () => {
    const { made, storage } = seasons(memoryStorage(), '2026-05-10');
    expect(made.now()).toBeNull();
    expect(made.key()).toBeNull();
    expect(made.openedToday()).toEqual([]);
    made.noteOrder();
    expect(made.orders()).toBe(0);
    made.markPlaced('scarecrow');
    expect(made.placed()).toEqual([]);
    expect(storage.map.size).toBe(0);
  });

  it('a set completed one year is due in full from the first day of the next', () => {
    const { made, go } = seasons();
    for (const day of ['2025-10-01', '2025-10-02', '2025-10-03', '2025-10-04', '2025-10-05']) {
      go(day);
      made.openedToday();
    }
    go('2026-10-01');
    expect(made.openedToday()).toEqual(halloween.pieces);
    expect(made.progress(halloween)).toEqual({ days: 6, next: null, toNext: 0 });
  });

  it('keeps the 60 newest days of a season', () => {
    const storage = memoryStorage();
    const days = Array.from({ length: 70 }, (_, i) => `${1950 + i}-10-01`);
    storage.setItem('vantor.seasons.v1.alpha', JSON.stringify({ days: { halloween: days }, orders: {} }));
    const { made } = seasons(storage, '2026-10-02');
    made.openedToday();
    const kept = (JSON.parse(storage.map.get('vantor.seasons.v1.alpha')!) as { days: Record<string, string[]> }).days.halloween!;
    expect(kept).toHaveLength(60);
    expect(kept[0]).toBe('1961-10-01');
    expect(kept.at(-1)).toBe('2026-10-02');
  });

  it('counts orders per season key, years apart', () => {
    const { made, go } = seasons();
    made.noteOrder();
    made.noteOrder();
    expect(made.key()).toBe('halloween-2026');
    expect(made.orders()).toBe(2);
    go('2027-10-03');
    expect(made.orders()).toBe(0);
    made.noteOrder();
    expect(made.orders()).toBe(1);
  });

  it('remembers placed pieces per key and answers the stale ones', () => {
    const { made, go, storage } = seasons();
    made.markPlaced('scarecrow');
    made.markPlaced('scarecrow');
    made.markPlaced('pumpkins');
    expect(made.placed()).toEqual(['scarecrow', 'pumpkins']);
    expect(made.stale()).toEqual([]);
    go('2026-11-25');
    expect(made.placed()).toEqual([]);
    expect(made.stale()).toEqual([['halloween-2026', ['scarecrow', 'pumpkins']]]);
    made.forget('halloween-2026');
    expect(made.stale()).toEqual([]);
    expect(JSON.parse(storage.map.get('vantor.seasons.placed.v1.alpha')!)).toEqual({});
  });

  it('writes an older record back without its placed member, at once', () => {
    const storage = memoryStorage();
    storage.setItem('vantor.seasons.v1.alpha', JSON.stringify({ days: { halloween: ['2026-10-01'] }, orders: { 'halloween-2026': 3 }, placed: { x: ['y'] } }));
    const { made } = seasons(storage);
    expect(JSON.parse(storage.map.get('vantor.seasons.v1.alpha')!)).toEqual({ days: { halloween: ['2026-10-01'] }, orders: { 'halloween-2026': 3 } });
    expect(made.orders()).toBe(3);
    expect(made.placed()).toEqual([]);
  });

  it.each([['not json'], ['[1,2]'], ['{"days":{"halloween":"2026-10-01"},"orders":{"halloween-2026":"many"}}']])('reads %s as empty', (text) => {
    const storage = memoryStorage();
    storage.setItem('vantor.seasons.v1.alpha', text);
    const { made } = seasons(storage);
    expect(made.progress(halloween).days).toBe(0);
    expect(made.orders()).toBe(0);
  });

  it('reads the store zone each time it is asked', () => {
    let zone = 'Pacific/Auckland';
    const made = new RetailSeasons('alpha', () => zone, { storage: null, now: () => Date.parse('2026-09-30T13:00:00Z') });
    expect(made.now()?.id).toBe('halloween');
    zone = 'UTC';
    expect(made.now()).toBeNull();
  });
});
