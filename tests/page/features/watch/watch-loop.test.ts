import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fastestRate } from '../../../../web/settings/settings';
import { waitNotes, zeroCreditRecheckMs } from '../../../../web/features/watch/watch-loop';
import { countedPerSlice, shownPerSlice } from '../../../../web/features/watch/replay-queue';
import { T0, fault, makeHarness, shopperEvent } from './harness';

let stopLoop: (() => void) | null = null;

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  stopLoop?.();
  stopLoop = null;
  vi.useRealTimers();
});

function harness(...args: Parameters<typeof makeHarness>) {
  const h = makeHarness(...args);
  stopLoop = () => h.loop.stop();
  return h;
}

const s = (seconds: number) => seconds * 1000;

describe('due times', () => {
  it('checks at once after boot, then at the open rate from the start of the last check', async () => {
    const h = harness({ settings: { rateOpen: 5 } });
    h.loop.start();
    await h.advance(0);
    expect(h.polls).toEqual([0]);
    await h.advance(s(59));
    expect(h.polls).toEqual([0]);
    await h.advance(s(1));
    expect(h.polls).toEqual([0, s(60)]);
  });

  it.each([
    // hidden at, shown at (seconds after the first check; null: never), the next checks
    { hiddenAt: 10, shownAt: null, next: [600] },
    { hiddenAt: 10, shownAt: 100, next: [100] },
    { hiddenAt: 10, shownAt: 30, next: [60] },
    { hiddenAt: 0, shownAt: 599, next: [599] },
  ])('hidden at $hiddenAt s and shown at $shownAt s: next check at $next s', async ({ hiddenAt, shownAt, next }) => {
    const h = harness({ settings: { rateOpen: 5, rateHidden: 3 } });
    h.loop.start();
    await h.advance(0);
    await h.advance(s(hiddenAt));
    h.setHidden(true);
    if (shownAt !== null) {
      await h.advance(s(shownAt - hiddenAt));
      h.setHidden(false);
    }
    await h.advance(s(601) - Date.now() + T0);
    expect(h.polls.slice(1, 2)).toEqual(next.map(s));
  });

  it('a change of rate counts from the start of the last check, not from now', async () => {
    const h = harness({ settings: { rateOpen: 3 } });
    h.loop.start();
    await h.advance(s(50));
    h.settings.set({ rateOpen: 6 });
    await h.advance(0);
    // 30 s after the first check has already passed: the check runs at once.
    expect(h.polls).toEqual([0, s(50)]);
    await h.advance(s(30));
    expect(h.polls).toEqual([0, s(50), s(80)]);
  });

  it.each([
    { rate: 5, failures: 1, next: 60 },
    { rate: 6, failures: 1, next: 30 },
    { rate: 7, failures: 1, next: 10 },
    { rate: 8, failures: 1, next: 5 },
    { rate: 9, failures: 1, next: 5 },
  ])('a retry time never shortens the interval: rate $rate, first failure, next check after $next s', async ({ rate, next }) => {
    const h = harness({ settings: { rateOpen: rate }, answers: [fault('offline')] });
    h.settings.set({ rateOpen: rate });
    h.loop.fastRate.confirm(false);
    h.loop.start();
    await h.advance(s(61));
    expect((h.polls[1] as number) - (h.polls[0] as number)).toBe(s(next));
  });
});

