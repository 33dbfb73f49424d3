// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setStoreTimeZone } from '../../../../web/service/store-clock';
import { pageSettings } from '../../../../web/settings/page-settings';
import { createVisitorProfile, productsOf, type ProfilePerson } from '../../../../web/features/profile/visitor-profile';
import { event, visitor } from '../../ui/fixtures';

function setup(summary?: () => { label: string; text: string } | null) {
  document.body.innerHTML = '<aside id="profile" inert></aside>';
  const host = document.getElementById('profile') as HTMLElement;
  const hooks = { close: vi.fn(), staffFor: vi.fn(() => 2), summary };
  return { host, hooks, profile: createVisitorProfile(host, hooks) };
}

const text = (host: HTMLElement, sel: string) => host.querySelector(sel)?.textContent ?? null;

beforeEach(() => {
  pageSettings().set({ hideDetails: false });
  setStoreTimeZone(null);
});

describe('VisitorProfile', () => {
  const ada = visitor('ada12345x', {
    name: 'Ada', email: 'ada@example.com', returning: true, vip: true, orders: 3, lifetimeSpend: 2500.4,
    browser: 'Firefox', location: { city: 'Leeds', country: 'UK' }, referrer: 'example.org',
    utm: { source: 'news', medium: 'email', campaign: '' },
  });

  it('opens, builds its header, chips, facts and session details', () => {
    const { host, profile, hooks } = setup();
    profile.show({ visitor: ada, history: [] });
    expect(profile.open).toBe(true);
    expect(host.classList.contains('open')).toBe(true);
    expect(host.inert).toBe(false);
    expect(hooks.staffFor).toHaveBeenCalled();
    expect(text(host, '.pf-name')).toBe('Ada');
    expect(text(host, '.pf-id')).toBe('Visitor ada12345');
    expect([...host.querySelectorAll('.pf-chips .chip')].map((c) => c.textContent)).toEqual(['VIP', 'Returning', 'Desktop']);
    expect([...host.querySelectorAll('.fact')].map((f) => f.textContent)).toEqual(['Lifetime spend$2,500', 'Orders3']);
    expect([...host.querySelectorAll('.pd-session dt')].map((d) => d.textContent)).toEqual(
      ['Device', 'Browser', 'Location', 'Referrer', 'UTM parameters', 'Email'],
    );
    expect([...host.querySelectorAll('.pd-session dd')].map((d) => d.textContent)).toEqual(
      ['Desktop', 'Firefox', 'Leeds, UK', 'example.org', 'news / email / ', 'ada@example.com'],
    );
    expect(host.querySelector('.pf-began')?.getAttribute('data-tip')).toBe('Times are this computer\u2019s: the store\u2019s time zone is not known yet');
    expect(host.querySelector('.tl-empty')?.hasAttribute('hidden')).toBe(false);
  });

  it('names the store zone in the tip', () => {
    setStoreTimeZone('America/New_York');
    const { host, profile } = setup();
    profile.show({ visitor: ada, history: [] });
    expect(host.querySelector('.pf-began')?.getAttribute('data-tip')).toBe('Times are the store\u2019s (America/New York)');
  });

  it('hides name, e-mail and city with hideDetails', () => {
    pageSettings().set({ hideDetails: true });
    const { host, profile } = setup();
    profile.show({ visitor: ada, history: [] });
    expect(text(host, '.pf-name')).toBe('Customer');
    const dts = [...host.querySelectorAll('.pd-session dt')].map((d) => d.textContent);
    expect(dts).not.toContain('Email');
    expect([...host.querySelectorAll('.pd-session dd')][2]?.textContent).toBe('UK');
  });

  it.each([
    [{}, 'Guest', ['New visitor', 'Desktop'], 'No orders yet. This could be their first.'],
    [{ signedIn: true, device: 'mobile' as const }, 'Customer', ['Signed in', 'New visitor', 'Mobile'], 'Known customer, no orders yet.'],
    [{ name: 'Bo', returning: true }, 'Bo', ['Returning', 'Desktop'], 'Known customer, no orders yet.'],
    [{ factsKnown: false }, 'Guest', ['New visitor', 'Desktop'], null],
  ])('reads %j as %s', (extra, name, chipTexts, note) => {
    const { host, profile } = setup();
    profile.show({ visitor: visitor('zz-1', extra), history: [] });
    expect(text(host, '.pf-name')).toBe(name);
    expect([...host.querySelectorAll('.pf-chips .chip')].map((c) => c.textContent)).toEqual(chipTexts);
    expect(text(host, '.pf-note')).toBe(note);
    expect(host.querySelector('.pf-facts')).toBeNull();
  });

  it('adds new history at the top, marks later rows new and rebuilds when history shrinks', () => {
    const { host, profile } = setup();
    const v = visitor('tl');
    const person: ProfilePerson = { visitor: v, history: [event(v, 'enter'), event(v, 'search', { query: 'hat' })] };
    profile.show(person);
    const titles = () => [...host.querySelectorAll('.timeline .tl-title')].map((t) => t.textContent);
    expect(titles()).toEqual(['Searched \u201c\u2068hat\u2069\u201d', 'Entered the store']);
    expect(host.querySelectorAll('.timeline li.new')).toHaveLength(0);
    person.history.push(event(v, 'add_to_cart', { product: 'Hat' }));
    profile.update(person);
    expect(titles()[0]).toBe('Added to cart');
    expect(host.querySelectorAll('.timeline li.new')).toHaveLength(1);
    expect(text(host, '[data-count="timeline"]')).toBe('3');
    profile.update({ visitor: v, history: [event(v, 'leave')] });
    expect(titles()).toEqual(['Left the store']);
  });

  it('refreshes without doubling the rows and keeps the focused tab', () => {
    const { host, profile } = setup();
    const v = visitor('r');
    const person = { visitor: v, history: [event(v, 'enter'), event(v, 'scroll', { percent: 40 })] };
    profile.show(person);
    (host.querySelector('[data-tab="products"]') as HTMLButtonElement).focus();
    profile.refresh(person);
    expect(host.querySelectorAll('.timeline li')).toHaveLength(2);
    expect((document.activeElement as HTMLElement).dataset.key).toBe('tab-products');
    profile.refresh({ ...person, visitor: { ...v, name: 'Named now' } });
    expect(host.querySelector('.pf-name')?.textContent).toBe('Named now');
    expect(host.querySelectorAll('.timeline li')).toHaveLength(2);
  });

  it('ignores updates for another visitor', () => {
    const { host, profile } = setup();
    const a = visitor('a');
    profile.show({ visitor: a, history: [event(a, 'enter')] });
    const b = visitor('b');
    profile.update({ visitor: b, history: [event(b, 'enter'), event(b, 'order')] });
    expect(host.querySelectorAll('.timeline li')).toHaveLength(1);
  });

  it('lists viewed products with their state', () => {
    const { host, profile } = setup();
    const v = visitor('p');
    profile.show({
      visitor: v,
      history: [
        event(v, 'product_view', { product: 'Hat', price: 20, image: 'https://cdn.example.com/hat.jpg' }),
        event(v, 'product_view', { product: 'Scarf', price: 0 }),
        event(v, 'product_view', { product: 'Hat', price: 99 }),
        event(v, 'add_to_cart', { product: 'Hat' }),
        event(v, 'add_to_cart', { product: 'Scarf' }),
        event(v, 'remove_from_cart', { product: 'Scarf' }),
      ],
    });
    expect(text(host, '.pd-title')).toBe('Viewed products (2)');
    const tiles = [...host.querySelectorAll('.pd-tile')];
    expect(tiles.map((t) => t.textContent)).toEqual(['Hat$20.00In cart', 'Scarf']);
    expect(tiles[0]!.querySelector('img.thumb')?.getAttribute('src')).toBe('https://cdn.example.com/hat.jpg');
    expect(tiles[1]!.querySelector('svg.i')).not.toBeNull();
  });

  it('shows the visit summary with the staff face, and switches tabs', () => {
    const { host, profile, hooks } = setup(() => ({ label: 'What stands out', text: 'Came back twice.' }));
    profile.show({ visitor: visitor('s'), history: [] });
    const box = host.querySelector('#pf-insight') as HTMLElement;
    expect(box.hidden).toBe(false);
    expect(box.textContent).toBe('What stands outCame back twice.');
    expect(box.querySelector('img')?.getAttribute('data-face-name')).toBe('staff-2');
    (host.querySelector('[data-tab="session"]') as HTMLElement).click();
    expect((host.querySelector('[data-pane="session"]') as HTMLElement).hidden).toBe(false);
    expect((host.querySelector('[data-pane="timeline"]') as HTMLElement).hidden).toBe(true);
    profile.show({ visitor: visitor('t'), history: [] });
    expect((host.querySelector('[data-pane="session"]') as HTMLElement).hidden).toBe(false);
    (host.querySelector('.pf-close') as HTMLElement).click();
    expect(hooks.close).toHaveBeenCalledOnce();
    profile.show(null);
    expect(profile.open).toBe(false);
    expect(host.inert).toBe(true);
  });
});

describe('productsOf', () => {
  it('marks everything in the cart as bought on an order', () => {
    const v = visitor('o');
    const got = productsOf([
      event(v, 'product_view', { product: 'A', price: 1 }),
      event(v, 'product_view', { product: 'B', price: 2 }),
      event(v, 'add_to_cart', { product: 'A' }),
      event(v, 'order'),
    ]);
    expect(got.map((p) => [p.title, p.state])).toEqual([['A', 'bought'], ['B', 'seen']]);
  });
});
