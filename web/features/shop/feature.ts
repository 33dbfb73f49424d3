// The shop: the stage drawn on the element `stage`, given the store and the settings, its
// callbacks put on the page bus. Without a means to draw (no WebGL) the page runs without it.
import type { Feature } from '../../app/page-context';
import type { PersonLike, StageEvents } from '../../app/stage-events';
import type { ShopperEvent } from '../../service/events';
import type { Stage } from '../../stage/core/stage';

/** What other features ask of the shop. */
export interface ShopService {
  /** The shopper of a visitor in the shop, or null when the visitor has gone. */
  personOf(visitorId: string): PersonLike | null;
  ingest(event: ShopperEvent): void;
  readonly stage: Stage;
}

declare module '../../app/page-services' {
  interface PageServices {
    shop: ShopService;
  }
}

export const shop: Feature = {
  name: 'shop',
  element: 'stage',
  start(ctx) {
    const { element: host, makeStage, settings, activeStore, bus, life } = ctx;
    if (!host || !makeStage) return;
    const events: StageEvents = {
      onActivity: (event, person) => bus.emit('activity', { event, person }),
      onSelect: (person) => bus.emit('select', person),
      onAssistant: () => bus.emit('assistant', null),
      onHover: (person, point) => bus.emit('hover', { person, point }),
      onFollow: (person) => bus.emit('follow', person),
      onStreetPick: (handle) => bus.emit('street-pick', handle),
      onSign: () => bus.emit('sign', null),
      onStation: (station, point) => bus.emit('station', { station, point }),
      onDelight: (word) => bus.emit('delight', word),
      onThing: (thing, point) => bus.emit('thing', { thing, point }),
      onPicked: (thing) => bus.emit('picked', thing),
      onLevel: (level) => bus.emit('level', level),
    };
    let stage: Stage;
    try {
      stage = makeStage(host, events);
    } catch (error) {
      // Without WebGL the page still runs its panels.
      console.error(error);
      return;
    }
    life.onStop(() => stage.stop());
    const now = settings.get();
    stage.maxPeople = now.maxShoppers;
    stage.storeType = now.storeType;
    if (activeStore) {
      stage.store = { name: activeStore.name, logo: activeStore.logo, domain: activeStore.domain, color: activeStore.color ?? null, handle: activeStore.handle };
      if (activeStore.typeChosen) stage.storeType = activeStore.type;
    }
    // One build with everything known; it overtakes the stage's own first build.
    void stage.build(now.look);
    life.onStop(ctx.services.provide('shop', {
      personOf: (visitorId) => stage.people.get(visitorId) ?? null,
      ingest: (event) => stage.ingest(event),
      stage,
    }));
    ctx.on('settings-changed', ({ settings: changedTo, changed }) => {
      if (changed.has('look')) void stage.build(changedTo.look);
      if (changed.has('storeType')) stage.setStoreType(changedTo.storeType);
      if (changed.has('maxShoppers')) stage.maxPeople = changedTo.maxShoppers;
    });
  },
};