describe('back-off at one check a second', () => {
  it.each(['offline', 'unavailable', 'failed'])('%s: waits 5, 15, 30, 60, 60 s; a note from the second failure on', async (word) => {
    const h = harness({ settings: { rateOpen: fastestRate }, answers: Array.from({ length: 6 }, () => fault(word)) });
    h.loop.start();
    const notes: Array<string | null> = [];
    for (let i = 0; i < 6; i++) {
      await h.advance(i === 0 ? 0 : s([5, 15, 30, 60, 60][i - 1] as number));
      notes.push(h.loop.waitNote);
    }
    const gaps = h.polls.slice(1).map((t, i) => (t - (h.polls[i] as number)) / 1000);
    expect(gaps).toEqual([5, 15, 30, 60, 60]);
    const note = word === 'offline' ? waitNotes.offline : waitNotes.noAnswer;
    expect(notes).toEqual([null, note, note, note, note, note]);
    expect(h.loop.watchStatus).toBe('live');
    expect(h.statusText()).toBe('Waiting');
  });

  it('a success clears the note and the count', async () => {
    const h = harness({ settings: { rateOpen: fastestRate }, answers: [fault('offline'), fault('offline'), [], fault('offline')] });
    h.loop.start();
    await h.advance(0);
    await h.advance(s(5));
    expect(h.loop.waitNote).toBe(waitNotes.offline);
    await h.advance(s(15));
    expect(h.loop.waitNote).toBeNull();
    expect(h.loop.failureCount).toBe(0);
    expect(h.statusText()).toBe('Live');
    await h.advance(s(1));
    // The next failure is a first one again: quiet, 5 s.
    expect(h.loop.waitNote).toBeNull();
    await h.advance(s(5));
    expect(h.polls).toEqual([0, s(5), s(20), s(21), s(26)]);
  });

  it('a fault that is not a network one sets the count back', async () => {
    const h = harness({ settings: { rateOpen: fastestRate }, answers: [fault('failed'), fault('failed'), fault('busy'), fault('failed')] });
    h.loop.start();
    await h.advance(0);
    await h.advance(s(5));
    expect(h.loop.failureCount).toBe(2);
    await h.advance(s(15));
    expect(h.loop.failureCount).toBe(0);
    await h.advance(s(10));
    expect(h.loop.failureCount).toBe(1);
    expect(h.polls).toEqual([0, s(5), s(20), s(30)]);
  });
});

describe('burst and busy waits', () => {
  it.each([
    { word: 'burst', wait: 30, waits: 30, note: waitNotes.burst },
    { word: 'burst', wait: 2, waits: 5, note: waitNotes.burst },
    { word: 'burst', wait: null, waits: 5, note: waitNotes.burst },
    { word: 'busy', wait: null, waits: 10, note: waitNotes.busy },
    { word: 'busy', wait: 45, waits: 45, note: waitNotes.busy },
    { word: 'busy', wait: 86_400, waits: 600, note: waitNotes.busy },
    { word: 'burst', wait: 1e12, waits: 600, note: waitNotes.burst },
    { word: 'burst', wait: -20, waits: 5, note: waitNotes.burst },
  ])('$word with a wait of $wait s waits $waits s', async ({ word, wait, waits, note }) => {
    const h = harness({ settings: { rateOpen: fastestRate }, answers: [fault(word, wait)] });
    h.loop.start();
    await h.advance(0);
    expect(h.loop.waitNote).toBe(note);
    expect(h.statusText()).toBe('Waiting');
    await h.advance(s(waits) - 1);
    expect(h.polls).toEqual([0]);
    await h.advance(1);
    expect(h.polls).toEqual([0, s(waits)]);
    expect(h.loop.waitNote).toBeNull();
  });

  it('a wait shorter than the rate waits for the rate', async () => {
    const h = harness({ settings: { rateOpen: 5 }, answers: [fault('burst', 30)] });
    h.loop.start();
    await h.advance(s(61));
    expect(h.polls).toEqual([0, s(60)]);
  });
});

describe('a fault word without a rule', () => {
  it('shows waiting, never Live, and tries again later', async () => {
    const h = harness({ settings: { rateOpen: fastestRate }, answers: [fault('strange-new-word')] });
    h.loop.start();
    await h.advance(0);
    expect(h.statusText()).toBe('Waiting');
    expect(h.loop.waitNote).toBe(waitNotes.unknown);
    expect(h.loop.checkArmed).toBe(true);
    await h.advance(s(60));
    expect(h.polls).toEqual([0, s(60)]);
    expect(h.statusText()).toBe('Live');
  });

  it('an error that is not an activity error reads as failed', async () => {
    const h = harness({ settings: { rateOpen: fastestRate }, answers: [new Error('boom'), new Error('boom')] });
    h.loop.start();
    await h.advance(0);
    await h.advance(s(5));
    expect(h.loop.waitNote).toBe(waitNotes.noAnswer);
  });
});

