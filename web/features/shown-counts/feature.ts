// Counts what the shoppers have acted out since the page loaded: carts, orders, revenue and
// events per kind. The station card reads the kinds.
import type { Feature } from '../../app/page-context';
import { countShown, newShownCounts, type ShownCounts } from './shown-counts';

export interface CountsService {
  readonly shown: Readonly<ShownCounts>;
  readonly kinds: ReadonlyMap<string, number>;
}

declare module '../../app/page-services' {
  interface PageServices {
    counts: CountsService;
  }
}

export const shownCounts: Feature = {
  name: 'shown-counts',
  start(ctx) {
    const shown = newShownCounts();
    const kinds = new Map<string, number>();
    ctx.on('activity', ({ event }) => countShown(shown, kinds, event));
    ctx.on('counted', (event) => countShown(shown, kinds, event));
    ctx.life.onStop(ctx.services.provide('counts', { shown, kinds }));
  },
};
