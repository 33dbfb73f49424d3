// The Shop drawer in the main view: opened by the top bar's Shop button, its rows from the
// stage's catalogue, paid for through the purchase wiring, and placed in the shop with the
// piece flying in from its row.
import type { Feature } from '../../app/page-context';
import { interactionOf } from '../../app/stage-interaction';
import type { PurchasesService } from '../../economy/purchases-service';
import { seasonDate, seasonOn } from '../../service/retail-seasons';
import { drawerEntries, type StageEntry } from './drawer-entries';
import { ShopDrawer } from './shop-drawer';

/** What other features ask of the Shop drawer. */
export interface ShopDrawerService {
  readonly open: boolean;
  setOpen(open: boolean): void;
  refresh(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    'shop-drawer': ShopDrawerService;
    purchases: PurchasesService;
  }
}

/** The stage's members the drawer uses, as far as the stage has them. */
interface DrawerStage {
  catalogue?(): StageEntry[];
  thumbnail?(id: string): string;
  unlock?(id: string): void;
  build_?(id: string): Promise<boolean>;
  canBuild?(id: string): boolean;
  unbuild_?(id: string): Promise<boolean>;
}

export const shopDrawer: Feature = {
  name: 'shop-drawer',
  element: 'accessories',
  start(ctx) {
    const { element: sheet, activeStore, services, doc, bus, life } = ctx;
    if (!sheet || !activeStore || ctx.view !== 'main') return;
    const button = doc.getElementById('open-shop');
    const stage = (): DrawerStage | null => (services.need('shop')?.stage ?? null) as DrawerStage | null;
    const purchases = () => services.need('purchases');
    const runningSeason = () => seasonOn(seasonDate(activeStore.timeZone, ctx.clock.now()))?.id ?? null;

    const drawer: ShopDrawer = new ShopDrawer(sheet, {
      catalogue: () => drawerEntries(stage()?.catalogue?.() ?? [], {
        bought: (id) => purchases()?.isBought(id) ?? false,
        season: runningSeason(),
        seasonPieceHint: (id) => purchases()?.seasonPieceHint(id) ?? 'Earned in its season',
      }),
      thumbnail: (id) => stage()?.thumbnail?.(id) ?? '',
      note: (group) => (group === 'Seasonal' ? purchases()?.seasonalNote() ?? null : null),
      credits: () => services.need('watch')?.credits ?? 0,
      stamps: () => purchases()?.stamps() ?? 0,
      spend: (price, currency, id) => purchases()?.spendForItem(price, currency, id) ?? false,
      howToEarn: () => services.need('settings-panel')?.open('credits', 'set-stamps'),
      buyCredits: () => services.need('watch')?.buyCredits(),
      unlock: (id) => {
        const wiring = purchases();
        if (wiring) wiring.unlockPiece(id);
        else stage()?.unlock?.(id);
      },
      add: (id, picture) => {
        stage()?.unlock?.(id);
        const arranging = services.need('arrange');
        if (arranging && !arranging.arranging) arranging.arrange(true);
        const fly = services.need('fly');
        if (fly) void fly.fly(id, picture);
        else void interactionOf(services.need('shop')?.stage).addAccessory?.(id);
      },
      build: async (id) => (await stage()?.build_?.(id)) ?? false,
      canBuild: (id) => stage()?.canBuild?.(id) ?? false,
      unbuild: async (id) => (await stage()?.unbuild_?.(id)) ?? false,
      toggled: (open) => {
        button?.setAttribute('aria-pressed', String(open));
        button?.classList.toggle('pressed', open);
        doc.body.classList.toggle('has-accessories', open);
        services.need('layout')?.layoutPanels();
      },
      after: (ms, fn) => void life.after(ms, fn),
      signal: life.signal,
    });

    const setOpen = (open: boolean) => {
      if (open === drawer.open) return;
      if (open) {
        bus.emit('select', null);
        bus.emit('drawer-opened', 'shop');
      }
      drawer.setOpen(open);
    };
    life.onStop(services.provide('shop-drawer', {
      get open() { return drawer.open; },
      setOpen,
      refresh: () => drawer.refresh(),
    }));
    if (button) life.listen(button, 'click', () => setOpen(!drawer.open));
    ctx.on('economy-changed', () => drawer.refresh());
    ctx.on('credits', () => drawer.refresh());
    ctx.on('select', (person) => {
      if (person) setOpen(false);
    });
    ctx.on('drawer-opened', (which) => {
      if (which !== 'shop') setOpen(false);
    });
  },
};
