// What the main view's purchase wiring offers the Shop drawer and the settings panel: paying
// for pieces with stamps or credits, the bought pieces, stamps, season words and store types.
import type { StampsView } from '../settings/settings-hooks';
import type { StampKind } from './stamp-rules';
import type { TypeStanding } from './type-standing';

export type PieceCurrency = 'stamps' | 'credits';

export interface PurchasesService {
  /**
   * Pays for a Shop piece. Stamps answer at once (false when the ledger holds too few);
   * credits answer once Pellax has, and a failure other than a shortfall is explained in a notice.
   */
  spendForItem(price: number, currency: PieceCurrency, id: string): boolean | Promise<boolean>;
  /** Buys `item` ("accessory:{id}", "store-type:{type}") with credits; answers whether it went through. */
  buyWithCredits(amount: number, item: string, name: string): Promise<boolean>;
  /** The piece joins the bought pieces and is unlocked in the shop. */
  unlockPiece(id: string): void;
  isBought(id: string): boolean;
  /** The stamp balance; 0 without a ledger. */
  stamps(): number;
  /** The balance, the newest earnings and the ways to earn, for the settings panel. */
  stampsView(): StampsView;
  /** Earns a kind's stamps once per key; answers the stamps earned. */
  earnStamps(kind: StampKind, key: string, detail?: string): number;
  /** How a season piece not yet owned is earned. */
  seasonPieceHint(id: string): string;
  /** The note under the drawer's seasonal group. */
  seasonalNote(): string;
  typeStanding(type: string): TypeStanding;
  /** Switches to a store type, or offers it free or for credits. */
  pickType(type: string): void;
}
