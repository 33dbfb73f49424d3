// The visitor profile sheet: who the shopper is, what they did (newest first), the products
// they opened and the session's details.
import type { ShopperEvent, Visitor } from '../../service/events';
import { storeDateText, storeDay, storeTimeShort, storeTimeZone } from '../../service/store-clock';
import { pageSettings } from '../../settings/page-settings';
import { feedGroup } from '../../service/activity-kinds';
import { feedSentence } from '../../ui/feed-sentence';
import { isolatedHtml } from '../../ui/bidi';
import { escapeHtml, formatCount, formatMoney, formatPrice, shortId } from '../../ui/format';
import { icon } from '../../ui/icons';
import { eventPicture, faceHtml, thumbHtml } from '../../ui/pictures';
import { rewrite } from '../../ui/rewrite';
import { newTally, tallyEvent, type VisitorTally } from '../../ui/visitor-tally';

/** What the profile reads of a walking figure. */
export interface ProfilePerson {
  visitor: Visitor;
  history: ShopperEvent[];
  leaving?: boolean;
}

export interface VisitSummary {
  label: string;
  text: string;
}

export interface ProfileHooks {
  close(): void;
  /** The index of the shop assistant nearest the person, or null. */
  staffFor(person: ProfilePerson): number | null;
  /** The assistant's summary of one visit; without it the insight box stays hidden. */
  summary?(events: ShopperEvent[], left: boolean): VisitSummary | null;
}

export interface VisitorProfile {
  readonly open: boolean;
  show(person: ProfilePerson | null): void;
  update(person: ProfilePerson): void;
  refresh(person: ProfilePerson): void;
  tick(): void;
}

type Tab = 'timeline' | 'products' | 'session';

interface ProductSeen {
  title: string;
  price: number;
  image: string | undefined;
  state: 'seen' | 'cart' | 'bought';
}

/** Products opened during a visit, each once, with what happened to them since. */
export function productsOf(history: readonly ShopperEvent[]): ProductSeen[] {
  const byTitle = new Map<string, ProductSeen>();
  for (const e of history) {
    const title = typeof e.product === 'string' ? e.product.trim() : '';
    if (e.activity === 'product_view' && title && !byTitle.has(title)) {
      const price = typeof e.price === 'number' && Number.isFinite(e.price) ? e.price : 0;
      byTitle.set(title, { title, price, image: e.image, state: 'seen' });
    } else if (e.activity === 'add_to_cart' && byTitle.has(title)) {
      (byTitle.get(title) as ProductSeen).state = 'cart';
    } else if (e.activity === 'remove_from_cart' && byTitle.get(title)?.state === 'cart') {
      (byTitle.get(title) as ProductSeen).state = 'seen';
    } else if (e.activity === 'order') {
      for (const p of byTitle.values()) if (p.state === 'cart') p.state = 'bought';
    }
  }
  return [...byTitle.values()];
}

function staffFace(index: number | null): string {
  const name = index === 2 ? 'staff-2' : 'staff';
  return `<span class="face"><img src="/icons/face-${name}.png" alt="" draggable="false" data-face data-face-name="${name}"></span>`;
}

function headingName(v: Visitor, hide: boolean): string {
  const name = typeof v.name === 'string' ? v.name.trim() : '';
  if (name && !hide) return name;
  return name || v.signedIn ? 'Customer' : 'Guest';
}

function began(person: ProfilePerson, now: number): { text: string; tip: string } {
  const start = person.visitor.sessionStart ?? person.history[0]?.t ?? now;
  const date = storeDay(start) !== storeDay(now) ? `${storeDateText(start, { month: 'short', day: 'numeric' })}, ` : '';
  const zone = storeTimeZone();
  const tip = zone ? `Times are the store\u2019s (${zone.replace(/_/g, ' ')})` : 'Times are this computer\u2019s: the store\u2019s time zone is not known yet';
  return { text: `Visit began ${date}${storeTimeShort(start)}`, tip };
}

function chips(v: Visitor): string {
  const out: string[] = [];
  const named = typeof v.name === 'string' && v.name.trim() !== '';
  if (v.vip) out.push(`<span class="chip gold">${icon('star', 12)}VIP</span>`);
  if (v.signedIn && !named) out.push(`<span class="chip teal">${icon('user', 12)}Signed in</span>`);
  out.push(v.returning ? `<span class="chip teal">${icon('returning', 12)}Returning</span>` : `<span class="chip sage">${icon('spark', 12)}New visitor</span>`);
  out.push(`<span class="chip terra">${icon(v.device === 'mobile' ? 'phone' : 'desktop', 12)}${v.device === 'mobile' ? 'Mobile' : 'Desktop'}</span>`);
  return out.join('');
}

