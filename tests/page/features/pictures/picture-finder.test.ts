// Each replayed event gets its product's picture in place: an accepted one is kept and counted,
// a handle is looked up once however many events wait for it, and a product without a picture
// loses its handle so nobody waits for it again. The boards show the most wanted products.
import { describe, expect, it } from 'vitest';
import { PictureFinder, type PictureLookup } from '../../../../web/features/pictures/picture-finder';
import { productsToShow } from '../../../../web/features/pictures/products-to-show';
import type { ShopperEvent } from '../../../../web/service/events';
import { TopProducts } from '../../../../web/service/top-products';
import { event, visitor } from '../../ui/fixtures';

const pic = (name: string) => `https://cdn.example/${name}.jpg`;

function rig(known: Record<string, string | null> = {}) {
  const asked: string[] = [];
  const answers = new Map<string, (url: string | null) => void>();
  const lookup: PictureLookup = {
    peek: (handle) => (handle in known ? known[handle] : undefined),
    find: (handle) => {
      asked.push(handle);
      return new Promise((ok) => answers.set(handle, ok));
    },
  };
  const top = new TopProducts();
  const told: Array<[string, string | null]> = [];
  let scheduled = 0;
  const finder = new PictureFinder({
    pictures: lookup,
    noteTop: (e) => top.note(e),
    scheduleProducts: () => { scheduled++; },
    answered: (handle, url) => told.push([handle, url]),
  });
  return { finder, asked, answers, told, top, scheduled: () => scheduled };
}

const view = (handle: string, extra: Partial<ShopperEvent> = {}) =>
  event(visitor('ada'), 'product_view', { handle, product: `The ${handle}`, ...extra }, 1);

describe('PictureFinder', () => {
  it('keeps an accepted picture and counts it, asking nobody', () => {
    const r = rig();
    const e = view('coat', { image: pic('coat') });
    r.finder.find(e);
    expect([e.image, r.asked, r.scheduled()]).toEqual([pic('coat'), [], 1]);
    expect(r.top.top(9)).toEqual([{ title: 'The coat', image: pic('coat') }]);
  });

  it.each([
    { name: 'a known picture is taken', known: { coat: pic('coat') }, image: pic('coat'), handle: 'coat', scheduled: 1 },
    { name: 'a product known to have none loses its handle', known: { coat: null }, image: undefined, handle: undefined, scheduled: 0 },
  ])('$name', ({ known, image, handle, scheduled }) => {
    const r = rig(known);
    const e = view('coat', { image: 'http://plain.example/coat.jpg' });
    r.finder.find(e);
    expect([e.image, e.handle, r.asked, r.scheduled()]).toEqual([image, handle, [], scheduled]);
  });

  it('looks a handle up once; every waiting event takes the answer, which is passed on', async () => {
    const r = rig();
    const first = view('scarf');
    const second = view('scarf');
    r.finder.find(first);
    r.finder.find(second);
    expect(r.asked).toEqual(['scarf']);
    r.answers.get('scarf')?.(pic('scarf'));
    await new Promise((ok) => setTimeout(ok, 0));
    expect([first.image, second.image]).toEqual([pic('scarf'), pic('scarf')]);
    expect(r.told).toEqual([['scarf', pic('scarf')]]);
    expect(r.scheduled()).toBe(2);
  });

  it('an event without a handle or picture is left as it was', () => {
    const r = rig();
    const e = event(visitor('ada'), 'enter', {}, 1);
    r.finder.find(e);
    expect([e.image, r.asked, r.told]).toEqual([undefined, [], []]);
  });
});

describe('productsToShow', () => {
  const wanted = (title: string, image: string | null) => ({ title, image });
  it.each([
    { name: 'Pellax’s list first, then the page’s, each title once', wanted: [wanted('Coat', pic('a')), wanted('Hat', null)], top: [{ title: 'Coat', image: pic('b') }, { title: 'Scarf', image: pic('c') }], want: ['Coat', 'Scarf'] },
    { name: 'at most nine', wanted: [], top: Array.from({ length: 12 }, (_, i) => ({ title: `P${i}`, image: pic(`p${i}`) })), want: ['P0', 'P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7', 'P8'] },
    { name: 'nothing known', wanted: [], top: [], want: [] },
  ])('$name', ({ wanted: w, top, want }) => {
    expect(productsToShow(w, top).map((p) => p.title)).toEqual(want);
  });
});
