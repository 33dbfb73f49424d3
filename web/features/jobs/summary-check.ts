// Fetching the store's daily summary from the service when it is due, one fetch at a time,
// and handing a kept one to whoever reads it.
import type { Balance } from '../../service/account';
import type { DailySummaryCache } from '../../service/daily-summary-cache';
import type { DailySummary } from '../../service/daily-summary';
import type { PellaxSummary } from '../../service/assistant';
import { storeDay } from '../../service/store-clock';

export interface SummaryCheckDeps {
  handle: string;
  client: { summary(): Promise<Record<string, unknown> | null>; balance(): Balance };
  cache: Pick<DailySummaryCache, 'due' | 'save'>;
  now(): number;
  hidden(): boolean;
  apply(summary: DailySummary): void;
}

export interface SummaryCheck {
  /** Fetches when due; resolves once done, whatever came of it. */
  check(): Promise<void>;
  readonly running: boolean;
}

/** The balance the due rule reads, or null while the credits are not known. */
function summaryBalance(balance: Balance): { allowance: number; used: number } | null {
  return balance.known === false ? null : { allowance: balance.allowance, used: balance.used };
}

export function createSummaryCheck(deps: SummaryCheckDeps): SummaryCheck {
  let running = false;
  return {
    get running() {
      return running;
    },
    async check() {
      if (running || deps.hidden()) return;
      const now = deps.now();
      if (!deps.cache.due(storeDay(now), summaryBalance(deps.client.balance()), now)) return;
      running = true;
      try {
        const answer = await deps.client.summary();
        const kept = answer ? deps.cache.save(deps.handle, answer) : null;
        if (kept) deps.apply(kept);
      } catch {
        // A failed fetch keeps the cached summary; the next tick tries again.
      } finally {
        running = false;
      }
    },
  };
}

/** What the assistant merges from a summary: yesterday is filed under the summary's date. */
export function assistantPart(summary: DailySummary): PellaxSummary {
  return {
    findings: summary.findings,
    yesterday: summary.yesterday ? { ...summary.yesterday, day: summary.date } : null,
    today: summary.today_so_far,
  };
}
