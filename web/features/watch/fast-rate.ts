// The guard before checking every second: a change to the fastest step is put back and
// asked about first, once per key, until that key is set to another step again.
import { fastestRate, type Settings } from '../../settings/settings';
import type { RateKey } from './watch-notices';

const rateKeys: readonly RateKey[] = ['rateOpen', 'rateHidden'];

export interface RateSettings {
  get(): Pick<Settings, RateKey>;
  set(partial: Partial<Pick<Settings, RateKey>>): void;
}

export interface FastRateAsk {
  /** Whether a notice is open now: then the change is refused without a question. */
  noticeOpen(): boolean;
  /** Shows the question; `goFast` is called when the merchant chooses every second. */
  ask(key: RateKey, old: number, goFast: () => void): void;
}

export class FastRateGuard {
  private readonly lastSlowRate: Record<RateKey, number>;
  private readonly fastConfirmed: Record<RateKey, boolean>;

  constructor(private readonly settings: RateSettings, private readonly asking: FastRateAsk) {
    const now = settings.get();
    this.lastSlowRate = { rateOpen: now.rateOpen, rateHidden: now.rateHidden };
    this.fastConfirmed = { rateOpen: now.rateOpen === fastestRate, rateHidden: now.rateHidden === fastestRate };
  }

  isConfirmed(key: RateKey): boolean {
    return this.fastConfirmed[key];
  }

  /** Answers true when it put a value back (and asked, unless a notice was open). */
  confirm(fromOtherWindow: boolean): boolean {
    for (const key of rateKeys) {
      const value = this.settings.get()[key];
      // The other window already asked its own question.
      if (fromOtherWindow && value === fastestRate) this.fastConfirmed[key] = true;
      if (value !== fastestRate) {
        this.fastConfirmed[key] = false;
        this.lastSlowRate[key] = value;
        continue;
      }
      if (this.fastConfirmed[key]) continue;
      const old = this.lastSlowRate[key];
      this.settings.set({ [key]: old });
      if (this.asking.noticeOpen()) return true;
      this.asking.ask(key, old, () => {
        this.fastConfirmed[key] = true;
        this.settings.set({ [key]: fastestRate });
      });
      return true;
    }
    return false;
  }
}
