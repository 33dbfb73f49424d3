// The host's script bridge, which the application's windows put on the page as
// `window.vudiBridge` before any script runs. A plain browser has none.

export interface HostBridge {
  /** Runs a host command with one object of named arguments; rejects with the error text. */
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Answers the function that stops listening. */
  listen(event: string, callback: (payload: unknown, event: string) => void): Promise<() => void>;
  /** To every window, or to the window with the label `target`. */
  emit(event: string, payload?: unknown, target?: string): Promise<unknown>;
}

/** The bridge when the page runs inside the application, else null. */
export function hostBridge(win: object = globalThis): HostBridge | null {
  const candidate = (win as { vudiBridge?: unknown }).vudiBridge;
  if (typeof candidate !== 'object' || candidate === null) return null;
  const b = candidate as Record<string, unknown>;
  const complete = typeof b.invoke === 'function' && typeof b.listen === 'function' && typeof b.emit === 'function';
  return complete ? (candidate as HostBridge) : null;
}
