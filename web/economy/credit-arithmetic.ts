// What credits buy in time: every check of the watch loop costs one credit.
import { creditsPerHour } from '../settings/settings';

export { creditsPerHour };

/** Hours that n credits last when checking every `seconds`; a debt lasts no time at all. */
export function hoursOfCredits(n: number, seconds: number): number {
  return Math.max(0, n) / creditsPerHour(seconds);
}
