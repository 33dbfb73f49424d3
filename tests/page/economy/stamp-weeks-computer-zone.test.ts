// The weeks of the opened days must not depend on the computer's own zone.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { StampLedger } from '../../../web/economy/stamp-ledger';
import { setStoreTimeZone } from '../../../web/service/store-clock';
import { memoryStorage } from '../../../web/settings/storage';

const computerZone = process.env.TZ;

beforeAll(() => {
  process.env.TZ = 'Pacific/Honolulu'; // UTC-10: a day's local noon is the next day in the store
  setStoreTimeZone('Pacific/Kiritimati'); // UTC+14
});

afterAll(() => {
  if (computerZone === undefined) delete process.env.TZ;
  else process.env.TZ = computerZone;
  setStoreTimeZone(null);
});

it('earns three_days on the store Sunday when the computer is a day behind', () => {
  const l = new StampLedger('alpha', memoryStorage());
  // Store Monday, Wednesday and Sunday, each at 09:00 store time.
  const opened = ['2026-12-13T19:00:00Z', '2026-12-15T19:00:00Z', '2026-12-19T19:00:00Z'].map(Date.parse);
  expect(new Date(opened[2] ?? 0).getDate()).toBe(19); // the computer still sees Saturday
  expect(opened.map((t) => l.openedToday(t))).toEqual([0, 0, 5]);
  expect(l.wasPaid('three_days', '2026-12-14')).toBe(true);
});