describe('the credit gate', () => {
  it('credits equal to the low limit hold at boot: no check, the low notice, held until "Keep watching"', async () => {
    const h = harness({ credits: 50, settings: { lowCredits: 50 } });
    h.loop.start();
    await h.advance(s(120));
    expect(h.polls).toEqual([]);
    expect(h.notices.notices.map((n) => n.title)).toEqual(['Running low on credits']);
    expect(h.loop.watchStatus).toBe('paused');
    expect(h.sent('vantor-status').at(-1)).toBe('paused');
    h.notices.choose('Keep watching');
    await h.advance(0);
    expect(h.polls).toEqual([s(120)]);
    expect(h.loop.watchStatus).toBe('live');
    await h.advance(s(60));
    // Below the limit the loop runs on without asking again.
    expect(h.polls).toEqual([s(120), s(180)]);
    expect(h.notices.notices).toHaveLength(1);
  });

  it('credits one above the limit check once, then hold with the notice', async () => {
    const h = harness({ credits: 51, settings: { lowCredits: 50 } });
    h.loop.start();
    await h.advance(s(300));
    expect(h.polls).toEqual([0]);
    expect(h.loop.credits).toBe(50);
    expect(h.loop.heldPaused).toBe(true);
    expect(h.notices.notices[0]?.text).toMatch(/^50 credits left\. Each check on your store is one credit, so checking every minute they last about 50 minutes\./);
  });

  it('Escape on the low notice keeps the pause; the pause button lifts it', async () => {
    const h = harness({ credits: 10, settings: { lowCredits: 50 } });
    h.loop.start();
    expect(h.notices.escape()).toBe(true);
    await h.advance(s(120));
    expect(h.polls).toEqual([]);
    h.loop.pressPause();
    await h.advance(0);
    expect(h.polls).toEqual([s(120)]);
  });

  it('"Buy credits" opens the purchase with the pack for a week at the current rates', async () => {
    const h = harness({ credits: 10, settings: { lowCredits: 50, rateOpen: 5, rateHidden: 3 } });
    h.loop.start();
    h.notices.choose('Buy credits');
    // 7 × (8 × 60 + 16 × 6) = 4,032 credits: the 5,000 pack.
    expect(h.bought).toEqual([5000]);
  });

  it('out of credits at boot on the demo account: no check, the out notice without a dismiss, nothing armed', async () => {
    const h = harness({ credits: 0 });
    h.loop.start();
    await h.advance(zeroCreditRecheckMs * 2);
    expect(h.polls).toEqual([]);
    expect(h.notices.notices.map((n) => n.title)).toEqual(['You are out of Pellax credits']);
    expect(h.notices.escape()).toBe(false);
    expect(h.loop.watchStatus).toBe('out');
    expect(h.statusText()).toBe('Out of credits');
    expect(h.loop.checkArmed).toBe(false);
  });

  it('unknown credits never hold: checks run at the rate', async () => {
    const h = harness({ credits: 0, known: false });
    h.loop.start();
    await h.advance(s(120));
    expect(h.polls).toEqual([0, s(60), s(120)]);
    expect(h.sent('vantor-credits').every((c) => c === null)).toBe(true);
    expect(h.notices.notices).toEqual([]);
  });

  it('a raised low limit above the credits does not ask again; lowered below them, it may', async () => {
    const h = harness({ credits: 60, settings: { lowCredits: 55 } });
    h.loop.start();
    await h.advance(s(300));
    // 60 → 55 after the fifth check: held.
    expect(h.polls).toHaveLength(5);
    h.notices.choose('Keep watching');
    h.settings.set({ lowCredits: 100 });
    await h.advance(s(60));
    expect(h.notices.notices).toHaveLength(1);
    h.settings.set({ lowCredits: 10 });
    expect(h.loop.lowNoticeShown).toBe(false);
  });
});

