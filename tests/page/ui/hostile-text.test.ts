// @vitest-environment happy-dom
// Outside text (product titles, visitor names, search words, paths, details, addresses)
// holding markup and script must never create elements in any panel.
import { describe, expect, it, vi } from 'vitest';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import { pageSettings } from '../../../web/settings/page-settings';
import { createFollowPill, createHoverTag, createStationCard, createThingTip } from '../../../web/features/cards/cards';
import { createLiveFeed } from '../../../web/features/feed/live-feed';
import { createNoticeDialog } from '../../../web/features/notices/notice-dialog';
import { createVisitorProfile } from '../../../web/features/profile/visitor-profile';
import { fillPictures } from '../../../web/ui/pictures';
import { event, visitor } from './fixtures';

const payloads = [
  '<img src=x onerror="globalThis.pwned=1">',
  '"><script>globalThis.pwned=1</script>',
  "' onmouseover='globalThis.pwned=1' x='",
  '<svg onload="globalThis.pwned=1"></svg>',
  '</b><iframe src="javascript:globalThis.pwned=1"></iframe>',
  '&lt;b class="evil"&gt;entity&lt;/b&gt;',
];

/** Elements or attributes that only a payload could have made. */
function intrusions(root: ParentNode): string[] {
  const found: string[] = [];
  for (const el of Array.from(root.querySelectorAll('*'))) {
    const tag = el.tagName.toLowerCase();
    if (['script', 'iframe', 'object', 'embed'].includes(tag)) found.push(tag);
    if (el.classList.contains('evil')) found.push('class evil');
    for (const attr of Array.from(el.attributes)) {
      if (attr.name.startsWith('on')) found.push(`${tag}[${attr.name}]`);
      if (/^\s*javascript:/i.test(attr.value)) found.push(`${tag}[${attr.name}=javascript:]`);
    }
    if (tag === 'img' && /(^|\/)x$/.test(el.getAttribute('src') ?? '')) found.push('img from payload');
  }
  return found;
}

function hostileVisitor(p: string): Visitor {
  return visitor(p, {
    name: p, email: p, browser: p, referrer: p, location: { city: p, country: p },
    utm: { source: p, medium: p, campaign: p }, signedIn: true, orders: 2, lifetimeSpend: 5,
  });
}

function hostileEvents(v: Visitor, p: string): ShopperEvent[] {
  const fields = { product: p, handle: p, image: p, option: p, collection: p, query: p, filter: p, sort: p, path: p, detail: p };
  return ['enter', 'product_view', 'product_click', 'collection', 'option', 'filter', 'sort_change', 'search', 'no_results',
    'search_results', 'not_found', 'add_to_cart', 'wishlist', 'order', 'made_up', 'leave']
    .map((kind, i) => event(v, kind, { ...fields, page: p as unknown as number, amount: i }, i * 1000));
}

describe.each(payloads)('hostile text %j', (p) => {
  it('creates no element in the feed, profile, cards and notices', () => {
    pageSettings().set({ hideDetails: false });
    document.body.innerHTML = '<section id="feed"></section><aside id="profile"></aside><div id="hover-tag"></div>' +
      '<div id="station-card"></div><div id="follow-pill"></div><div id="arrange-bar"></div><dialog id="notice"></dialog>';
    const v = hostileVisitor(p);
    const events = hostileEvents(v, p);

    const feed = createLiveFeed(document.getElementById('feed') as HTMLElement, { pick: vi.fn(), toggle: vi.fn(), filter: vi.fn() });
    for (const e of events) feed.add(e);
    feed.relabel();
    fillPictures(p, p);

    const profile = createVisitorProfile(document.getElementById('profile') as HTMLElement, {
      close: vi.fn(), staffFor: () => 1, summary: () => ({ label: p, text: p }),
    });
    profile.show({ visitor: v, history: events.slice(0, 8) });
    profile.update({ visitor: v, history: events });

    createHoverTag(document.getElementById('hover-tag') as HTMLElement, () => [{ title: p, picture: p }])
      .show({ visitor: v, bubble: { label: p } }, { x: 10, y: 10 });
    const card = createStationCard(document.getElementById('station-card') as HTMLElement, () => ({}));
    card.showStation({ id: 'kiosk', name: p }, { x: 10, y: 10 });
    card.showThing({ title: p, sub: p, rows: [[p, p]] }, { x: 10, y: 10 });
    createThingTip(document.getElementById('arrange-bar')).show({ name: p, note: p }, { x: 10, y: 10 });
    createFollowPill(document.getElementById('follow-pill') as HTMLElement).show({ visitor: v });
    createNoticeDialog(document.getElementById('notice') as HTMLDialogElement).show({
      kind: p as 'info', icon: p, title: p, text: p, hint: p, actions: [{ label: p, main: true, run: () => {} }],
    });

    expect(intrusions(document)).toEqual([]);
    expect((globalThis as { pwned?: number }).pwned).toBeUndefined();
    // The text itself is shown as text.
    expect(document.querySelector('.pf-name')?.textContent).toBe(p.trim());
    expect(document.querySelector('.notice-title')?.textContent).toBe(p);
    expect(document.querySelector('.thing-tip b')?.textContent).toBe(p);
    expect(document.getElementById('follow-pill')?.querySelector('b')?.textContent).toBe(p.trim());
  });
});
