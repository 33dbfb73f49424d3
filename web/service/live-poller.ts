// The store's live activity: on each check reads the service's new events, turns them into
// shopper events, follows each visit and joins post-purchase events to the buyer. Everything
// it knows lives in memory, so a reload starts afresh.
import type { ActivitySource } from './activity-source';
import { readActivityPages, type ActivityCall, type ToolOutcome } from './activity-pages';
import type { ShopperEvent, Visitor } from './events';
import { eventOf } from './live-event';
import { OrderBuyers } from './order-buyers';
import { orderIdentityNumber, orderNumberOf } from './order-identity';
import {
  isObject, sessionOf, text, timeOf, type JsonObject, type ServiceActivity, type ServiceActivityEvent, type ServiceSession,
} from './service-activity';
import { kindOfServiceEvent } from './service-event-kinds';
import { VisitTracker, type Visit } from './visit-tracker';

/** Past this many event ids only the newest `seenKept` are remembered. */
export const seenCap = 20_000;
export const seenKept = 10_000;

/** What the poller needs of the service client: one tool call for a store. */
export interface ToolCaller {
  call(store: string, tool: string, args: JsonObject): Promise<ToolOutcome>;
}

/** A call that throws still ends a check by its fault word, as a failed answer would. */
async function settled(answer: Promise<ToolOutcome>): Promise<ToolOutcome> {
  try {
    return await answer;
  } catch (error) {
    const { fault, why, message } = (isObject(error) ? error : {}) as { fault?: unknown; why?: unknown; message?: unknown };
    return { ok: false, why: text(fault) ?? text(why) ?? 'failed', text: typeof message === 'string' ? message : String(error) };
  }
}

export class LivePoller implements ActivitySource {
  cursor: string | null = null;
  /** Service event ids already taken in, oldest first. */
  readonly seen = new Set<string>();
  /** Told about a visitor whose running visit turned signed in. */
  onSignIn: ((visitor: Visitor) => void) | null = null;
  private readonly visits = new VisitTracker((visitor) => this.onSignIn?.(visitor));
  private readonly orders = new OrderBuyers<ServiceActivityEvent>();
  private readonly callTool: ActivityCall;

  constructor(
    readonly account: ToolCaller,
    readonly store: string,
    private readonly now: () => number = Date.now,
  ) {
    this.callTool = (tool, args) => settled(this.account.call(this.store, tool, args));
  }

  get visitors(): ReadonlyMap<string, Visit> {
    return this.visits.visitors;
  }

  get buyers(): ReadonlyMap<string, string> {
    return this.orders.buyers;
  }

  get waiting(): readonly { e: ServiceActivityEvent; order: string; until: number }[] {
    return this.orders.waiting;
  }

  /** One check: every new event of each page read, each page sorted by time. */
  async poll(_now: number): Promise<ShopperEvent[]> {
    const pages = await readActivityPages(this.callTool, this);
    return pages.flatMap((page) => this.events(page));
  }

  /** One answer's new shopper events, sorted by time. */
  events(answer: ServiceActivity): ShopperEvent[] {
    const out: ShopperEvent[] = [];
    const timed = answer.events.map((e) => ({ e, at: isObject(e) ? timeOf(e.at) ?? Infinity : Infinity }));
    timed.sort((a, b) => a.at - b.at || 0);
    for (const { e } of timed) this.safely(() => this.one(e as ServiceActivityEvent, answer.sessions, out, false));
    const now = this.now();
    for (const e of this.orders.release(now)) this.safely(() => this.one(e, answer.sessions, out, true));
    out.sort((a, b) => a.t - b.t);
    this.orders.cap();
    this.capSeen();
    this.visits.cap(now);
    return out;
  }

  /** Adds the shopper events of one service event to `out`: none, the event, or an enter and the event. */
  one(e: ServiceActivityEvent, sessions: ServiceActivity['sessions'], out: ShopperEvent[], replay: boolean): void {
    if (!isObject(e)) return;
    const id = typeof e.id === 'number' && Number.isFinite(e.id) ? String(e.id) : text(e.id);
    if (id === null) return;
    if (!replay) {
      if (this.seen.has(id)) return;
      this.seen.add(id);
    }
    let key = text(e.visitor_id) ?? text(e.session_id);
    const kind = kindOfServiceEvent(e);
    const t = timeOf(e.at);
    if (key === null || kind === null || t === null) return;
    if (kind !== 'order') {
      const order = orderIdentityNumber(key);
      if (order !== null) {
        const buyer = this.orders.buyerOf(order);
        if (buyer === null) {
          if (!replay) this.orders.wait(e, order, this.now());
          return;
        }
        key = buyer;
      }
    } else {
      const order = orderNumberOf(isObject(e.order) ? e.order.id : undefined);
      if (order !== null) this.orders.enter(order, key);
    }
    const session: ServiceSession = sessionOf(sessions, key);
    const step = this.visits.step(key, t, kind, session);
    if (step === null) return;
    if (step.enterFirst) out.push({ t: t - 1, visitor: step.visitor, activity: 'enter' });
    out.push(eventOf(e, t, step.visitor, kind));
  }

  private safely(run: () => void): void {
    try {
      run();
    } catch {
      // One bad event never costs the others.
    }
  }

  private capSeen(): void {
    if (this.seen.size <= seenCap) return;
    let drop = this.seen.size - seenKept;
    for (const id of this.seen) {
      if (drop-- <= 0) break;
      this.seen.delete(id);
    }
  }
}
