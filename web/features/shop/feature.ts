// The shop: the stage drawn on the element `stage`, given the store and the settings, its
// callbacks put on the page bus. Without a means to draw (no WebGL, or a build that fails)
// the shop's area says so, and every event still goes on the bus as acted out by nobody, so
// the feed, the counts and the revenue never miss what the checks paid for.
import type { Feature } from '../../app/page-context';
import { isSelfTestQuery } from '../../app/page-view';
import type { PersonLike, StageEvents } from '../../app/stage-events';
import type { ShopperEvent } from '../../service/events';
import type { Stage } from '../../stage/core/stage';
import { showCannotDraw } from './cannot-draw';
import { stageSelection } from './stage-selection';
import { typeUsable } from '../../economy/type-standing';
import { cachedLogoColour, logoColour } from '../../service/logo-colour';
import { pageStorage } from '../../settings/storage';
import { ShopperRoster } from './shopper-roster';
import { todayMemory } from '../../service/today-memory';
import { characterFor } from '../../stage/models/characters';
import { setFaceCharacter } from '../../ui/pictures';

/** What other features ask of the shop. */
export interface ShopService {
  /** The shopper of a visitor in the shop, or null when the visitor has gone. */
  personOf(visitorId: string): PersonLike | null;
  ingest(event: ShopperEvent): void;
  /** An event nobody acts out, one of a flood: it still counts, and today's memory takes it. */
  count(event: ShopperEvent): void;
  /** The drawn shop; null when this computer cannot draw it. */
  readonly stage: Stage | null;
  /** The shoppers in the shop now: the drawn ones, else those the events tell of. */
  readonly shoppers: number;
  /** Frames the shop again beside the panels and the drawer now open. */
  reframe(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    shop: ShopService;
  }
}

/** How long the small view stays hidden before its shop is let go. */
export const miniDropAfterMs = 300_000;

