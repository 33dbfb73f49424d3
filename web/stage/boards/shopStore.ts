// The store as the shop's painted things show it: replaced at every build, read by the sign,
// the bags, the till and the boards.
import type { SceneStore } from '../room/sceneStore';

let current: SceneStore = { name: 'My store' };

export function setShopStore(store: SceneStore): void {
  current = { ...store, name: typeof store.name === 'string' && store.name.trim() ? store.name : 'My store' };
}

export function shopStore(): SceneStore {
  return current;
}

/** The first character of the trimmed name in capitals; a star for a name with none. */
export function storeInitial(name: unknown): string {
  const first = typeof name === 'string' ? [...name.trim()][0] : undefined;
  return first ? first.toLocaleUpperCase() : '★';
}
