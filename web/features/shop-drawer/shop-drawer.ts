// The Shop drawer: building work, decoration and earned pieces by group, each with its price
// badge and a question before anything is paid. A credit payment that takes long shows
// "Waiting for Pellax…" until Pellax answers.
import { shopGroups } from '../../service/shop-catalogue';
import { escapeHtml, formatCount } from '../../ui/format';
import { icon } from '../../ui/icons';
import { stampHtml } from '../../ui/stamp';
import type { CatalogueEntry } from './drawer-entries';
import { badgeOf, labelOf, questionOf, shortfallOf, type Balances, type QuestionAct } from './drawer-texts';

export interface ShopDrawerHooks {
  catalogue(): CatalogueEntry[];
  /** A 192 × 192 picture of the piece, or an empty text. */
  thumbnail(id: string): string;
  note(group: string): string | null;
  credits(): number;
  stamps(): number;
  /** A yes or no at once (stamps), or later (credits). */
  spend(price: number, currency: CatalogueEntry['currency'], id: string): boolean | Promise<boolean>;
  howToEarn(): void;
  buyCredits(): void;
  unlock(id: string): void;
  /** Puts an owned piece into the shop; `picture` is the row's thumbnail it flies from. */
  add(id: string, picture: HTMLElement | null): void;
  build(id: string): Promise<boolean>;
  canBuild(id: string): boolean;
  unbuild(id: string): Promise<boolean>;
  toggled(open: boolean): void;
  after(ms: number, fn: () => void): void;
  signal: AbortSignal;
}

export const paymentPatienceMs = 8_000;
const thumbnailEveryMs = 16;

const lead = 'Decoration is paid for with stamps, which you earn by running your store well. Building work and the premium pieces are paid for with Pellax credits. A few things cannot be bought, only earned. Anything you have is yours for good; place as many as you like.';
const coin = '<img class="coin" src="/icons/coin.svg" width="16" height="16" alt="" draggable="false">';

const sel = (id: string) => `[data-id="${CSS.escape(id)}"]`;

/** Groups in the drawer's order; groups not listed follow in order of first appearance. */
function grouped(entries: CatalogueEntry[]): Array<[string, CatalogueEntry[]]> {
  const groups = new Map<string, CatalogueEntry[]>();
  for (const name of shopGroups) groups.set(name, []);
  for (const entry of entries) {
    const list = groups.get(entry.group) ?? [];
    list.push(entry);
    groups.set(entry.group, list);
  }
  return [...groups].filter(([, list]) => list.length > 0);
}

export class ShopDrawer {
  private shown = false;
  private rendered = false;
  private entries: CatalogueEntry[] = [];
  private asking: { id: string; removing: boolean } | null = null;
  /** Entries whose payment is under way. */
  private readonly paying = new Set<string>();
  /** Payments still unanswered after the patience ran out. */
  private readonly waiting = new Set<string>();
  private readonly pictures = new Map<string, string>();
  private queue: string[] = [];
  private filling = false;

  constructor(private readonly host: HTMLElement, private readonly hooks: ShopDrawerHooks) {
    host.addEventListener('click', (e) => this.click(e), { signal: hooks.signal });
  }

  get open(): boolean {
    return this.shown;
  }

  setOpen(open: boolean): void {
    if (open && !this.rendered) this.render();
    if (!open) this.closeQuestion(false);
    this.shown = open;
    this.host.classList.toggle('open', open);
    this.host.inert = !open;
    if (open) this.queueThumbnails();
    else this.queue = [];
    this.hooks.toggled(open);
  }

  /** Redraws balances, group notes and every entry but the one asking. */
  refresh(): void {
    if (!this.rendered) return;
    const next = this.hooks.catalogue();
    const sameRows = next.length === this.entries.length && next.every((e, i) => e.id === this.entries[i]!.id && e.group === this.entries[i]!.group);
    this.entries = next;
    if (!sameRows) {
      if (this.asking && !next.some((e) => e.id === this.asking!.id)) this.asking = null;
      this.renderBody();
      if (this.shown) this.queueThumbnails();
      return;
    }
    this.paintBalances();
    this.paintNotes();
    for (const entry of next) if (entry.id !== this.asking?.id) this.paintEntry(entry);
  }

