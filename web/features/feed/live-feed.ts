// The live feed in the left rail: newest activity first, at most 50 rows, with a filter
// by group and a "new" counter while the merchant reads further down.
import { feedGroup, type FeedGroup } from '../../service/activity-kinds';
import type { ShopperEvent } from '../../service/events';
import { feedSentence, type Sentence } from '../../ui/feed-sentence';
import { isolate, isolatedHtml } from '../../ui/bidi';
import { agoShort, displayName, escapeHtml, reducedMotion } from '../../ui/format';
import { icon } from '../../ui/icons';
import { eventPicture } from '../../ui/pictures';
import { newTally, tallyEvent, type VisitorTally } from '../../ui/visitor-tally';

export const feedRowLimit = 50;
/** Scrolled further than this from the top counts as reading further down. */
const readingOffset = 8;

export type FeedFilterGroup = 'all' | 'order' | 'cart' | 'problem';

export interface FeedHooks {
  pick(visitorId: string): void;
  toggle(): void;
  filter(group: FeedFilterGroup): void;
}

export interface LiveFeed {
  add(event: ShopperEvent): void;
  relabel(): void;
  setSelected(visitorId: string | null): void;
  setCollapsed(collapsed: boolean): void;
  setFilter(group: FeedFilterGroup): void;
  tick(now?: number): void;
}

interface RowData {
  event: ShopperEvent;
  sentence: Sentence;
  /** Order rows carry their amount in the chip and only the name below. */
  amountChip: string;
}

const filters: Array<[FeedFilterGroup, string]> = [['all', 'All'], ['order', 'Orders'], ['cart', 'Carts'], ['problem', 'Problems']];

function skeleton(): string {
  return `<button id="feed-toggle" class="feed-head" type="button" aria-expanded="true" aria-controls="feed-body" data-tip="Show or hide the activity feed">
  <i class="feed-dot"></i><span class="feed-title">Live activity</span><span id="feed-last" class="feed-last"></span><span class="feed-chev">${icon('chevron', 14)}</span>
</button>
<div id="feed-body" class="feed-body">
  <div class="feed-filters"><span>Show</span><div class="seg" role="group" aria-label="Show">${filters
    .map(([g, label]) => `<button type="button" data-filter="${g}" aria-pressed="${g === 'all'}">${label}</button>`)
    .join('')}</div></div>
  <div id="feed-list" class="feed-list" role="log" aria-label="Live activity" aria-live="off"></div>
  <div class="feed-empty"><img src="/icons/app.png" width="56" height="56" alt="" draggable="false"><b>The doors are open</b><span>What your shoppers do shows up here as it happens.</span></div>
  <div class="feed-none"><b>Nothing here yet</b><span>No activity of this kind in the latest ${feedRowLimit} events.</span></div>
  <button id="feed-new" class="feed-new" type="button" hidden></button>
</div>`;
}

function secondLine(name: string, data: RowData): { html: string; text: string } {
  const detail = data.amountChip ? '' : data.sentence.detail;
  const text = detail ? `${isolate(name)} \u00b7 ${detail}` : isolate(name);
  const html = detail ? `<b>${isolatedHtml(name)}</b> \u00b7 ${escapeHtml(detail)}` : `<b>${isolatedHtml(name)}</b>`;
  return { html, text };
}

