import { describe, expect, it } from 'vitest';
import { calendarMonth } from '../../../../web/stage/things/live/calendarLayout';
import { basketScale, rackFill, rackHooks } from '../../../../web/stage/things/live/cartRackHooks';
import { onLand } from '../../../../web/stage/things/live/coastlines';
import { footfallDigits, footfallLine, footfallTiles } from '../../../../web/stage/things/live/footfallDigits';
import { garlandLit, garlandOrder } from '../../../../web/stage/things/live/garlandLights';
import { easeLevel, goalLevel, goalMarks, goalOf, nextGoal } from '../../../../web/stage/things/live/goalSteps';
import { nextWordCount, openSignWord } from '../../../../web/stage/things/live/openSignWords';
import { busiestHours, handTurn, hourStep, hourWedges } from '../../../../web/stage/things/live/rushHours';
import { mapCaption, mapPins, mapPoint } from '../../../../web/stage/things/live/worldPins';
import { clockIn, clockText, zoneCity } from '../../../../web/stage/things/live/zoneClocks';

describe('footfall digits', () => {
  it.each([
    [7, '007', 2], [0, '000', 2], [42, '042', 1], [123, '123', 0], [1234, '1234', 0], [99999, '99999', 0], [123456, '99999', 0],
    [-3, '000', 2], [Number.NaN, '000', 2], [12.7, '012', 1],
  ])('%s visits show %s with %s dimmed', (visits, digits, padding) => {
    expect(footfallDigits(visits)).toEqual({ digits, padding });
  });

  it.each([
    [3, 256, 51.2],
    [5, 256, (0.86 * 256 - 4 * 0.025 * 256) / 5],
  ])('%s tiles on a %s-wide board are %s wide and centred', (count, W, width) => {
    const row = footfallTiles(count, W, 172);
    expect(row.width).toBeCloseTo(width, 9);
    expect(row.left * 2 + count * row.width + (count - 1) * row.gap).toBeCloseTo(W, 9);
    expect(row.top).toBeCloseTo(0.25 * 172, 9);
    expect(row.height).toBeCloseTo(0.42 * 172, 9);
  });

  it.each([
    [10, null, { text: 'today', tone: 'soft', arrow: null }],
    [10, { n: 10, day: 'Tue' }, { text: 'same as last Tue', tone: 'soft', arrow: null }],
    [1500, { n: 200, day: 'Wed' }, { text: '1,300 more than last Wed', tone: 'teal', arrow: 'up' }],
    [3, { n: 8, day: 'Sun' }, { text: '5 fewer than last Sun', tone: 'red', arrow: 'down' }],
  ] as const)('%s visits against %o', (visits, lastWeek, line) => {
    expect(footfallLine(visits, lastWeek)).toEqual(line);
  });
});

describe('garland lights', () => {
  const litBulbs = (present: number) => garlandLit(present).flatMap((on, i) => (on ? [i + 1] : []));
  it.each([
    [0, []], [1, [7]], [2, [7, 8]], [3, [6, 7, 8]], [4, [6, 7, 8, 9]], [13, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]],
    [14, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]], [20, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]], [-1, []],
  ])('%s shoppers light bulbs %o', (present, bulbs) => {
    expect(litBulbs(present)).toEqual(bulbs);
  });

  it('lights each bulb once, from the middle outward', () => {
    expect(garlandOrder()).toEqual([6, 7, 5, 8, 4, 9, 3, 10, 2, 11, 1, 12, 0, 13]);
    expect(garlandOrder(5)).toEqual([2, 1, 3, 0, 4]);
  });
});

