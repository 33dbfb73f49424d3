// The merchant's choices as one record, its defaults and value lists, the check rates and
// the normalisation that turns anything stored into a complete, valid record.

export const settingsKey = 'kelvane.settings.v1';

export const notifyKinds = ['order', 'enter', 'leave', 'add_to_cart', 'not_found', 'no_results'] as const;
export type NotifyKind = (typeof notifyKinds)[number];

export const soundNames = ['bell', 'coin', 'pop', 'tick', 'oops', 'empty', 'bye'] as const;
export type SoundName = (typeof soundNames)[number];

export const lookIds = ['soft-clay', 'village'] as const;
export type LookId = (typeof lookIds)[number];

export const storeTypes = [
  'fashion', 'beauty', 'home', 'electronics', 'food', 'auto', 'music', 'crafts', 'jewellery', 'sports', 'pets', 'toys',
  'general',
] as const;
export type StoreType = (typeof storeTypes)[number];

export const prioritiseChoices = ['everyone', 'cart', 'returning', 'vip'] as const;
export const feedFilters = ['all', 'order', 'cart', 'problem'] as const;
export type FeedFilter = (typeof feedFilters)[number];

/** Seconds between checks, by rate index; one check costs one credit. */
export const checkRates = [3600, 1800, 1200, 600, 300, 60, 30, 10, 5, 1] as const;
/** The older scale, kept only to convert records stored before it changed. */
export const legacyCheckRates = [600, 300, 60, 30, 10, 5, 1] as const;
export const defaultOpenRate = 5;
export const defaultHiddenRate = 3;
export const fastestRate = checkRates.length - 1;

export const rateTexts = [
  'A fresh look once an hour. For a quiet store, or just to see the day go by.',
  'A fresh look every half hour. The shop catches up in long bursts.',
  'A fresh look every 20 minutes. The shop catches up in bursts.',
  'A fresh look every 10 minutes. The shop catches up in bursts.',
  'A fresh look every 5 minutes. Fine for keeping half an eye on a quiet day.',
  'Shoppers appear within a minute of arriving.',
  'Shoppers appear within half a minute of arriving.',
  'Shoppers appear a few seconds after they arrive.',
  'Close to live: a few seconds behind your store.',
  'Live: you see each click as it happens.',
] as const;

export interface Settings {
  rateOpen: number;
  rateScale: number;
  rateHidden: number;
  lowCredits: number;
  maxShoppers: number;
  prioritise: (typeof prioritiseChoices)[number];
  replayWhenEmpty: boolean;
  hideDetails: boolean;
  hoverTags: boolean;
  dayNight: boolean;
  seasons: boolean;
  shareUsage: boolean;
  assistant: boolean;
  jobAfter: number;
  dailyReport: boolean;
  notify: boolean;
  notifyOn: Record<NotifyKind, boolean>;
  sound: boolean;
  volume: number;
  sounds: Record<SoundName, boolean>;
  look: LookId;
  storeType: StoreType;
  feedOpen: boolean;
  feedFilter: FeedFilter;
}

export type SettingsKey = keyof Settings;

function allTrue<K extends string>(keys: readonly K[]): Record<K, boolean> {
  return Object.fromEntries(keys.map((k) => [k, true])) as Record<K, boolean>;
}

export const defaultSettings: Readonly<Settings> = Object.freeze({
  rateOpen: defaultOpenRate,
  rateScale: 2,
  rateHidden: defaultHiddenRate,
  lowCredits: 50,
  maxShoppers: 30,
  prioritise: 'everyone',
  replayWhenEmpty: true,
  hideDetails: false,
  hoverTags: true,
  dayNight: true,
  seasons: true,
  shareUsage: true,
  assistant: true,
  jobAfter: 5,
  dailyReport: true,
  notify: true,
  notifyOn: allTrue(notifyKinds),
  sound: true,
  volume: 0.7,
  sounds: allTrue(soundNames),
  look: 'soft-clay',
  storeType: 'fashion',
  feedOpen: true,
  feedFilter: 'all',
});