describe('credits reaching zero', () => {
  it('the ordinary way with a service client: the out notice and the re-check 600 s after the last check', async () => {
    const h = harness({ credits: 1, service: true, settings: { lowCredits: 0 } });
    h.loop.start();
    await h.advance(0);
    expect(h.loop.credits).toBe(0);
    expect(h.loop.watchStatus).toBe('out');
    expect(h.notices.notices.map((n) => n.title)).toEqual(['You are out of Pellax credits']);
    expect(h.loop.checkArmed).toBe(true);
    h.balance.extra = 500;
    await h.advance(zeroCreditRecheckMs - 1);
    expect(h.polls).toEqual([0]);
    await h.advance(1);
    expect(h.polls).toEqual([0, zeroCreditRecheckMs]);
    expect(h.loop.credits).toBe(499);
    expect(h.loop.watchStatus).toBe('live');
    expect(h.loop.outNoticeShown).toBe(false);
    await h.advance(s(60));
    expect(h.polls).toHaveLength(3);
  });

  it('the ordinary way on the demo account: out, nothing armed', async () => {
    const h = harness({ credits: 1, settings: { lowCredits: 0 } });
    h.loop.start();
    await h.advance(zeroCreditRecheckMs * 2);
    expect(h.polls).toEqual([0]);
    expect(h.loop.checkArmed).toBe(false);
  });

  it('a quota fault empties the credits and arms the re-check', async () => {
    const h = harness({ credits: 900, service: true, answers: [fault('quota')] });
    h.loop.start();
    await h.advance(0);
    expect(h.loop.credits).toBe(0);
    expect(h.sent('vantor-credits').at(-1)).toBe(0);
    expect(h.loop.watchStatus).toBe('out');
    await h.advance(zeroCreditRecheckMs);
    expect(h.polls).toEqual([0, zeroCreditRecheckMs]);
  });

  it.each([
    { since: 20, checks: 0 },
    { since: 21, checks: 1 },
  ])('focus $since s after the last check at zero credits: $checks check(s)', async ({ since, checks }) => {
    const h = harness({ credits: 1, service: true, settings: { lowCredits: 0 } });
    h.loop.start();
    await h.advance(s(since));
    h.loop.focusRecheck();
    await h.advance(0);
    expect(h.polls.length - 1).toBe(checks);
  });

  it('focus never checks on the demo account or with credits', async () => {
    for (const options of [{ credits: 1, settings: { lowCredits: 0 } }, { credits: 900, service: true }]) {
      const h = harness(options);
      h.loop.start();
      await h.advance(s(30));
      const before = h.polls.length;
      h.loop.focusRecheck();
      await h.advance(0);
      expect(h.polls.length).toBe(before);
      h.loop.stop();
    }
  });
});

describe('plan faults', () => {
  it.each([
    ['no-mcp', 'Your Pellax plan does not include MCP requests'],
    ['plan-inactive', 'Your Pellax plan is not active'],
    ['not-in-plan', 'This is not in your Pellax plan'],
    ['level', 'Pellax did not allow the app to read'],
  ])('%s holds the loop and explains once per page life', async (word, title) => {
    const h = harness({ answers: [fault(word), fault(word)] });
    h.loop.start();
    await h.advance(s(600));
    expect(h.polls).toEqual([0]);
    expect(h.loop.watchStatus).toBe('paused');
    expect(h.notices.notices.map((n) => n.title)).toEqual([title]);
    h.notices.choose('Open Pellax settings');
    expect(h.openedSettings).toBe(1);
    h.loop.pressPause();
    await h.advance(0);
    expect(h.polls).toEqual([0, s(600)]);
    expect(h.loop.heldPaused).toBe(true);
    expect(h.notices.notices).toHaveLength(1);
  });
});

describe('pause and resume', () => {
  it('pausing stops checks and replays still run; resuming checks from the last check', async () => {
    const h = harness({ answers: [[], [shopperEvent('a', T0 + s(40))]] });
    h.loop.start();
    await h.advance(s(60));
    h.loop.pressPause();
    expect(h.loop.watchStatus).toBe('paused');
    expect(h.statusText()).toBe('Paused');
    await h.advance(s(300));
    expect(h.polls).toEqual([0, s(60)]);
    expect(h.ingested.map((i) => i.at)).toEqual([s(100)]);
    h.loop.pressPause();
    expect(h.loop.watchStatus).toBe('live');
    await h.advance(0);
    expect(h.polls).toEqual([0, s(60), s(360)]);
  });

  it('from a held pause the first press lifts the hold, the next pauses', async () => {
    const h = harness({ credits: 50, settings: { lowCredits: 50 } });
    h.loop.start();
    h.loop.pressPause();
    expect([h.loop.heldPaused, h.loop.userPaused]).toEqual([false, false]);
    h.loop.pressPause();
    expect([h.loop.heldPaused, h.loop.userPaused]).toEqual([false, true]);
  });
});

describe('replay', () => {
  it.each([
    // event time relative to the previous check (the first, at 0); this check is at 60 s
    { t: -10, at: 60 },
    { t: 0, at: 60 },
    { t: 40, at: 100 },
    { t: 60, at: 120 },
    { t: 3600, at: 120 },
    { t: Number.NaN, at: 60 },
  ])('an event $t s after the previous check replays at $at s', async ({ t, at }) => {
    const h = harness({ answers: [[], [shopperEvent('a', T0 + t * 1000)]] });
    h.loop.start();
    await h.advance(s(200));
    // A zero-delay timer set inside a fake-timer tick runs one millisecond later.
    expect(h.ingested.map((i) => Math.floor(i.at / 1000))).toEqual([at]);
  });

  it('the first check replays everything at once, in order, and mirrors each event', async () => {
    const events = [shopperEvent('a', T0 - s(50)), shopperEvent('b', T0 - s(20)), shopperEvent('c', T0 + s(30))];
    const h = harness({ answers: [events] });
    h.loop.start();
    // One turn of the timers each, back to back.
    await h.advance(events.length);
    expect(h.ingested.map((i) => i.event.visitor.id)).toEqual(['a', 'b', 'c']);
    expect(h.sent('vantor-event')).toEqual(events);
  });

  it('redraws the numbers 50 ms after a check', async () => {
    const h = harness();
    h.loop.start();
    await h.advance(49);
    expect(h.statsShown).toBe(0);
    await h.advance(1);
    expect(h.statsShown).toBe(1);
  });
});