export const shop: Feature = {
  name: 'shop',
  element: 'stage',
  start(ctx) {
    const { element: host, makeStage, settings, activeStore, bus, life } = ctx;
    if (!host) return;
    const unacted = (event: ShopperEvent) => bus.emit('activity', { event, person: null });
    let stage: Stage | null = null;
    const selection = stageSelection(() => stage);
    // Who is inside, from every event the shop is given, whether or not a stage draws it.
    const roster = new ShopperRoster(() => settings.get().maxShoppers);
    // Shoppers put back into a shop made again: the page heard their events once already.
    const retold = new WeakSet<ShopperEvent>();

    const events: StageEvents = {
      onActivity: (event, person) => {
        if (!retold.has(event)) bus.emit('activity', { event, person });
      },
      onSelect: (person) => {
        if (selection.fromStage) bus.emit('select', person);
      },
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

    /** Events that came while the stage's code was still loading; it takes them once made. */
    const pending: ShopperEvent[] = [];
    let loading = false;
    /** What a stage about to go still holds un-acted goes on to the page, once. */
    const letGo = (gone: Stage) => {
      const held = [...gone.waiting.splice(0), ...[...gone.people.values()].flatMap((p) => p.queue.splice(0))];
      gone.stop();
      for (const event of held) if (!retold.has(event)) unacted(event);
    };

    // Gives up drawing: what the stage still holds un-acted goes on to the page, once.
    const cannotDraw = (error: unknown) => {
      console.error(error);
      const gone = stage;
      stage = null;
      if (gone) letGo(gone);
      for (const event of pending.splice(0)) if (!retold.has(event)) unacted(event);
      if (!life.stopped) showCannotDraw(host);
    };

    life.onStop(ctx.services.provide('shop', {
      personOf: (visitorId) => stage?.people.get(visitorId) ?? null,
      ingest: (event) => {
        roster.take(event, ctx.clock.now());
        if (stage) stage.ingest(event);
        else if (loading) pending.push(event);
        else unacted(event);
      },
      count: (event) => {
        // Nobody acts it out, drawn or not: who is inside stays as the shown events tell it.
        // The stage notes into today's memory under its store; without one nothing is noted.
        if (stage) todayMemory.note(event);
        bus.emit('counted', event);
      },
      get stage() { return stage; },
      reframe: () => {
        if (ctx.view === 'main') panelRoom();
      },
      get shoppers() { return stage && stage.ready !== false ? stage.people.size : roster.count(ctx.clock.now()); },
    }));
    life.onStop(() => stage?.stop());

    // Without the purchases wiring (the small view, no store) every type may be shown.
    const typeMayBeUsed = (type: string): boolean => {
      const economy = ctx.services.need('purchases');
      return !economy || typeUsable(economy.typeStanding(type));
    };
    const build = (look: string) => {
      stage?.build(look).catch(cannotDraw);
    };
    // The shop is framed beside the feed's rail, below the top bar and beside a drawer open on
    // the right, so the door, the doormat and the wall shelves are never under a panel.
    const panelRoom = () => {
      if (!stage) return;
      const hostRect = host.getBoundingClientRect();
      const rail = ctx.doc.getElementById('rail');
      const top = ctx.doc.getElementById('top');
      const railRect = rail && !rail.hidden ? rail.getBoundingClientRect() : null;
      const topRect = top ? top.getBoundingClientRect() : null;
      const shift = Number.parseFloat(host.style.getPropertyValue('--shift')) || 0;
      // Where the drawer and the host will stand once their slides end: their layout places.
      const drawer = ctx.doc.querySelector<HTMLElement>('.sheet.open:not(.left)');
      const hostRight = host.offsetLeft + host.offsetWidth + shift;
      const right = drawer && drawer.offsetWidth > 0 ? hostRight - drawer.offsetLeft + 12 : 0;
      stage.setPanelRoom?.(railRect && railRect.width > 0 ? railRect.right - (hostRect.left - shift) + 12 : 0, topRect && topRect.height > 0 ? topRect.bottom - hostRect.top : 0, right);
    };
    if (ctx.view === 'main') {
      life.listen(ctx.win, 'resize', panelRoom);
      if (typeof ResizeObserver === 'function') {
        const rail = ctx.doc.getElementById('rail');
        if (rail) life.observe(new ResizeObserver(panelRoom)).observe(rail);
      }
    }

    // A store without a colour of its own is dressed in its logo's: a known one goes into the
    // first build, one still to be read sets the store again once found.
    const takeLogoColour = (made: Stage) => {
      const logo = activeStore?.logo;
      const storage = pageStorage();
      const known = cachedLogoColour(logo, storage);
      if (known) made.store = { ...made.store, color: known };
      if (known !== undefined) return;
      logoColour(logo, { storage }).then((colour) => {
        if (colour && !life.stopped && stage === made) made.setStore({ ...made.store, color: colour });
      }, () => {});
    };

    const setUp = (made: Stage) => {
      stage = made;
      made.keepsQuality = ctx.view === 'main' && !isSelfTestQuery(ctx.query);
      const now = settings.get();
      made.maxPeople = now.maxShoppers;
      // The type in use is the setting's, which the purchases wiring keeps to a type the store may use.
      made.storeType = typeMayBeUsed(now.storeType) ? now.storeType : activeStore?.type ?? now.storeType;
      if (activeStore) {
        // The small view keeps no per-store records of the shop: it is given no handle.
        const handle = ctx.view === 'mini' ? '' : activeStore.handle;
        made.store = { name: activeStore.name, logo: activeStore.logo, domain: activeStore.domain, color: activeStore.color ?? null, handle };
        if (ctx.view === 'main' && !activeStore.color) takeLogoColour(made);
      } else if (ctx.view === 'mini') {
        // Nor without a store: the shop's own name would otherwise key a record of its own.
        made.store = { name: 'Pellax Vudi', handle: '' };
      }
      // One build with everything known; it overtakes the stage's own first build.
      build(now.look);
      if (ctx.view === 'main') panelRoom();
      for (const event of pending.splice(0)) made.ingest(event);
      bus.emit('shop-ready', null);
    };
    // The shop's code may come as a chunk of its own: the page's panels run while it loads.
    const make = () => {
      if (stage || loading || life.stopped) return;
      // The small view's shop starts with the shoppers the main window's shop holds now, as
      // its mirrored events tell them, not empty.
      if (ctx.view === 'mini') {
        for (const seed of roster.seeds(ctx.clock.now())) {
          const copy = { ...seed };
          retold.add(copy);
          pending.push(copy);
        }
      }
      try {
        if (!makeStage) throw new Error('this page has no means to draw the shop');
        // The main view's shop starts from the store's saved layout and saves every change to
        // it; the small view shows the default floor and never writes it.
        const made = makeStage(host, events, { layoutHandle: ctx.view === 'main' && activeStore ? activeStore.handle : null });
        if (!(made instanceof Promise)) {
          setUp(made);
          return;
        }
        loading = true;
        made.then((ready) => {
          loading = false;
          if (life.stopped) ready.stop();
          else setUp(ready);
        }, (error: unknown) => {
          loading = false;
          cannotDraw(error);
        });
      } catch (error) {
        cannotDraw(error);
      }
    };

    if (ctx.view === 'mini') {
      // The small view's window starts hidden and may never be opened: its shop is made when
      // it first shows, and let go once it has been hidden a while, which frees its drawing.
      let dropping: number | null = null;
      const visibility = () => {
        if (ctx.doc.visibilityState !== 'hidden') {
          if (dropping !== null) life.cancel(dropping);
          dropping = null;
          make();
        } else if (stage && dropping === null) {
          dropping = life.after(miniDropAfterMs, () => {
            dropping = null;
            const gone = stage;
            stage = null;
            if (gone) letGo(gone);
          });
        }
      };
      life.listen(ctx.doc, 'visibilitychange', visibility);
      visibility();
    } else {
      make();
    }

    // The panels' faces are the characters the visitors wear in the shop's look.
    setFaceCharacter((visitor) => characterFor(visitor, settings.get().look));
    life.onStop(() => setFaceCharacter(() => null));

    // Whoever selects (the feed, the profile, Escape, a drawer, arrange mode), the shop shows it.
    ctx.on('select', (person) => selection.put(person));

    ctx.on('settings-changed', ({ settings: changedTo, changed }) => {
      if (!stage) return;
      // A look change rebuilds the shop only when it differs from the look in force; once the
      // new look stands, what needs a place of its own in it is told.
      if (changed.has('look') && changedTo.look !== stage.look) {
        const rebuilt = stage;
        rebuilt.build(changedTo.look).then(() => {
          if (!life.stopped && stage === rebuilt && rebuilt.look === changedTo.look) bus.emit('look-applied', changedTo.look);
        }, cannotDraw);
      }
      // A type the store may not use is never shown: the purchases wiring sets the setting back.
      if (changed.has('storeType') && typeMayBeUsed(changedTo.storeType)) stage.setStoreType(changedTo.storeType);
      if (changed.has('maxShoppers')) stage.maxPeople = changedTo.maxShoppers;
    });
  },
};
