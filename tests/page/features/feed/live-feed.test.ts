// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { pageSettings } from '../../../../web/settings/page-settings';
import { createLiveFeed, feedRowLimit, type FeedHooks } from '../../../../web/features/feed/live-feed';
import { event, visitor } from '../../ui/fixtures';

function setup() {
  document.body.innerHTML = '<section id="feed"></section>';
  const host = document.getElementById('feed') as HTMLElement;
  const hooks: FeedHooks = { pick: vi.fn(), toggle: vi.fn(), filter: vi.fn() };
  const feed = createLiveFeed(host, hooks);
  const list = host.querySelector('#feed-list') as HTMLElement;
  const newButton = host.querySelector('#feed-new') as HTMLButtonElement;
  return { host, hooks, feed, list, newButton };
}

beforeEach(() => pageSettings().set({ hideDetails: false }));

describe('LiveFeed', () => {
  it('starts empty with its head, filters and texts', () => {
    const { host } = setup();
    expect(host.classList.contains('has-rows')).toBe(false);
    expect(host.querySelector('#feed-toggle')?.getAttribute('data-tip')).toBe('Show or hide the activity feed');
    expect([...host.querySelectorAll('[data-filter]')].map((b) => b.textContent)).toEqual(['All', 'Orders', 'Carts', 'Problems']);
    expect(host.querySelector('.feed-none')?.textContent).toContain('No activity of this kind in the latest 50 events.');
    expect(host.querySelector('#feed-list')?.getAttribute('role')).toBe('log');
  });

  it('puts new rows on top, keeps 50 and drops the oldest', () => {
    const { feed, list, host } = setup();
    for (let i = 0; i <= feedRowLimit; i++) feed.add(event(visitor(`v${i}`), 'enter', {}, i));
    expect(list.children).toHaveLength(50);
    expect((list.firstElementChild as HTMLElement).dataset.visitor).toBe('v50');
    expect((list.lastElementChild as HTMLElement).dataset.visitor).toBe('v1');
    expect(host.classList.contains('has-rows')).toBe(true);
  });

  it('marks rows by group and time, with the title and the name on two lines', () => {
    const { feed, list } = setup();
    const ada = visitor('ada', { name: 'Ada', referrer: 'www.google.com' });
    feed.add(event(ada, 'enter', {}, 5));
    feed.add(event(ada, 'no_results', { query: 'hat' }, 6));
    const [problem, visit] = [...list.children] as HTMLElement[];
    expect(problem!.className).toBe('row k-problem new');
    expect(problem!.dataset.t).toBe('6');
    expect(problem!.querySelector('.row-title')?.textContent).toBe('Found nothing for \u201c\u2068hat\u2069\u201d');
    expect(problem!.querySelector('.row-sub')?.textContent).toBe('Ada \u00b7 0 results');
    expect(visit!.querySelector('.row-sub')?.textContent).toBe('Ada \u00b7 Came from \u2068google.com\u2069');
  });

  it('shows an order amount as a chip and keeps only the name below', () => {
    const { feed, list, host } = setup();
    feed.add(event(visitor('b', { name: 'Bo' }), 'order', { amount: 42 }));
    const row = list.firstElementChild as HTMLElement;
    expect(row.querySelector('.row-amt')?.textContent).toBe('$42.00');
    expect(row.querySelector('.row-sub')?.textContent).toBe('Bo');
    expect(host.querySelector('#feed-last')?.textContent).toBe('Bo Placed an order \u00b7 $42.00');
  });

  it('words a leave from the tally and forgets the visitor after it', () => {
    const { feed, list } = setup();
    const v = visitor('c');
    feed.add(event(v, 'add_to_cart'));
    feed.add(event(v, 'leave'));
    expect(list.firstElementChild?.querySelector('.row-sub')?.textContent).toContain('Left with a cart');
    feed.add(event(v, 'leave'));
    expect(list.firstElementChild?.querySelector('.row-sub')?.textContent).toContain('No cart, no purchase');
  });

  it('counts unseen rows while the merchant reads further down, and the button jumps back', () => {
    const { feed, list, newButton } = setup();
    feed.add(event(visitor('a'), 'enter'));
    list.scrollTop = 40;
    feed.add(event(visitor('b'), 'enter'));
    feed.add(event(visitor('c'), 'enter'));
    expect(newButton.hidden).toBe(false);
    expect(newButton.textContent).toBe('2 new');
    expect(list.firstElementChild?.classList.contains('new')).toBe(false);
    list.scrollTo = vi.fn() as unknown as typeof list.scrollTo;
    newButton.click();
    expect(list.scrollTo).toHaveBeenCalled();
    expect(newButton.hidden).toBe(true);
  });

  it('hides the counter when scrolled back near the top', () => {
    const { feed, list, newButton } = setup();
    list.scrollTop = 100;
    feed.add(event(visitor('a'), 'enter'));
    expect(newButton.hidden).toBe(false);
    list.scrollTop = 8;
    list.dispatchEvent(new Event('scroll'));
    expect(newButton.hidden).toBe(true);
    feed.add(event(visitor('b'), 'enter'));
    expect(list.firstElementChild?.classList.contains('new')).toBe(true);
  });

  it('calls its hooks', () => {
    const { feed, host, hooks, list } = setup();
    feed.add(event(visitor('zed'), 'enter'));
    (list.firstElementChild as HTMLElement).click();
    (host.querySelector('#feed-toggle') as HTMLElement).click();
    (host.querySelector('[data-filter="problem"]') as HTMLElement).click();
    expect(hooks.pick).toHaveBeenCalledWith('zed');
    expect(hooks.toggle).toHaveBeenCalledOnce();
    expect(hooks.filter).toHaveBeenCalledWith('problem');
  });

  it('filters, selects, collapses and refreshes ages', () => {
    const { feed, host, list, newButton } = setup();
    feed.add(event(visitor('a'), 'enter', {}, 0));
    feed.add(event(visitor('b'), 'enter', {}, 0));
    list.scrollTop = 50;
    feed.add(event(visitor('c'), 'enter', {}, 0));
    feed.setFilter('order');
    expect(host.dataset.filter).toBe('order');
    expect(host.querySelector('[data-filter="order"]')?.getAttribute('aria-pressed')).toBe('true');
    expect(host.querySelector('[data-filter="all"]')?.getAttribute('aria-pressed')).toBe('false');
    expect(list.scrollTop).toBe(0);
    expect(newButton.hidden).toBe(true);
    feed.setSelected('b');
    expect([...list.querySelectorAll('.sel')].map((r) => (r as HTMLElement).dataset.visitor)).toEqual(['b']);
    feed.setCollapsed(true);
    expect(host.classList.contains('collapsed')).toBe(true);
    expect(host.querySelector('#feed-toggle')?.getAttribute('aria-expanded')).toBe('false');
    expect((host.querySelector('#feed-body') as HTMLElement).inert).toBe(true);
    feed.tick(125_000);
    expect(list.querySelector('.row-age')?.textContent).toBe('2m');
  });

  it('rewrites only the ages that changed on each tick', () => {
    const { feed, list } = setup();
    feed.add(event(visitor('old'), 'enter', {}, 0));
    feed.add(event(visitor('new'), 'enter', {}, 100_000));
    feed.tick(125_000);
    const [fresh, older] = [...list.querySelectorAll('.row-age')];
    expect([fresh!.textContent, older!.textContent]).toEqual(['25s', '2m']);
    const olderText = older!.firstChild;
    feed.tick(126_000);
    expect([fresh!.textContent, older!.textContent]).toEqual(['26s', '2m']);
    // The unchanged age keeps its very text node: nothing was written.
    expect(older!.firstChild).toBe(olderText);
  });

  it('relabels names when details are hidden', () => {
    const { feed, list, host } = setup();
    feed.add(event(visitor('abcdef12', { name: 'Ada' }), 'search', { query: 'q', results: 3 }));
    pageSettings().set({ hideDetails: true });
    feed.relabel();
    const sub = list.querySelector('.row-sub') as HTMLElement;
    expect(sub.textContent).toBe('Customer abcdef \u00b7 3 results');
    expect(sub.dataset.tip).toBe('\u2068Customer abcdef\u2069 \u00b7 3 results');
    expect(host.querySelector('#feed-last b')?.textContent).toBe('Customer abcdef');
  });
});
