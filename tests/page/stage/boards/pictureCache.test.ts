import { describe, expect, it } from 'vitest';
import { PictureCache, PictureState, type PictureLoader } from '../../../../web/stage/boards/pictureCache';

/** A loader whose loads the test settles by hand. */
function fakeLoader() {
  const calls: Array<{ url: string; ok: (aspect: number) => void; fail: () => void }> = [];
  const freed: string[] = [];
  const loader: PictureLoader<string> = {
    load: (url) => new Promise((resolve, reject) => {
      calls.push({ url, ok: (aspect) => resolve({ mat: `mat:${url}`, aspect }), fail: () => reject(new Error('404')) });
    }),
    free: (mat) => { freed.push(mat); },
  };
  return { loader, calls, freed };
}

const settled = () => new Promise((r) => setTimeout(r, 0));

describe('picture cache', () => {
  it('loads an address once for two users and frees it after both let go', async () => {
    const { loader, calls, freed } = fakeLoader();
    const cache = new PictureCache(loader);
    const a = cache.take('https://x/p.jpg');
    const b = cache.take('https://x/p.jpg');
    expect(a).toBe(b);
    expect(calls).toHaveLength(1);
    const seen: number[] = [];
    cache.whenSettled(a, (e) => seen.push(e.state));
    calls[0]!.ok(0.5);
    await settled();
    expect(seen).toEqual([PictureState.Ready]);
    expect(a.mat).toBe('mat:https://x/p.jpg');
    expect(a.aspect).toBe(0.5);
    cache.drop(a);
    expect(freed).toEqual([]);
    expect(cache.has('https://x/p.jpg')).toBe(true);
    cache.drop(b);
    expect(freed).toEqual(['mat:https://x/p.jpg']);
    expect(cache.size).toBe(0);
    cache.drop(b);
    expect(freed).toHaveLength(1);
  });

  it('tries a failed picture again once its users let go', async () => {
    const { loader, calls } = fakeLoader();
    const cache = new PictureCache(loader);
    const first = cache.take('https://x/gone.jpg');
    calls[0]!.fail();
    await settled();
    expect(first.state).toBe(PictureState.Failed);
    // still held: the failure is shared, not retried
    expect(cache.take('https://x/gone.jpg')).toBe(first);
    expect(calls).toHaveLength(1);
    cache.drop(first);
    cache.drop(first);
    const again = cache.take('https://x/gone.jpg');
    expect(again).not.toBe(first);
    expect(calls).toHaveLength(2);
    calls[1]!.ok(1);
    await settled();
    expect(again.state).toBe(PictureState.Ready);
  });

  it('frees a picture that finished loading after everyone let go', async () => {
    const { loader, calls, freed } = fakeLoader();
    const cache = new PictureCache(loader);
    const e = cache.take('https://x/late.jpg');
    let told = 0;
    cache.whenSettled(e, () => told++);
    cache.drop(e);
    expect(cache.size).toBe(0);
    calls[0]!.ok(2);
    await settled();
    expect(freed).toEqual(['mat:https://x/late.jpg']);
    expect(e.mat).toBeNull();
    expect(told).toBe(1);
  });

  it('calls back at once on a settled entry and treats a throwing loader as a failure', async () => {
    const cache = new PictureCache<string>({ load: () => { throw new Error('bad'); }, free: () => {} });
    const e = cache.take('https://x/throw.jpg');
    await settled();
    const states: number[] = [];
    cache.whenSettled(e, (x) => states.push(x.state));
    expect(states).toEqual([PictureState.Failed]);
  });

  it('keeps a sane aspect when the picture reports none', async () => {
    const { loader, calls } = fakeLoader();
    const cache = new PictureCache(loader);
    const e = cache.take('https://x/flat.jpg');
    calls[0]!.ok(Number.NaN);
    await settled();
    expect(e.aspect).toBe(1);
  });
});
