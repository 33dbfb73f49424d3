// The shop things the room builder can place by catalogue id. Each family of things lists its
// entries here; the builder looks them up when it places what the merchant added.
import type * as THREE from 'three';
import type { StageCache } from '../kit/stageCache';
import { liveThingEntries } from './live/liveThings';
import { storeThingEntries } from './store/storeThings';
import { characterThingEntries } from '../seasons/thingEntries';

/** What a thing's builder knows of the shop it goes into. */
export interface ThingSite {
  look: string;
  upstairs: boolean;
  shopWidth: number;
  shopDepth: number;
  cache: StageCache;
}

/** A thing the catalogue can build: where it goes and how it is made. */
export interface ThingEntry {
  kind: 'floor' | 'left' | 'back' | 'street';
  name: string;
  /** floor: x, z, yaw; left: z; back: x; street: x, z, from the right. */
  spot?: readonly number[];
  solid?: boolean;
  /** Builds the thing facing +z; wall things at their height, their back on the wall. */
  build(props: ReadonlyMap<string, THREE.Object3D>, site: ThingSite): THREE.Object3D;
}

const families: ReadonlyArray<Readonly<Record<string, ThingEntry>>> = [
  liveThingEntries,
  storeThingEntries,
  characterThingEntries,
];

const entries = new Map<string, ThingEntry>();
for (const family of families) for (const [id, entry] of Object.entries(family)) entries.set(id, entry);

/** The entry of a catalogue id, or undefined. */
export function thingEntry(item: string): ThingEntry | undefined {
  return entries.get(item);
}

export function thingIds(): string[] {
  return [...entries.keys()];
}
