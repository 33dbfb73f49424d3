// What the shop's things read besides today's data: the page's view of the hour, hidden details,
// paid fixes and arrange mode; the retail season; and the merchant's choices per store.
import { pageStorage, parseJson, readStored, writeStored, type KeyValueStorage } from '../../settings/storage';
import { storeHourNow } from '../../service/store-clock';
import { todayMemory, type TodayData } from '../../service/today-memory';
import type { SceneStore } from '../room/sceneStore';
import { onTodayData } from './displayPass';

export interface ThingsView {
  /** The store hour (17.5 is half past five in the evening), or null for the store clock's. */
  hour: number | null;
  hidden: boolean;
  fixes: Array<{ title: string; t: number }>;
  arranging: boolean;
}

export interface SeasonView {
  season: string | null;
  orders: number;
  /** The store date, YYYY-MM-DD. */
  day: string;
  /** Black Friday in the store's year, MM-DD. */
  blackFriday: string;
}

/** Where the things read today's data and how they make everything redraw. */
export interface TodaySource {
  /** Raised whenever the data changed. */
  readonly version: number;
  data(): TodayData;
  touch(): void;
}

let source: TodaySource = todayMemory;
let storage: () => KeyValueStorage | null = pageStorage;

export const thingsView: ThingsView = { hour: null, hidden: false, fixes: [], arranging: false };
export const seasonView: SeasonView = { season: null, orders: 0, day: '', blackFriday: '11-27' };

/** Points the things at another memory and storage (tests, and stages that keep their own). */
export function setThingsSource(next: Partial<{ today: TodaySource; storage: () => KeyValueStorage | null }>): void {
  if (next.today) source = next.today;
  if (next.storage) storage = next.storage;
}

export function todaySource(): TodaySource {
  return source;
}

export function todaySnapshot(): TodayData {
  return source.data();
}

export function setThingsView(patch: Partial<ThingsView>): void {
  Object.assign(thingsView, patch);
  source.touch();
}

/** The store hour the things show: the view's, else the store clock's. */
export function thingsHour(): number {
  return thingsView.hour ?? storeHourNow();
}

/** Dark at the store from 17:30 until 07:00. */
export function isDarkAtStore(hour: number = thingsHour()): boolean {
  return hour >= 17.5 || hour < 7;
}

export function setSeasonView(patch: Partial<SeasonView>): void {
  Object.assign(seasonView, patch);
  source.touch();
}

export function isHolidaySeason(): boolean {
  return seasonView.season === 'holidays';
}

let accessoryStore: SceneStore = { name: 'My store' };

/** The store whose choices the things read; set at every build. */
export function setAccessoryStore(store: SceneStore): void {
  accessoryStore = store;
}

/** The store the things are built for. */
export function thingsStore(): SceneStore {
  return accessoryStore;
}

const filled = (v: unknown): v is string => typeof v === 'string' && v.length > 0;

/** The store's key for its choices: its handle, else its domain, else its name. */
export function accessoryKey(store: SceneStore = accessoryStore): string {
  if (filled(store.handle)) return store.handle;
  if (filled(store.domain)) return store.domain;
  return typeof store.name === 'string' ? store.name : '';
}

export interface AccessoryState {
  outfit?: number;
  word?: number;
  goal?: number;
  pick?: number;
}

const accessoryStorageKey = (store?: SceneStore) => `vantor.acc.v1.${accessoryKey(store)}`;

/** The store's choices; {} when missing or unreadable. */
export function accessoryState(store?: SceneStore): AccessoryState {
  const value = parseJson(readStored(storage(), accessoryStorageKey(store)));
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as AccessoryState) : {};
}

/** Merges into the stored choices and makes everything redraw; a failed write is ignored. */
export function setAccessoryState(patch: AccessoryState, store?: SceneStore): void {
  writeStored(storage(), accessoryStorageKey(store), JSON.stringify({ ...accessoryState(store), ...patch }));
  source.touch();
}

/** Shows today's data at once and again at every update of the pass. */
export function showToday(update: (data: TodayData) => void): void {
  update(todaySnapshot());
  onTodayData(update);
}