describe('a flood of events in one check', () => {
  it('replays in bounded slices: the latest the page can show are shown, every other one counted, and checks keep their rate', async () => {
    // 2,000 events spread over the ten seconds before the second check.
    const flood = Array.from({ length: 2000 }, (_, i) => shopperEvent(`v${i % 300}`, T0 + i * 5));
    const h = harness({ settings: { rateOpen: 7 }, showLimit: 80, answers: [[], flood] });
    h.loop.start();
    await h.advance(s(35));
    expect(h.polls).toEqual([0, s(10), s(20), s(30)]);
    // Each event once, in order: the oldest counted only, the latest 80 shown.
    expect(h.counted).toEqual(flood.slice(0, 1920));
    expect(h.ingested.map((i) => i.event)).toEqual(flood.slice(1920));
    // The shown ones still play at the pace they happened, one check late.
    expect(h.ingested.map((i) => i.at)).toEqual(flood.slice(1920).map((e) => Math.ceil(e.t - T0 + s(10))));
    // The small view hears every event; the counted ones marked so it only counts them.
    const mirrored = h.sent('vantor-event') as Array<{ countOnly?: true }>;
    expect(mirrored).toHaveLength(2000);
    expect(mirrored.filter((e) => e.countOnly === true)).toHaveLength(1920);
    // The numbers were redrawn after the counted slices, not once per event.
    expect(h.statsShown).toBeGreaterThan(2);
    expect(h.statsShown).toBeLessThan(50);
  });

  it('a backlog replayed at once shows only the latest the page can show, and the next check runs on time', async () => {
    // Everything from before the previous check replays at once.
    const flood = Array.from({ length: 500 }, (_, i) => shopperEvent(`v${i}`, T0 - s(60) + i));
    const h = harness({ settings: { rateOpen: 8 }, showLimit: 80, answers: [flood] });
    h.loop.start();
    await h.advance(s(5));
    expect(h.counted).toEqual(flood.slice(0, 420));
    expect(h.ingested.map((i) => i.event)).toEqual(flood.slice(420));
    expect(h.polls).toEqual([0, s(5)]);
  });

  it.each([
    { name: 'shown', showLimit: Infinity, most: shownPerSlice },
    { name: 'counted', showLimit: 0, most: countedPerSlice },
  ])('a turn of the page’s thread replays at most a slice of $name events', async ({ showLimit, most }) => {
    const flood = Array.from({ length: 1000 }, (_, i) => shopperEvent(`v${i}`, T0 - s(60)));
    const h = harness({ showLimit, answers: [flood] });
    h.loop.start();
    await h.advance(s(1));
    expect(h.ingested.length + h.counted.length).toBe(1000);
    expect(h.busiestTurn).toBe(most);
  });
});

describe('one poll in flight at a time', () => {
  it('a check due while a poll waits runs after it answers, never beside it', async () => {
    let answer: (events: never[]) => void = () => {};
    const slow = new Promise<never[]>((ok) => { answer = ok; });
    const h = harness({ settings: { rateOpen: fastestRate }, answers: [slow] });
    h.loop.fastRate.confirm(true);
    h.loop.start();
    await h.advance(0);
    expect(h.loop.checking).toBe(true);
    // Visibility and rate changes re-arm the timer while the poll waits.
    h.setHidden(false);
    h.settings.set({ rateOpen: 8 });
    await h.advance(s(30));
    expect(h.polls).toEqual([0]);
    answer([]);
    await h.advance(0);
    expect(h.polls).toEqual([0, s(30)]);
    await h.advance(s(5));
    expect(h.polls).toEqual([0, s(30), s(35)]);
  });

  it('a source with a cursor never sees it move backwards', async () => {
    const h = harness({ settings: { rateOpen: fastestRate } });
    h.loop.fastRate.confirm(true);
    let cursor = 0;
    let running = 0;
    const seen: number[] = [];
    (h.loop as unknown as { deps: { source: { poll(now: number): Promise<never[]> } } }).deps.source = {
      async poll() {
        running++;
        const from = cursor;
        await new Promise((ok) => setTimeout(ok, 2500));
        expect(running).toBe(1);
        cursor = Math.max(cursor, from + 1);
        seen.push(cursor);
        running--;
        return [];
      },
    };
    h.loop.start();
    for (let i = 0; i < 20; i++) {
      await h.advance(700);
      h.setHidden(i % 2 === 0);
    }
    expect(seen.length).toBeGreaterThan(3);
    expect(seen).toEqual([...seen].sort((a, b) => a - b));
  });
});