  private balances(): Balances {
    return { credits: this.hooks.credits(), stamps: this.hooks.stamps() };
  }

  private render(): void {
    this.rendered = true;
    this.entries = this.hooks.catalogue();
    this.host.innerHTML =
      '<div class="acc-head">' +
      '<h2 id="acc-title" class="acc-title">Shop</h2>' +
      `<span id="acc-stamps" class="acc-balance" data-tip="Stamps you have earned. They pay for decoration.">${stampHtml()}<b></b></span>` +
      `<span id="acc-left" class="acc-balance" data-tip="Pellax credits you have. They pay for building work.">${coin}<b></b></span>` +
      `<button type="button" class="icon-btn small" data-act="close" data-key="close" aria-label="Close the shop" data-tip="Close (Esc)" data-tip-at="end">${icon('close', 16)}</button>` +
      '</div><div class="acc-body"></div>';
    this.host.setAttribute('aria-labelledby', 'acc-title');
    this.renderBody();
  }

  private renderBody(): void {
    const body = this.host.querySelector<HTMLElement>('.acc-body');
    if (!body) return;
    const sections = grouped(this.entries).map(([group, list]) =>
      `<section class="acc-group" data-group="${escapeHtml(group)}">` +
      `<h3 class="acc-group-title">${escapeHtml(group)} <span class="acc-count">${formatCount(list.length)}</span></h3>` +
      '<p class="acc-note" hidden></p>' +
      `<ul class="acc-list${group === 'Building' ? ' one-col' : ''}">${list.map((e) => this.entryHtml(e)).join('')}</ul></section>`,
    ).join('');
    body.innerHTML = `<p class="acc-lead">${lead}</p>${sections}`;
    this.paintBalances();
    this.paintNotes();
    for (const entry of this.entries) this.paintEntry(entry);
    if (this.asking) this.showQuestion(this.asking.id, this.asking.removing);
  }

  private entryHtml(entry: CatalogueEntry): string {
    const id = escapeHtml(entry.id);
    const picture = this.pictures.get(entry.id);
    const thumb = picture ? `<img src="${escapeHtml(picture)}" width="96" height="96" alt="" draggable="false">` : '';
    return `<li class="acc-item${entry.building ? ' work' : ''}" data-id="${id}">` +
      `<button type="button" class="acc-entry" data-act="entry" data-key="entry-${id}">` +
      `<span class="acc-thumb${picture ? '' : ' empty'}">${thumb}</span>` +
      `<span class="acc-text"><span class="acc-name">${escapeHtml(entry.name)}</span>` +
      (entry.building ? '<span class="acc-work-note"></span>' : '') +
      '<span class="acc-badge"></span></span></button>' +
      (entry.building ? `<button type="button" class="btn ghost acc-remove" data-act="ask-remove" data-key="remove-${id}" hidden></button>` : '') +
      '<div class="acc-ask" role="group" hidden></div></li>';
  }

  private paintBalances(): void {
    const b = this.balances();
    const stamps = this.host.querySelector('#acc-stamps b');
    const credits = this.host.querySelector('#acc-left b');
    if (stamps) stamps.textContent = formatCount(Math.max(0, b.stamps));
    if (credits) credits.textContent = formatCount(Math.max(0, b.credits));
  }

  private paintNotes(): void {
    for (const section of this.host.querySelectorAll<HTMLElement>('.acc-group')) {
      const note = this.hooks.note(section.dataset.group ?? '');
      const p = section.querySelector<HTMLElement>('.acc-note');
      if (!p) continue;
      p.hidden = !note;
      p.textContent = note ?? '';
    }
  }

  private item(id: string): HTMLElement | null {
    return this.host.querySelector<HTMLElement>(`.acc-item${sel(id)}`);
  }