describe('cart rack hooks', () => {
  it.each([
    ['soft-clay', 8, 5, 3], ['soft-clay', 3, 3, 0], ['soft-clay', 5, 5, 0], ['village', 8, 6, 2], ['village', 0, 0, 0], ['village', -2, 0, 0],
  ])('%s with %s abandoned: %s baskets, %s beyond', (look, abandoned, baskets, beyond) => {
    expect(rackFill(abandoned, rackHooks(look).xs.length)).toEqual({ baskets, beyond });
  });

  it('has five soft-clay hooks and six village ones, and reads an unknown look as soft-clay', () => {
    expect(rackHooks('soft-clay').xs).toHaveLength(5);
    expect(rackHooks('village').xs).toHaveLength(6);
    expect(rackHooks('other')).toBe(rackHooks('soft-clay'));
  });

  it.each([
    ['high basket', 0.48, 0.1, 0.5],
    ['wide basket', 0.1, 0.5, (0.9 * 0.292) / 0.5],
  ])('fits a %s within 0.24 high and 0.9 of the spacing', (_name, height, width, scale) => {
    expect(basketScale(rackHooks('soft-clay').xs, width, height)).toBeCloseTo(scale, 6);
  });
});

describe('goal steps', () => {
  it.each([[25, 50], [50, 100], [500, 1000], [1000, 25], [60, 25], [undefined, 100], [null, 25], ['50', 25]])('after %s comes %s', (goal, next) => {
    expect(nextGoal(goal)).toBe(next);
  });
  it.each([[undefined, 50], [60, 50], [250, 250]])('stored %s reads as %s', (stored, goal) => {
    expect(goalOf(stored)).toBe(goal);
  });
  it.each([[0, 50, 0], [25, 50, 0.5], [75, 50, 1], [5, 0, 0]])('%s orders of %s fill %s', (orders, goal, level) => {
    expect(goalLevel(orders, goal)).toBe(level);
  });
  it('marks the scale and eases the level', () => {
    expect(goalMarks(1000)).toEqual(['0', '250', '500', '750', '1,000']);
    expect(goalMarks(25)).toEqual(['0', '6', '13', '19', '25']);
    expect(easeLevel(0, 1, false)).toBeCloseTo(0.08, 9);
    expect(easeLevel(0, 1, true)).toBe(1);
  });
});

describe('open sign words', () => {
  it.each([[undefined, 'open'], [0, 'open'], [1, 'welcome'], [2, 'come in'], [3, 'hello'], [4, 'open'], [-1, 'hello'], ['x', 'open']])(
    'count %s shows %s', (count, word) => {
      expect(openSignWord(count)).toBe(word);
    },
  );
  it('counts up from what is stored', () => {
    expect([undefined, 0, 3].map(nextWordCount)).toEqual([1, 1, 4]);
  });
});

describe('rush hours', () => {
  const hours = Array.from({ length: 24 }, () => 0);
  hours[9] = 4;
  hours[12] = 10;
  hours[13] = 10;
  hours[18] = 6;
  hours[20] = 2;

  it('orders the busiest hours by visits, then by hour', () => {
    expect(busiestHours(hours)).toEqual([12, 13, 18]);
    expect(busiestHours(new Array(24).fill(0))).toEqual([]);
  });

  it('shades the busiest three warm and the others teal by their share', () => {
    expect(hourWedges(hours)).toEqual([
      { hour: 9, visits: 4, colour: 'rgba(76, 133, 125, 0.34)' },
      { hour: 12, visits: 10, colour: 'rgba(226, 120, 80, 0.95)' },
      { hour: 13, visits: 10, colour: 'rgba(226, 120, 80, 0.95)' },
      { hour: 18, visits: 6, colour: 'rgba(226, 120, 80, 0.71)' },
      { hour: 20, visits: 2, colour: 'rgba(76, 133, 125, 0.23)' },
    ]);
  });

  it('turns the hand a full turn a day from the top and steps every 5 minutes', () => {
    expect(handTurn(0)).toBe(0);
    expect(handTurn(6)).toBeCloseTo(Math.PI / 2, 9);
    expect(handTurn(24)).toBe(0);
    expect(hourStep(10.49)).toBe(hourStep(10.42));
    expect(hourStep(10.5)).not.toBe(hourStep(10.49));
  });
});

