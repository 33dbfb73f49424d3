// The page never switches store in place: when the store it booted on leaves the account,
// it reloads.

/**
 * True when the page should reload. A page that booted without a store never does: while a
 * first store is being connected the list changes at every step, and the welcome screen
 * reloads the page itself once it is done.
 */
export function bootStoreGone(bootHandle: string | null, handles: readonly string[]): boolean {
  return bootHandle !== null && !handles.includes(bootHandle);
}
