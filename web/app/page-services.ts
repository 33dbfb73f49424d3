// Where one feature must call another directly: the one that can provides its service by
// name, the other needs it by name when it calls. Each feature adds the services it provides
// to `PageServices` beside its own code (`declare module`), so this file names none.

/** Service name to the provider's type; filled in by the features. */
export interface PageServices {}

export type ServiceName = keyof PageServices;

export interface ServiceRegistry {
  /** Makes the service available; a second provider of the same name is refused. */
  provide<K extends ServiceName>(name: K, service: PageServices[K]): () => void;
  /** The service, or null when no feature of this view provides it (or not yet). */
  need<K extends ServiceName>(name: K): PageServices[K] | null;
}

export function createServiceRegistry(): ServiceRegistry {
  const services = new Map<ServiceName, unknown>();
  return {
    provide(name, service) {
      if (services.has(name)) throw new Error(`the service ${String(name)} is provided twice`);
      services.set(name, service);
      return () => {
        if (services.get(name) === service) services.delete(name);
      };
    },
    need(name) {
      return (services.get(name) as PageServices[typeof name] | undefined) ?? null;
    },
  };
}
