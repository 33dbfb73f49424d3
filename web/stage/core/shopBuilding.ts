// The Shop drawer's work on the shop: its entries, owning and placing pieces, their pictures,
// and the building work (an upper floor, more tiles) put up, taken out, paid ahead or refunded.
// It reaches the rest of the stage only through the needs it is handed.
import type * as THREE from 'three';
import type { StageEvents } from '../../app/stage-events';
import { cataloguePiece, shopCatalogue } from '../../service/shop-catalogue';
import { landingPoint, stripOf, workEntries, workIds, type WorkEntry, type WorkId } from '../interaction/buildingWork';
import { floorTaken, type TakenBox } from '../interaction/floorTaken';
import { bringThingsDown, looseMiddle, rememberThings, replaceOutdoors } from '../interaction/looseArrange';
import { turnsOnGround, type ArrangePick } from '../interaction/arrangePick';
import {
  addThing, addUpstairs, canGrow, canShrink, disownThing, grow, groundHeight, isOutdoors, ownsThing, ownThing, payAhead as payWorkAhead,
  refundWork, removeThing, removeUpstairs, setThingFloor, settleLayout, shrink, streetLevel, type LayoutState,
} from '../layout';
import type { ModelSet } from '../models/modelSet';
import type { Person } from '../people/person';
import type { AccessoryLookup, ShopBuild } from '../room/buildShop';
import { thingBounds, type LooseThing } from '../room/looseRegistry';
import { shopPieces } from '../room/pieceBuilders';
import { workThumbnailModel } from '../room/workModels';
import { thingEntry } from '../things/thingCatalogue';
import { renderThumbnail } from '../view/pieceThumbnail';
import type { StageState } from './stageState';

export type CatalogueEntry = WorkEntry | { id: string; name: string; group: string; price: number; owned: boolean };

export interface ShopBuildingNeeds {
  readonly state: StageState;
  readonly events: Pick<StageEvents<Person>, 'onLevel'>;
  shop(): ShopBuild | null;
  look(): string;
  assets(): ModelSet | null;
  /** The floor shown: 0 or 1. */
  level(): number;
  setLevel(level: number): void;
  renderer(): THREE.WebGLRenderer | null;
  /** The scene's lighting environment, which the pictures are lit by. */
  environment(): THREE.Texture | null;
  /** Every shopper and assistant. */
  people(): Person[];
  /** Builds the shop again in its look. */
  rebuild(): Promise<void>;
  looseThing(id: string): LooseThing | null;
  /** An object's rectangle on screen in page pixels; null without drawing or when it shows nothing. */
  screenBox(object: THREE.Object3D): { left: number; top: number; right: number; bottom: number } | null;
  pick(pick: ArrangePick): void;
  unpick(): void;
  reducedMotion(): boolean;
  stopped(): boolean;
}

const isWork = (id: string): id is WorkId => (workIds as readonly string[]).includes(id);

export class ShopBuilding {
  private readonly needs: ShopBuildingNeeds;
  private readonly layout: LayoutState;
  private pieceLookup: AccessoryLookup | null = null;
  private readonly thumbnails = new Map<string, string>();
  /** The piece placed by `addAccessory` but not shown yet, with the height it drops to. */
  private heldBack: { object: THREE.Object3D; y: number } | null = null;

  constructor(needs: ShopBuildingNeeds) {
    this.needs = needs;
    this.layout = needs.state.layout;
  }

  /** The Shop drawer's entries: the building work first, then every piece, owned when free or unlocked. */
  catalogue(): CatalogueEntry[] {
    return [
      ...workEntries(this.layout),
      ...shopCatalogue.map((p) => ({ id: p.id, name: p.name, group: p.group, price: p.price, owned: p.price === 0 || ownsThing(this.layout, p.id) })),
    ];
  }

