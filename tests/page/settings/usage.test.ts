import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../web/settings/storage';
import { UsageCounter, usageKey } from '../../../web/settings/usage';

const day1 = Date.UTC(2026, 4, 1, 23, 59);
const day2 = Date.UTC(2026, 4, 2, 0, 1);

function counter(opts: { stored?: string; sharing?: () => boolean; now?: () => number } = {}) {
  const storage = memoryStorage();
  if (opts.stored !== undefined) storage.setItem(usageKey, opts.stored);
  let ids = 0;
  const usage = new UsageCounter({
    storage,
    now: opts.now ?? (() => day1),
    newId: () => `id-${++ids}`,
    sharing: opts.sharing ?? (() => true),
  });
  const stored = () => JSON.parse(storage.map.get(usageKey) ?? 'null');
  return { usage, storage, stored };
}

describe('usage counters', () => {
  it('makes an installation id and stores it at once, before any count', () => {
    const { usage, stored } = counter();
    expect(usage.install).toBe('id-1');
    expect(usage.createdInstall).toBe(true);
    expect(stored()).toEqual({ install: 'id-1', queue: [] });
    usage.start();
    expect(stored()).toEqual({
      install: 'id-1',
      queue: [{ e: 'first_open', d: '2026-05-01', n: 1 }, { e: 'open', d: '2026-05-01', n: 1 }],
    });
  });

  it('keeps a stored installation and does not count first_open again', () => {
    const { usage, stored } = counter({ stored: JSON.stringify({ install: 'kept', queue: [] }) });
    usage.start();
    expect(stored()).toEqual({ install: 'kept', queue: [{ e: 'open', d: '2026-05-01', n: 1 }] });
  });

  it.each([
    ['not JSON', '{'],
    ['a list', '[]'],
    ['install not text', JSON.stringify({ install: 5, queue: [] })],
    ['queue not a list', JSON.stringify({ install: 'x', queue: {} })],
  ])('reads %s as a fresh installation', (_name, text) => {
    const { usage } = counter({ stored: text });
    expect(usage.install).toBe('id-1');
    expect(usage.queue).toEqual([]);
  });

  it('counts open once a day, errors each time, per UTC day', () => {
    let now = day1;
    const { usage, stored } = counter({ now: () => now });
    usage.count('open');
    usage.count('open');
    usage.count('error');
    usage.count('error');
    now = day2;
    usage.count('open');
    expect(stored().queue).toEqual([
      { e: 'open', d: '2026-05-01', n: 1 },
      { e: 'error', d: '2026-05-01', n: 2 },
      { e: 'open', d: '2026-05-02', n: 1 },
    ]);
  });

  it('stores the installation with sharing off, and the next start keeps it', () => {
    const storage = memoryStorage();
    const deps = { storage, now: () => day1, sharing: () => false };
    const first = new UsageCounter({ ...deps, newId: () => 'first' });
    first.start();
    const second = new UsageCounter({ ...deps, newId: () => 'second' });
    expect([second.install, second.createdInstall]).toEqual(['first', false]);
    expect(JSON.parse(storage.map.get(usageKey) ?? 'null')).toEqual({ install: 'first', queue: [] });
  });

  it('counts nothing while sharing is off, and clearing keeps the installation', () => {
    let sharing = true;
    const { usage, stored } = counter({ sharing: () => sharing });
    usage.count('connected');
    sharing = false;
    usage.count('connected');
    expect(stored().queue).toEqual([{ e: 'connected', d: '2026-05-01', n: 1 }]);
    usage.clear();
    expect(stored()).toEqual({ install: 'id-1', queue: [] });
  });

  it('keeps the newest 200 entries', () => {
    const queue = Array.from({ length: 200 }, (_, i) => ({ e: `ev${i}`, d: '2026-04-01', n: 1 }));
    const { usage, stored } = counter({ stored: JSON.stringify({ install: 'x', queue }) });
    usage.count('error');
    const after = stored().queue;
    expect(after).toHaveLength(200);
    expect(after[0].e).toBe('ev1');
    expect(after[199]).toEqual({ e: 'error', d: '2026-05-01', n: 1 });
  });

  it('counts window errors and unhandled rejections after start', () => {
    const handlers = new Map<string, () => void>();
    const { usage, stored } = counter({ stored: JSON.stringify({ install: 'x', queue: [] }) });
    usage.start({ addEventListener: (type, l) => void handlers.set(type, l) });
    handlers.get('error')!();
    handlers.get('unhandledrejection')!();
    expect(stored().queue).toContainEqual({ e: 'error', d: '2026-05-01', n: 2 });
  });
});
