// How the small view reads what the main view sends it. The payloads come from the other
// window through the host, so each is read for its shape before anything acts on it.
import { isActivityKey } from '../../service/activity-kinds';
import type { ShopperEvent } from '../../service/events';
import { pictureUrl } from '../../service/picture-url';
import type { PageEvents } from '../../app/page-bus';

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** A shopper event to replay; null when the payload cannot be one. */
export function mirroredEvent(payload: unknown): ShopperEvent | null {
  if (!isObject(payload)) return null;
  const { t, visitor, activity } = payload;
  if (typeof t !== 'number' || !Number.isFinite(t)) return null;
  if (!isObject(visitor) || typeof visitor.id !== 'string') return null;
  if (!isActivityKey(activity)) return null;
  return payload as unknown as ShopperEvent;
}

/** Whether a replayed event is one of a flood the main window counted without showing. */
export function isCountOnly(payload: unknown): boolean {
  return isObject(payload) && payload.countOnly === true;
}

/** The credits sent: null while not known, else the number (0 when the payload is not one). */
export function mirroredCredits(payload: unknown): number | null {
  if (payload === null || payload === undefined) return null;
  return typeof payload === 'number' && Number.isFinite(payload) ? payload : 0;
}

/** A picture found for a handle; its address kept only when the picture rule accepts it. */
export function mirroredPicture(payload: unknown): { handle: string; url: string | null } | null {
  if (!isObject(payload) || typeof payload.handle !== 'string') return null;
  return { handle: payload.handle, url: pictureUrl(payload.url) };
}

/** The watch status sent: live and out as they are, anything else read as paused. */
export function mirroredStatus(payload: unknown): PageEvents['status'] {
  return payload === 'live' || payload === 'out' ? payload : 'paused';
}