function facts(v: Visitor): string {
  if (v.factsKnown === false) return '';
  if (v.orders > 0) {
    return `<div class="pf-facts"><div class="fact"><span>Lifetime spend</span><b>${escapeHtml(formatMoney(v.lifetimeSpend))}</b></div>` +
      `<div class="fact"><span>Orders</span><b>${escapeHtml(formatCount(v.orders))}</b></div></div>`;
  }
  const named = typeof v.name === 'string' && v.name.trim() !== '';
  const text = !named && !v.signedIn ? 'No orders yet. This could be their first.' : 'Known customer, no orders yet.';
  return `<p class="pf-note"><img src="/icons/stat-orders.png" width="26" height="26" alt="" draggable="false">${text}</p>`;
}

function sessionDetails(v: Visitor, hide: boolean): string {
  const text = (s: unknown) => (typeof s === 'string' ? s.trim() : '');
  const city = hide ? '' : text(v.location?.city);
  const place = [city, text(v.location?.country)].filter(Boolean).join(', ');
  const utm = v.utm ? [text(v.utm.source), text(v.utm.medium), text(v.utm.campaign)].join(' / ') : '';
  const rows: Array<[string, string]> = [
    ['Device', v.device === 'mobile' ? 'Mobile' : 'Desktop'],
    ['Browser', text(v.browser) || 'Unknown'],
    ['Location', place || 'Unknown'],
    ['Referrer', text(v.referrer) || 'None'],
    ['UTM parameters', utm || 'None'],
  ];
  const email = text(v.email);
  if (email && !hide) rows.push(['Email', email]);
  return rows.map(([k, val]) => `<dt>${k}</dt><dd>${escapeHtml(val)}</dd>`).join('');
}

