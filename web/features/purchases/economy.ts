// The main view's economy for the active store: buying with credits through the account,
// applying purchases that Pellax confirms later and taking back the ones undone there, store
// types, stamps and the pieces they unlock, season pieces, trophies and the orders that earn.
// Everything it reaches is handed in, so it runs without a window in tests.
import type { BoughtItems } from '../../economy/bought-items';
import type { OwnedTypes } from '../../economy/owned-types';
import { earnedPieces } from '../../economy/accessory-prices';
import type { PieceCurrency, PurchasesService } from '../../economy/purchases-service';
import type { StampLedger } from '../../economy/stamp-ledger';
import { stampKindOrder, stampRules, type StampKind } from '../../economy/stamp-rules';
import type { StampsView } from '../../settings/settings-hooks';
import { storeTypeName, storeTypePrice } from '../../economy/store-type-names';
import { typeStandingOf, type TypeStanding } from '../../economy/type-standing';
import type { Account, StoreRecord } from '../../service/account';
import type { Milestones } from '../../service/milestones';
import { blackFridayDate, seasonCalendar, seasonOn, type RetailSeason, type RetailSeasons } from '../../service/retail-seasons';
import type { SpendRecord } from '../../service/spend-records';
import { storeDay } from '../../service/store-clock';
import type { SettingsStore } from '../../settings/settings-store';
import { storeTypes, type StoreType } from '../../settings/settings';
import type { KeyValueStorage } from '../../settings/storage';
import type { Notice } from '../../ui/notice';
import { formatCount } from '../../ui/format';
import { readOwedWork, writeOwedWork } from './owed-work';
import { givenBackNotice, notBoughtNotice, paidNotBuiltNotice, wentThroughNotice, type NotBuilt } from './purchase-notices';
import { seasonalNote, seasonPieceHint, type SeasonsRead } from './season-words';
import { readUndone, writeUndone } from './undone-list';

/** Building work: bought with credits, built by the stage. */
export const workIds: readonly string[] = ['tiles-wide', 'tiles-deep', 'upstairs'];
/** Their names where no drawn shop names them. */
const workNames: Readonly<Record<string, string>> = { 'tiles-wide': 'Floor tiles: wider shop', 'tiles-deep': 'Floor tiles: deeper shop', upstairs: 'Upper floor' };

const settleSpacingMs = 15_000;

/** What the economy asks of the drawn shop; a stage without a member skips that step. */
export interface EconomyStage {
  canBuild(id: string): boolean;
  build_(id: string): Promise<boolean>;
  /** Records building work as paid without building it; false when all of it is paid already. */
  payAhead?(id: string): boolean;
  revoke(id: string): Promise<boolean>;
  unlock?(id: string): void;
  catalogue(): ReadonlyArray<{ id: string; name: string }>;
  setTrophies?(trophies: Array<{ id: string }>): void;
  showLastOrder?(order: { title?: string; image?: string | null; amount?: number | string } | null): void;
}

/** The shop's side of season pieces: whether one stands in the shop, adding and taking out copies, rebuilding. */
export interface SeasonShop {
  inShop(id: string): boolean;
  add(id: string): void;
  takeOut(id: string): boolean;
  rebuild(): Promise<void>;
  /** Moves newly added pieces off blocked places. */
  place(ids: readonly string[]): Promise<void>;
}

export interface SeasonViewPatch {
  season: string | null;
  orders: number;
  day: string;
  blackFriday: string;
}

/** What the purchase wiring reads of a service client: waiting purchases and purchase records. */
export interface PurchaseClient {
  settlePending(): Promise<string[]>;
  spends(store: string): Promise<SpendRecord[] | null>;
}

