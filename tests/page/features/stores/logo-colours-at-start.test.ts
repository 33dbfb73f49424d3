// @vitest-environment happy-dom
// At start-up the main view reads the logo colour of every store that has no colour of its
// own: the active store's shop is dressed in it, and the store drawer is drawn again.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MakeStage } from '../../../../web/app/page-context';
import type { HostBridge } from '../../../../web/bridge';
import type { Stage, StageStore } from '../../../../web/stage/core/stage';
import { bootedPagePerTest } from '../../views/start-view';

const balance = { allowance: 500, used: 0, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true };
const shop = (handle: string, logo: string | null, color?: string) => ({
  handle, name: handle, domain: `${handle}.myshopify.com`, logo, type: 'general', typeChosen: true, ...(color ? { color } : {}),
});

function account(stores: ReturnType<typeof shop>[]) {
  window.localStorage.setItem('vantor.pellax.v1', JSON.stringify({
    stores, active: stores[0]!.handle, first: stores[0]!.handle,
    levels: Object.fromEntries(stores.map((s) => [s.handle, 'read'])),
    balances: Object.fromEntries(stores.map((s) => [s.handle, balance])),
  }));
}

const bridge: HostBridge = {
  invoke: async (name) => {
    if (name !== 'pellax_call') throw new Error('offline: no network in this test');
    return { structuredContent: { events: [], cursor: 'c' } };
  },
  listen: async () => () => {},
  emit: async () => null,
};

// Logos load as pictures; each address here answers as a picture of one colour, or fails.
const logoPixels = new Map<string, [number, number, number] | 'fails'>();
const loaded: string[] = [];
let drawnFrom = '';
class FakeImage {
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  crossOrigin = '';
  decoding = '';
  set src(address: string) {
    loaded.push(address);
    const answer = logoPixels.get(address) ?? 'fails';
    queueMicrotask(() => {
      drawnFrom = address;
      if (answer === 'fails') this.onerror?.();
      else this.onload?.();
    });
  }
}
const fakeDrawing = {
  drawImage() {},
  getImageData(_x: number, _y: number, w: number, h: number) {
    const [r, g, b] = logoPixels.get(drawnFrom) as [number, number, number];
    const data = new Uint8ClampedArray(w * h * 4);
    for (let i = 0; i < w * h; i++) data.set([r, g, b, 255], i * 4);
    return { data };
  },
};

/** Stages that remember the stores they were set to. */
function stages() {
  const stores: Array<StageStore | null> = [];
  let made: { store: StageStore | null } | null = null;
  const make: MakeStage = () => {
    const stage = {
      people: new Map(), waiting: [], maxPeople: 0, storeType: '', store: null as StageStore | null,
      build: async () => { stores.push(stage.store); },
      setStoreType: () => {},
      setDaylight: () => {},
      productImage: () => {},
      ingest: () => {},
      setStore(store: StageStore) { stage.store = store; stores.push(store); },
      stop() {},
    };
    made = stage;
    return stage as unknown as Stage;
  };
  return { make, stores, current: () => made?.store ?? null };
}

const booted = bootedPagePerTest({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });

beforeEach(() => {
  logoPixels.clear();
  loaded.length = 0;
  vi.stubGlobal('Image', FakeImage);
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(fakeDrawing as unknown as CanvasRenderingContext2D);
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('logo colours at start-up', () => {
  it.each([
    ['a logo read now sets the store again with its colour', null, [0x20, 0x80, 0xc0], [null, '#2080c0']],
    ['a colour read before goes into the first build', '#aa3355', null, ['#aa3355']],
    ['a logo known to have no colour leaves the store plain', 'none', null, [null]],
    ['a logo that fails to load leaves the store plain', null, 'fails', [null]],
  ] as const)('%s', async (_name, cached, pixels, colours) => {
    account([shop('north', 'https://cdn.example/north.png')]);
    if (cached) window.localStorage.setItem('vantor.colour.v1.https://cdn.example/north.png', cached);
    if (pixels) logoPixels.set('https://cdn.example/north.png', pixels as [number, number, number] | 'fails');
    const shops = stages();
    await booted.start('', { bridge, makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    expect(shops.stores.map((s) => s?.color ?? null)).toEqual(colours);
    // read once, though both the shop and the store drawer ask for it
    expect(loaded).toEqual(cached ? [] : ['https://cdn.example/north.png']);
  });

  it('a store with a colour of its own reads no logo; the others are read once each and the drawer follows', async () => {
    account([
      shop('north', 'https://cdn.example/north.png', '#123456'),
      shop('south', 'https://cdn.example/south.png'),
      shop('east', 'https://cdn.example/east.png'),
      shop('west', null),
    ]);
    window.localStorage.setItem('vantor.colour.v1.https://cdn.example/east.png', 'none');
    logoPixels.set('https://cdn.example/south.png', [0xc0, 0x40, 0x30]);
    const shops = stages();
    await booted.start('', { bridge, makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    expect(loaded).toEqual(['https://cdn.example/south.png']);
    expect(window.localStorage.getItem('vantor.colour.v1.https://cdn.example/south.png')).toBe('#c04030');
    expect(shops.current()?.color).toBe('#123456');
  });

  it('the small view reads no logo', async () => {
    account([shop('north', 'https://cdn.example/north.png')]);
    logoPixels.set('https://cdn.example/north.png', [0x20, 0x80, 0xc0]);
    const shops = stages();
    await booted.start('?mini=1', { bridge, makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    expect(loaded).toEqual([]);
  });
});
