// Where a store type stands for one store: its own, free, bought, its open free choice, or locked.
import type { StoreRecord } from '../service/account';
import type { TypeStanding } from '../settings/settings-figures';

export type { TypeStanding };

export function typeStandingOf(type: string, store: Pick<StoreRecord, 'type' | 'typeChosen'>, owned: readonly string[]): TypeStanding {
  if (type === store.type) return 'own';
  if (type === 'general') return 'free';
  if (owned.includes(type)) return 'bought';
  if (store.type === 'general' && !store.typeChosen) return 'choice';
  return 'locked';
}

/** Whether the store may use the type now. */
export function typeUsable(standing: TypeStanding): boolean {
  return standing === 'own' || standing === 'free' || standing === 'bought';
}
