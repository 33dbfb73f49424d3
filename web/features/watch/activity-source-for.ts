// Which activity the watch loop replays: the store's live activity on the service client,
// the built-in demo store on the demo account.
import type { ActivitySource } from '../../service/activity-source';
import type { Random } from '../../service/chance';
import { DemoSource } from '../../service/demo-source';
import type { Visitor } from '../../service/events';
import { LivePoller, type ToolCaller } from '../../service/live-poller';

export interface SourceDeps {
  now: () => number;
  /** The demo's chance; absent means the demo's own. */
  random?: Random;
  /** A live visitor signed in during the visit. */
  signedIn: (visitor: Visitor) => void;
}

/** `service` is the page's service client, null on the demo account. */
export function activitySourceFor(service: ToolCaller | null, handle: string, deps: SourceDeps): ActivitySource {
  if (!service) return new DemoSource(handle, deps.random);
  const live = new LivePoller(service, handle, deps.now);
  live.onSignIn = deps.signedIn;
  return live;
}