  private paintEntry(entry: CatalogueEntry): void {
    const li = this.item(entry.id);
    const button = li?.querySelector<HTMLButtonElement>('.acc-entry');
    if (!li || !button) return;
    const balances = this.balances();
    const short = shortfallOf(entry, balances) > 0;
    li.classList.toggle('short', short);
    li.classList.toggle('owned', entry.owned);
    button.setAttribute('aria-label', labelOf(entry, balances));
    button.disabled = entry.done !== undefined;
    const badge = badgeOf(entry, balances, this.waiting.has(entry.id));
    const mark = badge.mark === 'tick' ? icon('check', 14) : badge.mark === 'stamp' ? stampHtml() : badge.mark === 'coin' ? coin : '';
    const badgeEl = li.querySelector<HTMLElement>('.acc-badge')!;
    badgeEl.className = `acc-badge ${badge.kind}`;
    badgeEl.innerHTML = `${mark}<span>${escapeHtml(badge.text)}</span>${badge.toGo ? `<small>${escapeHtml(badge.toGo)}</small>` : ''}`;
    if (badge.tip) badgeEl.dataset.tip = badge.tip;
    else delete badgeEl.dataset.tip;
    const note = li.querySelector<HTMLElement>('.acc-work-note');
    if (note) note.textContent = entry.note ?? '';
    const remove = li.querySelector<HTMLButtonElement>('.acc-remove');
    if (remove) {
      remove.hidden = !entry.remove;
      remove.textContent = entry.remove ? `${entry.remove.label}: ${entry.name}` : '';
      if (entry.remove) remove.dataset.tip = entry.remove.ask;
    }
  }

  private entry(id: string): CatalogueEntry | undefined {
    return this.entries.find((e) => e.id === id);
  }

  private showQuestion(id: string, removing: boolean): void {
    const entry = this.entry(id);
    const li = this.item(id);
    if (!entry || !li) return;
    if (this.asking && this.asking.id !== id) this.closeQuestion(false);
    this.asking = { id, removing };
    const q = questionOf(entry, this.balances(), removing);
    const panel = li.querySelector<HTMLElement>('.acc-ask')!;
    panel.setAttribute('aria-label', q.label);
    panel.innerHTML = `<div class="acc-ask-text">${q.html}</div><div class="acc-ask-acts">` +
      q.buttons.map((b) => `<button type="button" class="btn${b.primary ? ' primary' : ''}${b.danger ? ' danger' : ''}" data-act="q-${b.act}" data-key="q-${b.act}-${escapeHtml(id)}">${escapeHtml(b.text)}</button>`).join('') +
      '</div>';
    panel.hidden = false;
    li.classList.add('asking');
    const button = li.querySelector<HTMLButtonElement>('.acc-entry');
    if (button) button.inert = true;
    if (this.paying.has(id)) this.showPaying(li);
    panel.querySelector<HTMLButtonElement>('button')?.focus();
  }

  private closeQuestion(focusEntry: boolean): void {
    const asking = this.asking;
    if (!asking) return;
    this.asking = null;
    const li = this.item(asking.id);
    if (!li) return;
    const panel = li.querySelector<HTMLElement>('.acc-ask');
    if (panel) {
      panel.hidden = true;
      panel.innerHTML = '';
    }
    li.classList.remove('asking');
    const button = li.querySelector<HTMLButtonElement>('.acc-entry');
    if (button) button.inert = false;
    const entry = this.entry(asking.id);
    if (entry) this.paintEntry(entry);
    if (focusEntry) button?.focus();
  }

  private showPaying(li: HTMLElement): void {
    const buy = li.querySelector<HTMLButtonElement>('[data-act="q-buy"]');
    if (!buy) return;
    buy.disabled = true;
    buy.textContent = 'Paying…';
  }

  private click(e: Event): void {
    const target = (e.target as HTMLElement | null)?.closest<HTMLElement>('[data-act]');
    if (!target || !this.host.contains(target)) return;
    const act = target.dataset.act!;
    if (act === 'close') {
      this.setOpen(false);
      return;
    }
    const id = target.closest<HTMLElement>('.acc-item')?.dataset.id;
    if (id === undefined) return;
    if (act === 'entry') this.entryClicked(id);
    else if (act === 'ask-remove') this.showQuestion(id, true);
    else if (act.startsWith('q-')) void this.answer(id, act.slice(2) as QuestionAct);
  }

  private entryClicked(id: string): void {
    const entry = this.entry(id);
    if (!entry || entry.done !== undefined || this.paying.has(id)) return;
    if (entry.owned) {
      this.hooks.add(id, this.item(id)?.querySelector<HTMLElement>('.acc-thumb img') ?? null);
      return;
    }
    // Building work that can no longer be built offers nothing to pay for.
    if (entry.building && !this.hooks.canBuild(id)) {
      this.refresh();
      return;
    }
    this.showQuestion(id, false);
  }

