// The shopper-event model: what the sources make, the watch loop replays and every
// panel reads. Plain data only, so it crosses windows as JSON unchanged.
import type { ActivityKey } from './activity-kinds';
import { fnv1a } from './fnv1a';

/** Where a visit came from. */
export type TrafficSource = 'email' | 'ad' | 'search' | 'video' | 'pinboard' | 'social' | 'referral' | 'direct';

/** The colours and hair of a shopper figure. */
export interface VisitorLook {
  skin: string;
  hair: string;
  /** 0 to 5. */
  hairStyle: number;
  top: string;
  bottom: string;
}

/** One visitor during one visit; every event of the visit shares the same record. */
export interface Visitor {
  id: string;
  name: string | null;
  email: string | null;
  returning: boolean;
  device: 'mobile' | 'desktop';
  source: TrafficSource;
  vip: boolean;
  lifetimeSpend: number;
  orders: number;
  /** False while name, e-mail, orders and spend are still to be asked; absent means known. */
  factsKnown?: boolean;
  signedIn?: boolean;
  look: VisitorLook;
  browser?: string;
  location?: { city: string; country: string };
  referrer?: string | null;
  utm?: { source: string; medium: string; campaign: string } | null;
  /** When the visit began, ms since the epoch. */
  sessionStart?: number;
}

/** One thing one visitor did at one moment. Optional fields stay absent when unknown. */
export interface ShopperEvent {
  t: number;
  visitor: Visitor;
  activity: ActivityKey;
  product?: string;
  handle?: string;
  image?: string;
  price?: number;
  option?: string;
  collection?: string;
  query?: string;
  results?: number;
  filter?: string;
  sort?: string;
  path?: string;
  percent?: number;
  page?: number;
  amount?: number;
  detail?: string;
}

export const skinPalette = ['#f3d2b4', '#e8b98f', '#d19a6e', '#a8704a', '#7c4f33', '#f0c9a8'] as const;
export const hairPalette = ['#2d2a30', '#5a4038', '#8a5a3a', '#c98a4a', '#d9c7a8', '#9a9aa0', '#a5583a'] as const;
export const topPalette = [
  '#5b7fbf', '#d9534f', '#e8a33d', '#3f8f8a', '#c96f8f', '#8a6fbf', '#7a9a6a', '#e9d8c0', '#3d6a4a', '#e8843a',
] as const;
export const bottomPalette = ['#3d4a5c', '#c9a878', '#5a6a8a', '#7a5a4a', '#9aa0a8', '#3a5a5a'] as const;

function pick<T>(list: readonly T[], index: number): T {
  return list[index % list.length] as T;
}

/** The look of a live visitor: the same id gives the same look in every window and run. */
export function visitorLookFor(id: string): VisitorLook {
  const h = fnv1a(id);
  return {
    skin: pick(skinPalette, h >>> 0),
    hair: pick(hairPalette, h >>> 5),
    hairStyle: (h >>> 10) % 6,
    top: pick(topPalette, h >>> 15),
    bottom: pick(bottomPalette, h >>> 22),
  };
}
