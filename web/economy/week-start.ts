// Weeks run Monday to Sunday on the store's calendar: a week is named by its Monday's day key.
import { addDays, storeDay, weekdayOf } from '../service/store-clock';

/** The Monday of the week that holds a store day key; a text that is no day key has no week. */
export function weekStartOfDay(day: string): string | null {
  const weekday = weekdayOf(day);
  if (weekday < 0) return null;
  return addDays(day, -((weekday + 6) % 7));
}

/** The Monday (store day) of the week that holds an instant. */
export function weekStartDay(at: number): string {
  return weekStartOfDay(storeDay(at)) ?? storeDay(at);
}