  /** The shop things that have builders of their own, else the Shop's piece builders. */
  pieces(): AccessoryLookup {
    if (!this.pieceLookup) {
      const fallback = shopPieces(this.needs.state.cache);
      this.pieceLookup = (item) => thingEntry(item) ?? fallback(item);
    }
    return this.pieceLookup;
  }

  /** The piece becomes the store's. */
  unlock(id: string): void {
    if (cataloguePiece(id)) ownThing(this.layout, id);
  }

  /**
   * Places a copy of an owned piece (a street piece keeps its one copy), picks it and answers its
   * middle on screen; null, with nothing placed, when the item is unknown, not owned or the copy
   * could not be built.
   */
  async addAccessory(id: string, hidden = false): Promise<{ x: number; y: number } | null> {
    const piece = cataloguePiece(id);
    if (!piece || (piece.price > 0 && !ownsThing(this.layout, id))) return null;
    const existing = piece.kind === 'street' ? this.layout.added.find(([, item]) => item === id) : undefined;
    const n = existing ? existing[0] : addThing(this.layout, id);
    const looseId = `acc-${n}`;
    if (!existing && this.needs.level() === 1 && this.layout.upstairs && piece.kind !== 'street') setThingFloor(this.layout, looseId, true);
    await this.needs.rebuild();
    const thing = this.needs.looseThing(looseId);
    const box = thing ? this.needs.screenBox(thing.holder) : null;
    if (!thing || !box) {
      if (!existing) {
        removeThing(this.layout, looseId);
        if (thing) void this.needs.rebuild();
      }
      return null;
    }
    this.needs.pick({ kind: 'loose', id: looseId });
    if (hidden) {
      this.heldBack = { object: thing.holder, y: thing.holder.position.y };
      thing.holder.visible = false;
    }
    return { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 };
  }