export interface EconomyDeps {
  store: StoreRecord;
  account: Account;
  client: PurchaseClient | null;
  ledger: StampLedger | null;
  bought: BoughtItems;
  owned: OwnedTypes | null;
  seasons: RetailSeasons | null;
  milestones: Milestones | null;
  settings: SettingsStore;
  storage: KeyValueStorage | null;
  now(): number;
  stage(): EconomyStage | null;
  seasonShop(): SeasonShop | null;
  /** The credits as the watch loop knows them. */
  credits(): { known: boolean; credits: number };
  /** Re-reads the credits from the account. */
  syncCredits(): void;
  /** After a purchase: lift a low-credit hold when credits allow, redraw, run the credit gate. */
  creditsSpent(): void;
  notice(notice: Notice): void;
  /** Stamps, bought pieces, types or the season changed: the Shop drawer and settings redraw. */
  changed(): void;
  openBuyCredits(): void;
  setSeasonView?(patch: SeasonViewPatch): void;
  setFixes?(fixes: Array<{ title: string; t: number }>): void;
}

const accessoryItem = /^accessory:([\w-]+)$/;
const typeItem = /^store-type:(\w+)$/;

export class Economy implements PurchasesService {
  private settling = false;
  private lastSettle = -Infinity;
  private day = '';
  // The shop starts without a season in its view.
  private viewSeason: string | null = null;

  constructor(private readonly d: EconomyDeps) {}

  // ---- names

  pieceName(id: string): string | null {
    return this.d.stage()?.catalogue().find((e) => e.id === id)?.name ?? null;
  }

  // ---- buying

  async buyWithCredits(amount: number, item: string, name: string): Promise<boolean> {
    const { account } = this.d;
    if (!(amount > 0) || !account.active()) return false;
    const now = this.d.credits();
    if (now.known && now.credits < amount) return false;
    const outcome = await account.buy(item, amount, `Pellax Vudi: ${name}`);
    this.d.syncCredits();
    if (outcome.ok) {
      this.d.creditsSpent();
      return true;
    }
    // A shortfall is the Shop drawer's to explain; one settled with the waiting purchases is applied there.
    if (outcome.why !== 'short' && outcome.why !== 'settled') this.d.notice(notBoughtNotice(outcome.why, outcome.text, name));
    return false;
  }

  spendForItem(price: number, currency: PieceCurrency, id: string): boolean | Promise<boolean> {
    if (currency === 'stamps') return this.d.ledger?.spend(price) ?? false;
    // Building work the shop can no longer take is refused before anything is spent.
    if (workIds.includes(id) && !this.d.stage()?.canBuild(id)) return false;
    return this.buyWithCredits(price, `accessory:${id}`, this.pieceName(id) ?? id);
  }

  unlockPiece(id: string): void {
    if (this.d.bought.has(id)) return;
    this.d.bought.add(id);
    this.d.stage()?.unlock?.(id);
    this.d.changed();
  }

  isBought(id: string): boolean {
    return this.d.bought.has(id);
  }

  stamps(): number {
    return this.d.ledger?.balance() ?? 0;
  }

  stampsView(): StampsView {
    const ledger = this.d.ledger;
    return {
      balance: ledger?.balance() ?? 0,
      recent: (ledger?.recent() ?? []).map((e) => ({ t: e.t, label: stampRules[e.kind].label, stamps: e.stamps, ...(e.detail ? { detail: e.detail } : {}) })),
      rules: stampKindOrder.map((kind) => ({ ...stampRules[kind] })),
    };
  }

  earnStamps(kind: StampKind, key: string, detail?: string): number {
    const ledger = this.d.ledger;
    if (!ledger) return 0;
    const earned = ledger.earn(kind, key, detail);
    const piece = earnedPieces[kind];
    if (piece) this.unlockPiece(piece);
    if (kind === 'fix_worked') this.showFixesWorked();
    return earned;
  }

  showFixesWorked(): void {
    const fixes = (this.d.ledger?.recent() ?? []).filter((e) => e.kind === 'fix_worked').map((e) => ({ title: e.detail ?? 'A fix', t: e.t }));
    this.d.setFixes?.(fixes);
  }

  // ---- confirmed and undone purchases