/** `signal` removes the profile's listener when it aborts. */
export function createVisitorProfile(host: HTMLElement, hooks: ProfileHooks, signal?: AbortSignal): VisitorProfile {
  let shown: ProfilePerson | null = null;
  let tab: Tab = 'timeline';
  let rowsShown = 0;
  let tally: VisitorTally = newTally();
  let productCount = 0;
  let staffIndex: number | null = null;

  const q = <T extends HTMLElement>(sel: string) => host.querySelector(sel) as T | null;

  host.addEventListener('click', (event) => {
    const target = event.target instanceof Element ? event.target : null;
    if (target?.closest('.pf-close')) return hooks.close();
    const tabButton = target?.closest<HTMLElement>('[data-tab]');
    if (tabButton) {
      tab = tabButton.dataset.tab as Tab;
      showTab();
      const pane = q('.pf-pane');
      if (pane) pane.scrollTop = 0;
    }
  }, { signal });

  function showTab(): void {
    host.querySelectorAll<HTMLElement>('[data-tab]').forEach((b) => b.setAttribute('aria-selected', String(b.dataset.tab === tab)));
    host.querySelectorAll<HTMLElement>('[data-pane]').forEach((p) => (p.hidden = p.dataset.pane !== tab));
  }

  function build(person: ProfilePerson): void {
    const v = person.visitor;
    const hide = pageSettings().get().hideDetails;
    const start = began(person, Date.now());
    staffIndex = hooks.staffFor(person);
    rowsShown = 0;
    tally = newTally();
    productCount = 0;
    rewrite(host,
      `<div class="pf-head">${faceHtml(v, 52)}` +
      `<h2 class="pf-name">${isolatedHtml(headingName(v, hide))}</h2>` +
      `<span class="pf-began" data-tip="${escapeHtml(start.tip)}">${escapeHtml(start.text)}</span>` +
      `<span class="pf-id">Visitor ${escapeHtml(shortId(v.id, 8))}</span>` +
      `<button type="button" class="icon-btn small pf-close" data-key="close" aria-label="Close profile" data-tip="Close (Esc)" data-tip-at="end">${icon('close', 16)}</button></div>` +
      '<div class="pf-actions">' +
      `<button id="pf-follow" type="button" class="btn" data-key="follow" aria-pressed="false" data-tip="Follow with the camera">${icon('follow', 16)}Follow</button>` +
      `<button id="pf-solo" type="button" class="btn" data-key="solo" aria-pressed="false" data-tip="Show only this shopper">${icon('solo', 16)}Show alone</button></div>` +
      `<div class="pf-chips">${chips(v)}</div>` +
      facts(v) +
      '<div id="pf-insight" class="pf-insight" hidden></div>' +
      '<div class="pf-tabs seg" role="tablist">' +
      '<button type="button" role="tab" data-tab="timeline" data-key="tab-timeline">Timeline<span class="pf-count" data-count="timeline"></span></button>' +
      '<button type="button" role="tab" data-tab="products" data-key="tab-products">Products<span class="pf-count" data-count="products"></span></button>' +
      '<button type="button" role="tab" data-tab="session" data-key="tab-session">Session</button></div>' +
      '<div class="pf-pane">' +
      '<div data-pane="timeline"><ol class="timeline"></ol><div class="pf-empty tl-empty"><b>Just walked in</b><span>Each thing they do will be added here.</span></div></div>' +
      '<div data-pane="products"><h3 class="pd-title">Viewed products (0)</h3><ul class="pd-list"></ul><div class="pf-empty pd-empty"><b>No products opened yet</b><span>Each product they open is listed here with its price.</span></div></div>' +
      `<div data-pane="session"><h3>Session details</h3><dl class="pd-session">${sessionDetails(v, hide)}</dl></div>` +
      '</div>');
    const list = q('.timeline');
    if (list) list.innerHTML = '';
    showTab();
    addRows(person, false);
  }

  function addRows(person: ProfilePerson, markNew: boolean): void {
    const list = q<HTMLOListElement>('.timeline');
    if (!list) return;
    if (person.history.length < rowsShown) {
      list.innerHTML = '';
      rowsShown = 0;
      tally = newTally();
    }
    const added = person.history.length - rowsShown;
    for (const event of person.history.slice(rowsShown)) {
      const sentence = feedSentence(event, tally);
      tallyEvent(tally, event);
      const li = document.createElement('li');
      li.className = `k-${feedGroup(event.activity)}${markNew ? ' new' : ''}`;
      li.innerHTML = `${eventPicture('tl-ic', event)}<div class="tl-text"><span class="tl-title">${escapeHtml(sentence.title)}</span>` +
        (sentence.detail ? `<span class="tl-detail">${escapeHtml(sentence.detail)}</span>` : '') +
        `</div><time class="tl-time">${escapeHtml(storeTimeShort(event.t))}</time>`;
      list.prepend(li);
    }
    rowsShown = person.history.length;
    const count = q('[data-count="timeline"]');
    if (count) count.textContent = rowsShown ? String(rowsShown) : '';
    const empty = q('.tl-empty');
    if (empty) empty.hidden = rowsShown > 0;
    showInsight(person);
    if (added > 0 || productCount === 0) showProducts(person);
  }

  function showInsight(person: ProfilePerson): void {
    const box = q('#pf-insight');
    if (!box) return;
    const summary = hooks.summary?.(person.history, Boolean(person.leaving)) ?? null;
    box.hidden = !summary;
    box.innerHTML = summary ? `${staffFace(staffIndex)}<div><b>${escapeHtml(summary.label)}</b>${escapeHtml(summary.text)}</div>` : '';
  }

  function showProducts(person: ProfilePerson): void {
    const products = productsOf(person.history);
    productCount = products.length;
    const list = q('.pd-list');
    if (!list) return;
    list.innerHTML = products.map((p) => {
      const pic = thumbHtml(p.image, 96) || icon('hanger', 22);
      const price = p.price > 0 ? `<span class="pd-price">${escapeHtml(formatPrice(p.price))}</span>` : '';
      const tag = p.state === 'bought' ? '<span class="tag ok">Bought</span>' : p.state === 'cart' ? '<span class="tag soon">In cart</span>' : '';
      return `<li class="pd-tile"><span class="pd-pic">${pic}</span><span class="pd-text"><span class="pd-name">${isolatedHtml(p.title)}</span>${price}</span>${tag}</li>`;
    }).join('');
    const title = q('.pd-title');
    if (title) title.textContent = `Viewed products (${products.length})`;
    const count = q('[data-count="products"]');
    if (count) count.textContent = products.length ? String(products.length) : '';
    const empty = q('.pd-empty');
    if (empty) empty.hidden = products.length > 0;
  }

  const same = (person: ProfilePerson) => shown !== null && shown.visitor.id === person.visitor.id;

  return {
    get open() {
      return shown !== null;
    },
    show(person) {
      host.classList.toggle('open', person !== null);
      host.inert = person === null;
      if (!person) {
        shown = null;
        return;
      }
      if (same(person)) {
        shown = person;
        addRows(person, true);
        return;
      }
      shown = person;
      build(person);
    },
    update(person) {
      if (!same(person)) return;
      shown = person;
      addRows(person, true);
    },
    refresh(person) {
      if (!same(person)) return;
      shown = person;
      build(person);
    },
    tick() {
      if (!shown) return;
      const line = q('.pf-began');
      if (!line) return;
      const start = began(shown, Date.now());
      line.textContent = start.text;
      line.dataset.tip = start.tip;
    },
  };
}