/** The record's keys in the order it is built and stored. */
export const settingsKeys = Object.keys(defaultSettings) as SettingsKey[];

function wholeIn(value: unknown, min: number, max: number, fallback: number): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return fallback;
  return Math.min(max, Math.max(min, Math.floor(value + 0.5)));
}

function bool(value: unknown, fallback: boolean): boolean {
  return typeof value === 'boolean' ? value : fallback;
}

function choice<T extends string>(value: unknown, accepted: readonly T[], fallback: T): T {
  return typeof value === 'string' && (accepted as readonly string[]).includes(value) ? (value as T) : fallback;
}

function flags<K extends string>(value: unknown, keys: readonly K[]): Record<K, boolean> {
  const from = isRecord(value) ? value : {};
  return Object.fromEntries(keys.map((k) => [k, bool(from[k], true)])) as Record<K, boolean>;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A rate stored on the older seven-step scale, moved to the same seconds on today's scale. */
function legacyRate(value: unknown, fallback: number): number {
  if (typeof value !== 'number' || !Number.isInteger(value) || value < 0 || value >= legacyCheckRates.length) return fallback;
  const seconds = legacyCheckRates[value] as number;
  return (checkRates as readonly number[]).indexOf(seconds);
}

/** Any value to a complete, valid record; one bad key never disturbs the others. */
export function normaliseSettings(value: unknown): Settings {
  const v = isRecord(value) ? value : {};
  const d = defaultSettings;
  const currentScale = v.rateScale === 2;
  const rate = (raw: unknown, fallback: number) =>
    currentScale ? wholeIn(raw, 0, fastestRate, fallback) : legacyRate(raw, fallback);
  return {
    rateOpen: rate(v.rateOpen, d.rateOpen),
    rateScale: 2,
    rateHidden: rate(v.rateHidden, d.rateHidden),
    lowCredits: wholeIn(v.lowCredits, 0, 500, d.lowCredits),
    maxShoppers: wholeIn(v.maxShoppers, 5, 60, d.maxShoppers),
    prioritise: choice(v.prioritise, prioritiseChoices, d.prioritise),
    replayWhenEmpty: bool(v.replayWhenEmpty, d.replayWhenEmpty),
    hideDetails: bool(v.hideDetails, d.hideDetails),
    hoverTags: bool(v.hoverTags, d.hoverTags),
    dayNight: bool(v.dayNight, d.dayNight),
    seasons: bool(v.seasons, d.seasons),
    shareUsage: bool(v.shareUsage, d.shareUsage),
    assistant: bool(v.assistant, d.assistant),
    jobAfter: wholeIn(v.jobAfter, 2, 30, d.jobAfter),
    dailyReport: bool(v.dailyReport, d.dailyReport),
    notify: bool(v.notify, d.notify),
    notifyOn: flags(v.notifyOn, notifyKinds),
    sound: bool(v.sound, d.sound),
    volume: typeof v.volume === 'number' && Number.isFinite(v.volume) ? Math.min(1, Math.max(0, v.volume)) : d.volume,
    sounds: flags(v.sounds, soundNames),
    look: choice(v.look, lookIds, d.look),
    storeType: choice(v.storeType, storeTypes, d.storeType),
    feedOpen: bool(v.feedOpen, d.feedOpen),
    feedFilter: choice(v.feedFilter, feedFilters, d.feedFilter),
  };
}

/** "every hour", "every 20 minutes", "every half hour", "every second". */
export function everyText(seconds: number): string {
  if (seconds === 1800) return 'every half hour';
  let count: number;
  let unit: string;
  if (seconds >= 3600) {
    count = seconds / 3600;
    unit = 'hour';
  } else if (seconds >= 60) {
    count = seconds / 60;
    unit = 'minute';
  } else {
    count = seconds;
    unit = 'second';
  }
  return count === 1 ? `every ${unit}` : `every ${count} ${unit}s`;
}

/** Credits an hour when checking every `seconds`: one per check, at most 3,300. */
export function creditsPerHour(seconds: number): number {
  return Math.min(Math.round(3600 / seconds), 3300);
}