  async applyPurchase(item: string): Promise<void> {
    let what = 'it';
    const type = typeItem.exec(item)?.[1];
    const piece = accessoryItem.exec(item)?.[1];
    if (type !== undefined) {
      if (this.d.owned) {
        this.d.owned.add(type);
        this.d.settings.set({ storeType: type });
      }
      what = `${storeTypeName(type)} shop`;
    } else if (piece !== undefined) {
      const stage = this.d.stage();
      what = this.pieceName(piece) ?? 'it';
      if (workIds.includes(piece)) {
        const laid = await this.layWork(piece);
        if (laid === 'later') writeOwedWork(this.d.storage, this.d.store.handle, [...readOwedWork(this.d.storage, this.d.store.handle), piece]);
        if (laid !== 'built') {
          this.d.changed();
          this.d.syncCredits();
          this.d.notice(paidNotBuiltNotice(this.pieceName(piece) ?? workNames[piece] ?? piece, laid));
          return;
        }
      } else {
        this.d.bought.add(piece);
        stage?.unlock?.(piece);
      }
    }
    this.d.changed();
    this.d.syncCredits();
    this.d.notice(wentThroughNotice(what));
  }

  /** Building work paid for: built when the shop can take it, else kept paid for later. */
  private async layWork(id: string): Promise<'built' | NotBuilt> {
    const stage = this.d.stage();
    if (!stage) return 'later';
    if (stage.canBuild(id) && (await stage.build_(id))) return 'built';
    return stage.payAhead?.(id) ? 'ahead' : 'full';
  }

  /** Lays the building work confirmed while no shop was drawn, once one is. */
  async layOwedWork(): Promise<void> {
    const { storage, store } = this.d;
    const owed = readOwedWork(storage, store.handle);
    if (owed.length === 0 || !this.d.stage()) return;
    writeOwedWork(storage, store.handle, []);
    for (const id of owed) {
      const laid = await this.layWork(id);
      if (laid === 'later') writeOwedWork(storage, store.handle, [...readOwedWork(storage, store.handle), id]);
      else if (laid !== 'built') this.d.notice(paidNotBuiltNotice(this.pieceName(id) ?? workNames[id] ?? id, laid));
    }
    this.d.changed();
  }

  /** Applies purchases that went through while waiting, and takes back those undone at Pellax. */
  async settleSpends(): Promise<void> {
    const client = this.d.client;
    if (!client || this.settling || this.d.now() - this.lastSettle < settleSpacingMs) return;
    this.settling = true;
    this.lastSettle = this.d.now();
    try {
      for (const item of await client.settlePending()) await this.applyPurchase(item);
      const records = await client.spends(this.d.store.handle);
      if (!records) return;
      const undone = readUndone(this.d.storage, this.d.store.handle);
      const seen = new Set(undone);
      const names: string[] = [];
      for (const record of records) {
        if (!record.undone || seen.has(record.id)) continue;
        seen.add(record.id);
        undone.push(record.id);
        const name = await this.takeBack(record.item);
        if (name !== null) names.push(name);
      }
      writeUndone(this.d.storage, this.d.store.handle, undone);
      this.d.changed();
      if (names.length) this.d.notice(givenBackNotice(names));
    } finally {
      this.settling = false;
    }
  }

  /** Takes one undone purchase out of the shop; answers its name when something was taken. */
  private async takeBack(item: string): Promise<string | null> {
    const type = typeItem.exec(item)?.[1];
    if (type !== undefined) {
      const owned = this.d.owned;
      if (!owned || !owned.owned().includes(type)) return null;
      owned.remove(type);
      if (this.d.settings.get().storeType === type) {
        const own = this.latestStore()?.type ?? 'general';
        this.d.settings.set({ storeType: (storeTypes as readonly string[]).includes(own) ? own : 'general' });
      }
      return `${storeTypeName(type)} shop`;
    }
    const piece = accessoryItem.exec(item)?.[1];
    if (piece === undefined) return null;
    const had = this.d.bought.has(piece);
    this.d.bought.remove(piece);
    const removed = (await this.d.stage()?.revoke(piece)) ?? false;
    this.d.changed();
    return removed || had ? this.pieceName(piece) ?? piece : null;
  }

  // ---- store types

  private latestStore(): StoreRecord | null {
    return this.d.account.stores().find((s) => s.handle === this.d.store.handle) ?? this.d.store;
  }

