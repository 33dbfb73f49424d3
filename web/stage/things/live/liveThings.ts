// The live things of the Shop catalogue: each shows today's store activity as it happens.
import type { ThingEntry } from '../thingCatalogue';

export const liveThingEntries: Readonly<Record<string, ThingEntry>> = {};