/** `signal` removes the feed's listeners when it aborts. */
export function createLiveFeed(host: HTMLElement, hooks: FeedHooks, signal?: AbortSignal): LiveFeed {
  const opts = { signal };
  host.innerHTML = skeleton();
  host.classList.add('feed');
  const q = <T extends HTMLElement>(sel: string) => host.querySelector(sel) as T;
  const toggle = q<HTMLButtonElement>('#feed-toggle');
  const body = q<HTMLElement>('#feed-body');
  const list = q<HTMLElement>('#feed-list');
  const last = q<HTMLElement>('#feed-last');
  const newButton = q<HTMLButtonElement>('#feed-new');
  const tallies = new Map<string, VisitorTally>();
  const rows = new WeakMap<Element, RowData>();
  let unseen = 0;
  let selected: string | null = null;

  const clearUnseen = () => {
    unseen = 0;
    newButton.hidden = true;
  };

  const showLast = (data: RowData) => {
    const name = displayName(data.event.visitor);
    const amount = data.amountChip ? ` \u00b7 ${escapeHtml(data.amountChip)}` : '';
    last.innerHTML = `<b>${isolatedHtml(name)}</b> ${escapeHtml(data.sentence.title)}${amount}`;
  };

  toggle.addEventListener('click', () => hooks.toggle(), opts);
  host.querySelectorAll<HTMLButtonElement>('[data-filter]').forEach((b) =>
    b.addEventListener('click', () => hooks.filter(b.dataset.filter as FeedFilterGroup), opts),
  );
  list.addEventListener('click', (event) => {
    const row = event.target instanceof Element ? event.target.closest<HTMLElement>('.row') : null;
    if (row?.dataset.visitor !== undefined) hooks.pick(row.dataset.visitor);
  }, opts);
  newButton.addEventListener('click', () => {
    list.scrollTo({ top: 0, behavior: reducedMotion() ? 'auto' : 'smooth' });
    clearUnseen();
  }, opts);
  list.addEventListener('scroll', () => {
    if (list.scrollTop <= readingOffset) clearUnseen();
  }, opts);

  function rowElement(data: RowData): HTMLElement {
    const { event, sentence } = data;
    const group: FeedGroup = feedGroup(event.activity);
    const row = document.createElement('button');
    row.type = 'button';
    row.className = `row k-${group}`;
    if (event.visitor.id === selected) row.classList.add('sel');
    row.dataset.visitor = event.visitor.id;
    row.dataset.t = String(event.t);
    const line2 = secondLine(displayName(event.visitor), data);
    row.innerHTML =
      `${eventPicture('row-ic', event)}` +
      `<span class="row-text"><span class="row-title" data-tip-float data-tip="${escapeHtml(sentence.title)}">${escapeHtml(sentence.title)}</span>` +
      `<span class="row-sub" data-tip-float data-tip="${escapeHtml(line2.text)}">${line2.html}</span></span>` +
      `<span class="row-end">${data.amountChip ? `<span class="row-amt">${escapeHtml(data.amountChip)}</span>` : ''}` +
      `<span class="row-age">${agoShort(event.t)}</span></span>`;
    rows.set(row, data);
    return row;
  }

  return {
    add(event) {
      const id = event.visitor.id;
      const tally = tallies.get(id) ?? newTally();
      const sentence = feedSentence(event, tally);
      tallyEvent(tally, event);
      if (event.activity === 'leave') tallies.delete(id);
      else tallies.set(id, tally);
      const hasAmount = event.activity === 'order' && typeof event.amount === 'number' && Number.isFinite(event.amount);
      const data: RowData = { event, sentence, amountChip: hasAmount ? sentence.detail : '' };
      const row = rowElement(data);
      const reading = list.scrollTop > readingOffset;
      list.prepend(row);
      if (reading) {
        list.scrollTop += row.offsetHeight;
        unseen += 1;
        newButton.textContent = `${unseen} new`;
        newButton.hidden = false;
      } else {
        row.classList.add('new');
        clearUnseen();
      }
      while (list.children.length > feedRowLimit) list.lastElementChild?.remove();
      host.classList.add('has-rows');
      showLast(data);
    },
    relabel() {
      for (const row of Array.from(list.children)) {
        const data = rows.get(row);
        const sub = row.querySelector<HTMLElement>('.row-sub');
        if (!data || !sub) continue;
        const line2 = secondLine(displayName(data.event.visitor), data);
        sub.innerHTML = line2.html;
        sub.dataset.tip = line2.text;
      }
      const first = list.firstElementChild ? rows.get(list.firstElementChild) : undefined;
      if (first) showLast(first);
    },
    setSelected(visitorId) {
      selected = visitorId;
      for (const row of Array.from(list.querySelectorAll<HTMLElement>('.row'))) {
        row.classList.toggle('sel', visitorId !== null && row.dataset.visitor === visitorId);
      }
    },
    setCollapsed(collapsed) {
      host.classList.toggle('collapsed', collapsed);
      toggle.setAttribute('aria-expanded', String(!collapsed));
      body.inert = collapsed;
    },
    setFilter(group) {
      host.dataset.filter = group;
      host.querySelectorAll<HTMLButtonElement>('[data-filter]').forEach((b) =>
        b.setAttribute('aria-pressed', String(b.dataset.filter === group)),
      );
      // An empty list is at its top already; setting the scroll would lay the page out.
      if (list.firstElementChild) list.scrollTop = 0;
      clearUnseen();
    },
    tick(now = Date.now()) {
      for (const row of Array.from(list.children)) {
        const data = rows.get(row);
        const age = row.querySelector('.row-age');
        if (!data || !age) continue;
        // Rewriting an unchanged age still relays and repaints the whole list.
        const text = agoShort(data.event.t, now);
        if (age.textContent !== text) age.textContent = text;
      }
    },
  };
}