  typeStanding(type: string): TypeStanding {
    const store = this.latestStore();
    if (!store || !this.d.owned) return 'own';
    return typeStandingOf(type, store, this.d.owned.owned());
  }

  pickType(type: string): void {
    const owned = this.d.owned;
    if (!owned || !(storeTypes as readonly string[]).includes(type)) return;
    const name = storeTypeName(type);
    const standing = this.typeStanding(type);
    if (standing === 'own' || standing === 'free' || standing === 'bought') {
      this.d.settings.set({ storeType: type as StoreType });
      return;
    }
    const price = formatCount(storeTypePrice);
    if (standing === 'choice') {
      this.d.notice({
        kind: 'info', icon: 'store', title: `Make ${name} your free choice?`,
        text: `Your store came in as General, so one other type is yours free. This choice is made once: after it, ${name} is your store’s type, and any further type is ${price} credits.`,
        actions: [
          { label: `Choose ${name}`, main: true, run: () => {
            this.d.account.chooseType(this.d.store.handle, type);
            if (this.typeStanding(type) === 'own') this.d.settings.set({ storeType: type as StoreType });
            this.d.changed();
          } },
          { label: 'Not now', run: () => {} },
        ],
        dismiss: () => {},
        hint: 'Esc keeps your free choice for later',
      });
      return;
    }
    const { known, credits } = this.d.credits();
    if (known && credits < storeTypePrice) {
      const have = Math.max(0, credits);
      this.d.notice({
        kind: 'info', icon: 'dollar', title: `${name} is ${price} credits`,
        text: `You have ${formatCount(have)}, so ${formatCount(storeTypePrice - have)} more are needed. A store type is paid for once and kept for ever. Credits are bought in your store’s Pellax settings.`,
        actions: [{ label: 'Buy credits', main: true, run: () => this.d.openBuyCredits() }, { label: 'Not now', run: () => {} }],
        dismiss: () => {},
      });
      return;
    }
    this.d.notice({
      kind: 'info', icon: 'dollar', title: `Get the ${name} shop for ${price} credits?`,
      text: `It is paid for once and kept for ever: switch between ${name} and your other types whenever you like, at no further cost. You have ${formatCount(credits)} credits, which leaves ${formatCount(credits - storeTypePrice)}.`,
      actions: [
        { label: `Buy for ${price} credits`, main: true, run: () => void this.buyType(type) },
        { label: 'Cancel', run: () => {} },
      ],
      dismiss: () => {},
      hint: 'Esc cancels. Nothing is spent.',
    });
  }

  /** Buys a type only while it is still locked: one that became usable meanwhile costs nothing. */
  private async buyType(type: string): Promise<void> {
    if (this.typeStanding(type) !== 'locked') return;
    const through = await this.buyWithCredits(storeTypePrice, `store-type:${type}`, `${storeTypeName(type)} shop`);
    if (!through || this.typeStanding(type) !== 'locked') return;
    this.d.owned?.add(type);
    this.d.settings.set({ storeType: type as StoreType });
    this.d.changed();
  }

  // ---- days and seasons

  /** The season in force: none with the setting off. */
  private seasonInForce(): RetailSeason | null {
    if (!this.d.settings.get().seasons) return null;
    return this.d.seasons ? this.d.seasons.now() : seasonOn(storeDay(this.d.now()));
  }

  /** Hands the shop its seasonal view; answers whether the season changed. */
  updateSeasonView(): boolean {
    const season = this.seasonInForce();
    const day = this.d.seasons ? this.d.seasons.today() : storeDay(this.d.now());
    this.d.setSeasonView?.({
      season: season?.id ?? null,
      orders: season && this.d.seasons ? this.d.seasons.orders() : 0,
      day,
      blackFriday: blackFridayDate(Number(day.slice(0, 4))),
    });
    const id = season?.id ?? null;
    const differs = this.viewSeason !== id;
    this.viewSeason = id;
    return differs;
  }