describe('calendar layout', () => {
  it('starts a month whose 1st is a Sunday in the seventh column', () => {
    const month = calendarMonth('2026-02-01', []);
    expect(month.cells[0]).toMatchObject({ day: 1, row: 0, col: 6, today: true });
    expect(month.cells).toHaveLength(28);
    expect(month.cells[1]).toMatchObject({ day: 2, row: 1, col: 0, ahead: true });
    expect(month.busiest).toBeNull();
  });

  it('tints by visits against the busiest day of the month only', () => {
    const month = calendarMonth('2026-12-17', [
      { day: '2026-11-30', v: 500 }, { day: '2026-12-01', v: 10 }, { day: '2026-12-02', v: 5 }, { day: '2026-12-03', v: 6 },
    ]);
    expect(month.cells[0]).toMatchObject({ day: 1, col: 1, tint: 'rgba(76, 133, 125, 0.9)', light: true, ahead: false });
    expect(month.cells[1]).toMatchObject({ tint: 'rgba(76, 133, 125, 0.525)', light: false });
    expect(month.cells[2]!.light).toBe(true);
    expect(month.cells[16]).toMatchObject({ day: 17, today: true, tint: null });
    expect(month.cells[30]).toMatchObject({ day: 31, row: 4, col: 3, ahead: true });
    expect(month.busiest).toEqual({ day: 1, visits: 10 });
  });
});

describe('world pins', () => {
  it('groups shoppers by whole degrees and sizes the pins by their count', () => {
    const pins = mapPins([[51.6, -0.1], [51.7, 0.2], [40.7, -74], [Number.NaN, 3]]);
    expect(pins).toEqual([
      { lat: 52, lon: 0, count: 2, r: 5 + 3 * Math.SQRT2 },
      { lat: 41, lon: -74, count: 1, r: 8 },
    ]);
    expect(mapPins(Array.from({ length: 16 }, () => [0, 0] as [number, number]))[0]!.r).toBe(13);
  });

  it('projects from 78° north to 58° south', () => {
    expect(mapPoint(78, -180, 520, 436)).toEqual([0, 0]);
    expect(mapPoint(-58, 180, 520, 436)).toEqual([520, 436]);
    expect(mapPoint(10, 0, 520, 436)[0]).toBe(260);
  });

  it.each([[true, 3, 'Hidden while customer details are hidden'], [false, 0, 'Nobody in the shop right now'],
    [false, 1, '1 shopper in the shop now'], [false, 1200, '1,200 shoppers in the shop now']])('caption hidden %s, %s present', (hidden, present, text) => {
    expect(mapCaption(hidden, present)).toBe(text);
  });

  it.each([[2.35, 48.9, true], [-30, 40, false], [151.2, -33.9, true], [-150, 0, false], [139.7, 35.7, true], [-0.1, 51.5, true], [25, -20, true]])(
    'land at %s, %s: %s', (lon, lat, land) => {
      expect(onLand(lon, lat)).toBe(land);
    },
  );
});

describe('zone clocks', () => {
  it.each([['America/New_York', 'New York'], ['America/Argentina/Buenos_Aires', 'Buenos Aires'], ['UTC', 'UTC']])('%s is named %s', (zone, city) => {
    expect(zoneCity(zone)).toBe(city);
  });

  it('tells the time in a zone, and the computer’s time for an unknown zone', () => {
    const at = Date.UTC(2026, 11, 17, 23, 45);
    expect(clockIn('Asia/Tokyo', at)).toEqual({ h: 8, m: 45 });
    expect(clockIn('America/New_York', at)).toEqual({ h: 18, m: 45 });
    const local = new Date(at);
    expect(clockIn('Nowhere/Land', at)).toEqual({ h: local.getHours(), m: local.getMinutes() });
    expect(clockText(8, 5)).toBe('08:05');
  });
});
