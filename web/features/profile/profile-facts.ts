// Asking the service for a signed-in visitor's facts: at most once per visitor and page
// life, also when the first request fails.
import type { Visitor } from '../../service/events';

export interface ProfileAnswer {
  ok: boolean;
  name?: string | null;
  email?: string | null;
  orders?: number | null;
  spent?: number | null;
}

/** A name worth showing: not empty, not an e-mail address, not the visitor's e-mail again. */
export function cleanProfileName(name: unknown, email: unknown): string | null {
  if (typeof name !== 'string') return null;
  const trimmed = name.trim();
  if (trimmed === '' || trimmed.includes('@')) return null;
  if (typeof email === 'string' && trimmed.toLowerCase() === email.trim().toLowerCase()) return null;
  return trimmed;
}

const finiteOr = (value: unknown, fallback: number): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : fallback;

/** Changes the shared visitor record in place, so every event of the visit shows the facts. */
export function applyProfileAnswer(visitor: Visitor, answer: ProfileAnswer): void {
  const email = typeof answer.email === 'string' && answer.email.trim() !== '' ? answer.email.trim() : null;
  visitor.name = cleanProfileName(answer.name, email);
  visitor.email = email;
  visitor.orders = finiteOr(answer.orders, 0);
  visitor.lifetimeSpend = finiteOr(answer.spent, 0);
  visitor.factsKnown = answer.orders !== null && answer.orders !== undefined;
}

export interface ProfileFetcherDeps {
  /** The service's visitor-profile request for the active store; absent without a service client or store. */
  ask: ((visitorId: string) => Promise<ProfileAnswer>) | null;
  /** Called after a visitor's facts were learnt. */
  learnt: (visitor: Visitor) => void;
}

/** Answers `fetchProfile`: asks for a signed-in visitor whose facts are not known yet. */
export function profileFetcher(deps: ProfileFetcherDeps): { fetch: (visitor: Visitor) => Promise<void>; asked: Set<string> } {
  const asked = new Set<string>();
  const fetch = async (visitor: Visitor): Promise<void> => {
    if (!deps.ask || visitor.signedIn !== true || visitor.factsKnown !== false || asked.has(visitor.id)) return;
    asked.add(visitor.id);
    let answer: ProfileAnswer;
    try {
      answer = await deps.ask(visitor.id);
    } catch {
      return;
    }
    if (!answer || answer.ok !== true) return;
    applyProfileAnswer(visitor, answer);
    deps.learnt(visitor);
  };
  return { fetch, asked };
}