  /** Earns the running season's pieces due so far, and places and removes season pieces. */
  async refreshSeasons(): Promise<void> {
    const { seasons, ledger } = this.d;
    if (!seasons || !ledger) return;
    let rebuild = this.updateSeasonView();
    const season = seasons.now();
    // Pieces are earned whether or not the seasons setting is on; only placing follows it.
    if (season) {
      for (const piece of seasons.openedToday()) {
        if (this.d.bought.has(piece)) continue;
        this.earnStamps('season_piece', piece, this.pieceName(piece) ?? undefined);
        this.unlockPiece(piece);
      }
    }
    const on = this.d.settings.get().seasons;
    const shop = this.d.seasonShop();
    const added: string[] = [];
    if (on && season && shop) {
      const placed = seasons.placed();
      for (const piece of season.pieces) {
        if (!this.d.bought.has(piece) || placed.includes(piece)) continue;
        if (!shop.inShop(piece)) {
          shop.add(piece);
          added.push(piece);
        }
        seasons.markPlaced(piece);
        rebuild = true;
      }
    }
    if (on && shop) {
      for (const [key, ids] of seasons.stale()) {
        for (const id of ids) if (shop.inShop(id)) shop.takeOut(id);
        seasons.forget(key);
        rebuild = true;
      }
    }
    if (rebuild && shop) {
      await shop.rebuild();
      if (added.length) await shop.place(added);
    }
    this.d.changed();
  }

  /** After a rebuild in another look: the season pieces standing in the shop are placed again. */
  async placeSeasonPiecesAgain(): Promise<void> {
    const shop = this.d.seasonShop();
    if (!shop) return;
    const standing = seasonCalendar.flatMap((s) => s.pieces).filter((id) => shop.inShop(id));
    if (standing.length) await shop.place(standing);
  }

  seasonsRead(): SeasonsRead | null {
    const seasons = this.d.seasons;
    return seasons ? { daysOf: (s) => seasons.progress(s).days } : null;
  }

  seasonPieceHint(id: string): string {
    return seasonPieceHint(id, this.seasonsRead());
  }

  seasonalNote(): string {
    const seasons = this.d.seasons;
    const day = seasons ? seasons.today() : storeDay(this.d.now());
    return seasonalNote(seasons ? seasons.now() : null, day, (id) => this.d.bought.has(id));
  }

  /** Once per store day: notes the day opened (it may earn the week's stamps) and refreshes the seasons. */
  async checkDay(): Promise<void> {
    const ledger = this.d.ledger;
    if (!ledger) return;
    const now = this.d.now();
    const today = storeDay(now);
    if (today === this.day) return;
    this.day = today;
    ledger.openedToday(now);
    await this.refreshSeasons();
  }

  // ---- trophies and orders

  awardTrophies(): void {
    for (const trophy of this.d.milestones?.earned() ?? []) {
      this.earnStamps('trophy', trophy.id, trophy.id === 'record_day' ? 'Record day' : trophy.label);
    }
  }

  /** An order was played in the shop: milestones, stamps and the season's orders. */
  orderPlayed(): void {
    const milestones = this.d.milestones;
    if (milestones) {
      const answer = milestones.order();
      this.earnStamps('first_order', answer.day);
      if (answer.record) this.earnStamps('record_day', answer.day);
    }
    this.d.seasons?.noteOrder();
    this.updateSeasonView();
  }

  /** The start in the main view with a store, in its order. */
  async boot(): Promise<void> {
    const ledger = this.d.ledger;
    if (!ledger) return;
    this.earnStamps('first_store', 'first', this.d.store.name);
    for (const [kind, piece] of Object.entries(earnedPieces)) {
      if (piece && ledger.hasEarned(kind as StampKind)) this.unlockPiece(piece);
    }
    this.day = storeDay(this.d.now());
    ledger.openedToday(this.d.now());
    await this.refreshSeasons();
    this.awardTrophies();
    this.unlockPiece('anniversary-tree');
    if (this.d.milestones?.record.record) this.unlockPiece('balloons');
    if (ledger.recent().some((e) => e.kind === 'fix_worked')) this.unlockPiece('fix-plaques');
    this.showFixesWorked();
  }
}