describe('slowing down after extra requests', () => {
  it.each([
    { open: 9, hidden: 9, lastCharge: 'extra', after: [5, 3], told: true },
    { open: 9, hidden: 3, lastCharge: 'extra', after: [5, 3], told: true },
    { open: 6, hidden: 3, lastCharge: 'extra', after: [6, 3], told: false },
    { open: 9, hidden: 9, lastCharge: 'plan', after: [9, 9], told: false },
  ])('rates $open/$hidden, last charge $lastCharge: $after', async ({ open, hidden, lastCharge, after, told }) => {
    const h = harness({ service: true, lastCharge, settings: { rateOpen: open, rateHidden: hidden } });
    h.loop.start();
    await h.advance(0);
    const now = h.settings.get();
    expect([now.rateOpen, now.rateHidden]).toEqual(after);
    expect(h.notices.notices.map((n) => n.title)).toEqual(told ? ['Checking slowed down'] : []);
  });
});

describe('the fast-rate guard', () => {
  it('asks before checking every second, leaves the old step until confirmed, and asks again after a slower step', async () => {
    const h = harness({ settings: { rateOpen: 5 } });
    h.loop.start();
    h.settings.set({ rateOpen: fastestRate });
    expect(h.settings.get().rateOpen).toBe(5);
    expect(h.notices.notices.map((n) => n.title)).toEqual(['Check your store every second?']);
    expect(h.notices.notices[0]?.actions.map((a) => a.label)).toEqual(['Keep every minute', 'Check every second']);
    h.notices.choose('Check every second');
    expect(h.settings.get().rateOpen).toBe(fastestRate);
    // Confirmed: a change of another key does not ask about this one again.
    h.settings.set({ rateHidden: 4 });
    expect(h.settings.get().rateOpen).toBe(fastestRate);
    expect(h.notices.notices).toHaveLength(1);
    h.settings.set({ rateOpen: 6 });
    h.settings.set({ rateOpen: fastestRate });
    expect(h.settings.get().rateOpen).toBe(6);
    expect(h.notices.notices).toHaveLength(2);
    expect(h.notices.notices[1]?.actions[0]?.label).toBe('Keep every 30 seconds');
  });

  it('with a notice open the change is refused without a question', () => {
    const h = harness({ credits: 10, settings: { lowCredits: 50, rateHidden: 3 } });
    h.loop.start();
    expect(h.notices.isOpen).toBe(true);
    h.settings.set({ rateHidden: fastestRate });
    expect(h.settings.get().rateHidden).toBe(3);
    expect(h.notices.notices).toHaveLength(1);
  });

  it('a change to every second from the other window counts as confirmed', () => {
    const h = harness({ settings: { rateOpen: 5 } });
    h.loop.start();
    h.settings.set({ rateOpen: fastestRate });
    h.notices.choose('Keep every minute');
    expect(h.settings.get().rateOpen).toBe(5);
    expect(h.loop.fastRate.confirm(true)).toBe(false);
    // A saved fastest step at boot counts as confirmed too.
    const later = harness({ settings: { rateOpen: fastestRate } });
    expect(later.loop.fastRate.isConfirmed('rateOpen')).toBe(true);
  });
});

describe('mirror events', () => {
  it('sends status and credits on every redraw and every mirror tick', async () => {
    const h = harness({ credits: 300 });
    h.loop.start();
    await h.advance(0);
    expect(h.sent('vantor-credits').slice(-1)).toEqual([299]);
    h.emitted.length = 0;
    h.loop.pressPause();
    expect(h.sent('vantor-status')).toEqual(['paused']);
    h.emitted.length = 0;
    h.loop.mirror();
    expect(h.emitted).toEqual([{ event: 'vantor-status', payload: 'paused' }, { event: 'vantor-credits', payload: 299 }]);
  });
});