  /** Shows the piece held back by `addAccessory`, dropping it in over 420 ms. */
  land(): void {
    const held = this.heldBack;
    this.heldBack = null;
    if (!held) return;
    held.object.visible = true;
    if (this.needs.reducedMotion()) return;
    const start = performance.now();
    const step = () => {
      const p = Math.min(1, (performance.now() - start) / 420);
      held.object.position.y = held.y + (1 - p) ** 2 * 0.45 * Math.abs(Math.cos(1.5 * Math.PI * p));
      if (p < 1 && !this.needs.stopped()) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }

  /** A 192 × 192 PNG address of a piece or building work; empty for an unknown id or without drawing. */
  thumbnail(id: string): string {
    const kept = this.thumbnails.get(id);
    if (kept !== undefined) return kept;
    const renderer = this.needs.renderer();
    if (!renderer) return '';
    const work = isWork(id);
    const entry = work ? null : this.pieces()(id);
    if (!work && !entry) return '';
    const cache = this.needs.state.cache;
    const site = { look: this.needs.look(), upstairs: this.layout.upstairs, shopWidth: this.layout.shopWidth, shopDepth: this.layout.shopDepth, cache };
    const object = work ? workThumbnailModel(cache, id) : entry!.build(this.needs.assets()?.props ?? new Map(), site);
    const picture = renderThumbnail(renderer, this.needs.environment(), object, entry?.kind === 'back' || entry?.kind === 'left');
    if (picture) this.thumbnails.set(id, picture);
    return picture;
  }

  canBuild(id: string): boolean {
    if (id === 'upstairs') return !this.layout.upstairs;
    if (id === 'tiles-wide' || id === 'tiles-deep') return canGrow(this.layout, stripOf(id)) > 0;
    return false;
  }

  async build(id: string): Promise<boolean> {
    if (!this.canBuild(id)) return false;
    const outside = this.movedOutdoors();
    if (id === 'upstairs') addUpstairs(this.layout);
    else if (!grow(this.layout, stripOf(id as WorkId))) return false;
    await this.needs.rebuild();
    this.replaceOutdoorThings(outside);
    this.needs.events.onLevel(this.needs.level());
    return true;
  }

  /** The things the merchant moved or turned that stand outdoors now. */
  movedOutdoors(): Set<string> {
    const ids = new Set<string>();
    for (const thing of this.layout.looseThings) {
      if (!turnsOnGround(thing) || thing.floor !== 0 || !this.layout.loose.has(thing.id)) continue;
      const [x, z] = looseMiddle(this.layout, thing);
      if (isOutdoors(this.layout, x, z) && groundHeight(this.layout, x, z) !== streetLevel) ids.add(thing.id);
    }
    return ids;
  }

  /** Puts those things back on the paving of the shop as it stands now. */
  replaceOutdoorThings(ids: ReadonlySet<string>): void {
    for (const thing of this.layout.looseThings) if (ids.has(thing.id)) replaceOutdoors(this.layout, thing);
  }

  /** What stands on the floor: [min x, min z, max x, max z, owner id, min y] of each shown mesh. */
  floorTaken(): TakenBox[] {
    const shop = this.needs.shop();
    if (!shop) return [];
    const owners = new Map<THREE.Object3D, string>();
    for (const [index, group] of shop.pieces) owners.set(group, `piece-${index}`);
    for (const thing of this.layout.looseThings) owners.set(thing.holder, thing.id);
    return floorTaken(shop.root, (node) => owners.get(node));
  }

  /** The top of a placed loose thing, 0 when there is none. */
  heightOf(id: string): number {
    const thing = this.needs.looseThing(id);
    if (!thing) return 0;
    const box = thingBounds(thing);
    return box.isEmpty() ? 0 : box.max.y;
  }

  private canUnbuild(id: string): boolean {
    if (id === 'upstairs') return this.layout.upstairs;
    if (id === 'tiles-wide' || id === 'tiles-deep') return canShrink(this.layout, stripOf(id)) > 0;
    return false;
  }

  /** Takes building work out; people and things on the lost floor come down to clear floor. */
  async unbuild(id: string): Promise<boolean> {
    if (!this.canUnbuild(id)) return false;
    this.needs.setLevel(0);
    this.needs.unpick();
    const stood = rememberThings(this.layout, this.layout.looseThings);
    const outside = this.movedOutdoors();
    let keepOff: number[] = [];
    if (id === 'upstairs') keepOff = removeUpstairs(this.layout).pieces;
    else shrink(this.layout, stripOf(id as WorkId));
    settleLayout(this.layout, keepOff);
    bringThingsDown(this.layout, stood);
    this.landPeople();
    await this.needs.rebuild();
    this.replaceOutdoorThings(outside);
    this.needs.events.onLevel(this.needs.level());
    return true;
  }

  /** People upstairs, on the stairs or beyond the floor (not those outside) land on free points. */
  landPeople(): void {
    const w = this.layout.shopWidth;
    const d = this.layout.shopDepth;
    for (const p of this.needs.people()) {
      const [x, z] = p.pos;
      if (x < 0) continue;
      if (p.floor === 0 && !p.onStairs && x <= w && z <= d) continue;
      const [lx, lz] = landingPoint(this.layout, x, z);
      p.land(lx, lz);
      if (p.staff) p.home = [lx, lz];
    }
  }

  /** Records building work as paid without building it; answers false when all of it is paid already. */
  payAhead(id: string): boolean {
    if (!isWork(id)) return false;
    return payWorkAhead(this.layout, id === 'upstairs' ? 'upstairs' : stripOf(id));
  }

  /** Undoes a purchase of building work as far as it is no longer paid. */
  async revoke(id: string): Promise<boolean> {
    if (!isWork(id)) {
      // A piece leaves with every copy placed in the shop.
      if (!disownThing(this.layout, id)) return false;
      await this.needs.rebuild();
      return true;
    }
    const steps = refundWork(this.layout, id === 'upstairs' ? 'upstairs' : stripOf(id));
    let any = false;
    for (let i = 0; i < steps; i++) {
      if (!(await this.unbuild(id))) break;
      any = true;
    }
    return any;
  }
}
