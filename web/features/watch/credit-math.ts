// What credits buy at a given check rate: one credit per check.
import { hoursOfCredits } from '../../economy/credit-arithmetic';
import { checkRates, creditsPerHour, defaultOpenRate } from '../../settings/settings';

/** Credit amounts offered for purchase. */
export const creditPacks = [500, 2000, 5000, 12000] as const;

/** Seconds between checks at a rate index; a bad index reads as the default open rate. */
export function rateSeconds(index: number): number {
  return (checkRates as readonly number[])[index] ?? checkRates[defaultOpenRate];
}

export { hoursOfCredits };

/** The smallest pack that covers a week at 8 hours a day open and 16 hidden, else the largest. */
export function creditPackFor(rateOpen: number, rateHidden: number): number {
  const week = 7 * (8 * creditsPerHour(rateSeconds(rateOpen)) + 16 * creditsPerHour(rateSeconds(rateHidden)));
  return creditPacks.find((pack) => pack >= week) ?? 12000;
}