  private async answer(id: string, act: QuestionAct): Promise<void> {
    switch (act) {
      case 'cancel':
      case 'got-it':
        this.closeQuestion(true);
        return;
      case 'how-to-earn':
        this.closeQuestion(false);
        this.hooks.howToEarn();
        return;
      case 'buy-credits':
        this.closeQuestion(false);
        this.hooks.buyCredits();
        return;
      case 'remove':
        this.closeQuestion(false);
        await this.hooks.unbuild(id);
        this.afterBuilding();
        return;
      case 'build':
      case 'buy':
        await this.buy(id);
    }
  }

  private async buy(id: string): Promise<void> {
    this.refresh();
    const entry = this.entry(id);
    if (!entry) return;
    if (entry.building && !this.hooks.canBuild(id)) {
      this.closeQuestion(false);
      this.afterBuilding();
      return;
    }
    if (entry.building && entry.price === 0) {
      this.closeQuestion(false);
      await this.hooks.build(id);
      this.afterBuilding();
      return;
    }
    if (this.paying.has(id)) return;
    // The price may have moved while the question was open (another strip laid, a balance changed).
    if (this.asking?.id === id && shortfallOf(entry, this.balances()) > 0) {
      this.showQuestion(id, false);
      return;
    }
    const answer = this.hooks.spend(entry.price, entry.currency, id);
    if (typeof answer === 'boolean') {
      await this.settle(entry, answer, false);
      return;
    }
    this.paying.add(id);
    const li = this.item(id);
    if (li) this.showPaying(li);
    let answered = false;
    this.hooks.after(paymentPatienceMs, () => {
      if (answered) return;
      this.waiting.add(id);
      if (this.asking?.id === id) this.closeQuestion(false);
      else this.paintEntry(entry);
    });
    const ok = await answer.catch(() => false);
    answered = true;
    const late = this.waiting.delete(id);
    this.paying.delete(id);
    await this.settle(entry, ok, late);
  }

  private async settle(entry: CatalogueEntry, ok: boolean, late: boolean): Promise<void> {
    if (!ok) {
      this.refresh();
      if (!late) this.showQuestion(entry.id, false);
      return;
    }
    if (this.asking?.id === entry.id) this.closeQuestion(false);
    if (entry.building) {
      await this.hooks.build(entry.id);
      this.afterBuilding();
      return;
    }
    this.hooks.unlock(entry.id);
    this.refresh();
    const li = this.item(entry.id);
    if (!late) li?.querySelector<HTMLButtonElement>('.acc-entry')?.focus();
    this.hooks.add(entry.id, li?.querySelector<HTMLElement>('.acc-thumb img') ?? null);
  }

  /** Building entries are drawn again whole, with fresh thumbnails. */
  private afterBuilding(): void {
    for (const entry of this.entries) if (entry.building) this.pictures.delete(entry.id);
    this.entries = [];
    this.refresh();
  }

  private queueThumbnails(): void {
    this.queue = this.entries.map((e) => e.id).filter((id) => !this.pictures.has(id));
    this.fillNext();
  }

  private fillNext(): void {
    // The drawer marks when every queued picture was asked for, whether or not one came.
    this.host.dataset.thumbnails = this.queue.length === 0 && !this.filling ? 'filled' : 'filling';
    if (this.filling || !this.shown || this.queue.length === 0) return;
    this.filling = true;
    this.hooks.after(thumbnailEveryMs, () => {
      this.filling = false;
      if (!this.shown) return;
      const id = this.queue.shift();
      if (id !== undefined) this.fillThumbnail(id);
      this.fillNext();
    });
  }

  private fillThumbnail(id: string): void {
    const picture = this.hooks.thumbnail(id);
    if (!picture) return;
    this.pictures.set(id, picture);
    const slot = this.item(id)?.querySelector<HTMLElement>('.acc-thumb');
    if (!slot) return;
    slot.classList.remove('empty');
    slot.innerHTML = `<img src="${escapeHtml(picture)}" width="96" height="96" alt="" draggable="false">`;
  }
}
