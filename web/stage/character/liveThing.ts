// What a built thing hands back: the object to place and what it does over its life in one
// build. The build wires these into the shop's display pass; a thing built for a thumbnail
// simply ignores them.
import type * as THREE from 'three';
import type { TodayData } from '../../service/today-memory';
import type { StageCache } from '../kit/stageCache';
import type { SceneStore } from '../room/sceneStore';

export type Props = ReadonlyMap<string, THREE.Object3D>;

export interface ThingCard {
  title: string;
  sub: string;
  rows: Array<[string, string]>;
}

export interface SeasonState {
  season: string | null;
  orders: number;
  day: string;
  blackFriday: string;
}

/** What the things read besides today's figures. */
export interface ThingReads {
  /** True while the thing is built for the live shop (a display pass); false for a thumbnail. */
  live: boolean;
  look: string;
  store(): SceneStore;
  season(): SeasonState;
  arranging(): boolean;
  dark(): boolean;
  calm(): boolean;
  outfit(): number;
  nextOutfit(): void;
  /** Milliseconds since the epoch. */
  now(): number;
  /** When the page started, milliseconds since the epoch. */
  pageStart: number;
  hourRange(hour: number): string;
  promotion(today: TodayData): string | null;
}

export interface LiveThing {
  object: THREE.Object3D;
  update?(today: TodayData): void;
  tick?(seconds: number, calm: boolean): void;
  card?(): ThingCard;
  /** Runs on every click, before the card shows. */
  tap?(): void;
  /** Runs on a second click within six seconds. */
  act?(): void;
  /** Resources to free at the next build. */
  trash?: Array<{ dispose(): void }>;
}

export interface BuildKit {
  cache: StageCache;
  props: Props;
  reads: ThingReads;
}

/** A clone of a look's model, or null. */
export const modelClone = (props: Props, name: string): THREE.Object3D | null => props.get(name)?.clone() ?? null;
