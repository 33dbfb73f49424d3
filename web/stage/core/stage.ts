// The three-dimensional shop of one window: the renderer, the camera, the lights, the shop,
// its shop assistants and shoppers. `ingest` is the one way shopper events enter the shop;
// the stage answers through its `events`.
import * as THREE from 'three';
import type { StageEvents } from '../../app/stage-events';
import type { ShopperEvent, Visitor } from '../../service/events';
import { todayMemory, type TodayMemory } from '../../service/today-memory';
import { lookTable, type LookId } from '../kit/looks';
import { nightAmount } from '../kit/nightAmount';
import { applyStationLook, stationPlace, type LayoutState, type Point } from '../layout';
import { loadModels as loadLookModels, type ModelSet } from '../models/modelSet';
import { modelLooks } from '../models/modelTables';
import type { PersonFigure } from '../people/figure';
import { Person } from '../people/person';
import { buildShop, type ShopBuild } from '../room/buildShop';
import type { FrameCounts } from '../view/frameCounts';
import { disposeTrash } from '../things/displayPass';
import { LiveRounds } from '../things/liveRounds';
import type { ShownOrder } from '../boards/shopDressing';
import { setThingsSource } from '../things/thingViews';
import { roomColoursFor } from '../room/roomColours';
import type { SceneStore } from '../room/sceneStore';
import { BuildTurns } from './buildTurns';
import { Crowd } from './crowd';
import { LoadingCard } from './loadingCard';
import { OrderMoment } from './orderMoment';
import { StageLights } from './stageLights';
import { CatchUp } from './catchUp';
import { FramePainter } from './framePainter';
import { RenderLoop } from './renderLoop';
import { castShadows, StageQuality } from './stageQuality';
import { makeRenderer, webGraphics, type StageGraphics } from './stageRenderer';
import { stepThings } from './thingsFrame';
import { Pauses, warmUp } from './warmUp';
import { SpeechBubbles } from './speechBubbles';
import { SelectionRing } from './selectionRing';
import { AssistantCall } from './assistantCall';
import { StreetHandOff } from './streetHandOff';
import { ShopBuilding, type CatalogueEntry } from './shopBuilding';
import { freshSaid, type Said } from './shopSaid';
import { StagePeople } from './stagePeople';
import { buildOutside, type Outside } from '../outside/streetOutside';
import type { Bird } from '../outside/streetBirds';
import { setCatWorld } from '../character/catPlaces';
import { tillSeat } from '../character/catMoves';
import { coatStandBuilt, quietLevel } from '../seasons/thingEntries';
import { StaffAprons } from '../character/staffAprons';
import { accessoryState } from '../things/thingViews';
import { storePalette } from '../room/sceneStore';
import { findPath } from '../paths/findPath';
import { freeFloorPoint } from '../paths/spots';
import { thingBounds, type LooseThing } from '../room/looseRegistry';
import type { TakenBox } from '../interaction/floorTaken';
import { ArrangeMode } from './arrangeMode';
import { ShopHits, type ScreenBox } from './shopHits';
import { StagePointer } from './stagePointer';
import { storeKey } from './storeKey';
import { freshStageState, type StageState } from './stageState';
import type { Seat } from '../people/claims';
import { pageStorage, type KeyValueStorage } from '../../settings/storage';
import { shopFraming, type CameraPose } from '../view/cameraPose';
import { CameraRig } from './cameraRig';
import { newTrophies, TrophyPops } from '../interaction/trophyPops';
import { detachThingClicks, setThingClickGate } from '../things/thingCards';
import type { ArrangePick, PickDescription } from '../interaction/arrangePick';
import {
  loadLayout, pieceFloor, upperFloorHeight, hasUpstairs,
} from '../layout';
import { defaultPieces } from '../layout/layoutTables';
import { qualityLook, type QualityGovernor } from '../view/renderQuality';
import { townFolkLayer, VoduBackdrop } from '../town/voduBackdrop';
import { StreetOfShops, type StreetHouse } from '../street/streetOfShops';

export type StageStore = SceneStore;

export interface StageOptions {
  /** No renderer and no drawing: the simulation alone (tests and benchmarks). */
  headless?: boolean;
  loadModels?: (look: string, storeType: string) => Promise<ModelSet | null>;
  makeFigure?: (visitor: Visitor, staff: boolean) => PersonFigure;
  reducedMotion?: () => boolean;
  random?: () => number;
  /** This stage's own changing state; a fresh one unless a test hands one in. */
  state?: StageState;
  /** Makes the renderer and the scene's lighting environment; tests pass ones that need no graphics card. */
  graphics?: StageGraphics;
  /** Where the render quality is remembered; the page's local storage unless a test hands one in. */
  storage?: KeyValueStorage | null;
  /** Today's memory of the store; the page's own when absent. */
  memory?: TodayMemory;
  /** Milliseconds since the epoch. */
  now?: () => number;
  /**
   * The store whose saved layout the shop starts from, read before the first build; from then on
   * every change is saved under it. Absent (the small view, tests) keeps the default floor and saves nothing.
   */
  layoutHandle?: string;
  /** Milliseconds of a steady clock that times the catch-up's slices; the page's own unless a test hands one in. */
  monotonic?: () => number;
  /** Runs the next slice of a catch-up once the page has had its turn; a zero-delay timer unless a test hands one in. */
  yieldTo?: (next: () => void) => void;
}

export type { StageGraphics } from './stageRenderer';


function reducedMotionQuery(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

export class Stage {
  readonly host: HTMLElement;
  readonly events: StageEvents<Person>;
  readonly crowd: Crowd;
  readonly state: StageState;
  /** This stage's floor layout (its state's). */
  readonly layout: LayoutState;
  private shopStore: StageStore = { name: 'Pellax Vudi' };
  storeType = 'fashion';
  look = 'soft-clay';
  assets: ModelSet | null = null;
  shop: ShopBuild | null = null;
  ready = false;
  warming = false;
  /** The look the shop on the scene was built in; `look` moves on as soon as a new build starts. */
  private shopLook = '';
  readonly waiting: ShopperEvent[] = [];
  selected: Person | null = null;
  followed: Person | null = null;
  alone = false;
  level = 0;
  /** The camera, its controls, framing and flights. */
  private readonly rig: CameraRig;
  readonly said: Said = freshSaid();
  products: Array<{ image?: string | null }> = [];
  lastOrder: ShownOrder | null = null;
  trophies: Array<{ id: string; label?: string }> = [];
  readonly productPics = new Map<string, string | null>();
  /** Picture addresses that failed to load in a bubble; they are never asked for again. */
  readonly brokenPics = new Set<string>();
  readonly renderer: THREE.WebGLRenderer | null = null;
  /** The town drawn behind the shop; none without drawing. */
  backdrop: VoduBackdrop | null = null;
  private readonly options: StageOptions;
  /** The shoppers and assistants with their figures, seats and door. */
  private readonly people_: StagePeople;
  /** The assistant calling for attention. */
  private readonly assistantCall: AssistantCall;
  /** The Shop drawer's pieces and the building work. */
  private readonly building: ShopBuilding;
  /** Stepping out onto the street of shops and back. */
  private readonly streetHandOff: StreetHandOff;
  private readonly memory: TodayMemory;
  private readonly arrangeMode: ArrangeMode;
  /** What lies under the pointer, and where things show on the page. */
  private readonly hits: ShopHits;
  private readonly pointer: StagePointer;
  private readonly turns = new BuildTurns();
  /** Pays off the shop time owed in slices. */
  private readonly catchUp: CatchUp;
  /** The render quality applied and remembered. */
  private readonly qualities: StageQuality;
  /** The frame loop and the slow timer. */
  private readonly loop: RenderLoop;
  /** The render passes of a frame and their cost. */
  private readonly painter: FramePainter;
  /** Ends the short waits of a warm-up under way. */
  private readonly pauses = new Pauses();
  private readonly scene = new THREE.Scene();
  private loading: LoadingCard | null = null;
  /** The people's speech bubbles over the drawing. */
  private readonly bubbles: SpeechBubbles;
  /** The ring under the selected shopper. */
  private readonly ring: SelectionRing;
  /** The sky and the sun through day and night. */
  private readonly lighting: StageLights;
  /** An order's flash and coins. */
  private readonly moment = new OrderMoment();
  private outside: Outside | null = null;
  private readonly aprons = new StaffAprons();
  /** The birds on the pavement outside. */
  birds: Bird[] = [];
  private stopped = false;
  /** Undoes what the stage hooked into the page: listeners, the size observer, the loading hook. */
  private readonly unhooks: Array<() => void> = [];

  constructor(host: HTMLElement, events: StageEvents<Person>, options: StageOptions = {}) {
    this.host = host;
    this.events = events;
    this.options = options;
    this.state = options.state ?? freshStageState();
    this.layout = this.state.layout;
    this.painter = new FramePainter(this.scene, host);
    this.catchUp = new CatchUp({
      step: (dt) => this.step(dt),
      stopped: () => this.stopped,
      monotonic: options.monotonic,
      yieldTo: options.yieldTo,
    });
    this.qualities = new StageQuality({
      storage: () => (options.storage !== undefined ? options.storage : pageStorage()),
      now: () => this.wallNow(),
      renderer: () => this.renderer,
      shoppers: () => this.crowd.people.values(),
      staff: () => this.crowd.staff,
      sunShadows: (on) => this.lighting.setShadows(on),
      resize: () => this.resize(),
    });
    this.loop = new RenderLoop({
      doc: host.ownerDocument,
      advance: () => this.advance(),
      behind: () => this.behind,
      draw: () => this.draw(),
      governor: this.qualities.governor,
      setQuality: (level) => this.setQuality(level),
      street: () => this.street,
      stopped: () => this.stopped,
    });
    this.hits = new ShopHits({
      layout: this.layout,
      canvas: () => this.renderer?.domElement ?? null,
      camera: () => this.camera,
      level: () => this.level,
      shoppers: () => this.crowd.people.values(),
      staff: () => this.crowd.staff,
      shop: () => this.shop,
      birds: () => this.birds,
    });
    this.arrangeMode = new ArrangeMode({
      layout: this.layout,
      events: this.events,
      shop: () => this.shop,
      staff: () => this.crowd.staff,
      level: () => this.level,
      street: () => this.street,
      storeType: () => this.storeType,
      under: (ray) => this.hits.under(ray),
      rebuild: () => void this.build(this.look),
      setLevel: (level) => this.setLevel(level),
      holdCamera: (on) => {
        if (this.controls) this.controls.enabled = !on && !this.flight;
      },
      cursor: (look) => {
        if (this.renderer) this.renderer.domElement.style.cursor = look;
      },
      showSignLevel: () => this.showSignLevel(),
    });
    this.pointer = new StagePointer({
      events: this.events,
      hits: this.hits,
      arrange: this.arrangeMode,
      street: () => this.street,
      streetView: () => this.streetView,
      level: () => this.level,
      staff: () => this.crowd.staff,
      callerIndex: () => this.caller,
      select: (person) => this.select(person),
      follow: (person) => this.follow(person),
      wave: (assistant) => assistant.hello(this.crowd.now, this.towardsCamera(assistant), 1.6),
      ringBell: () => {
        this.doorHeld = 0.9;
        this.bellSwing = 1.2;
      },
      reducedMotion: () => this.reducedMotion(),
      cursor: (look) => {
        if (this.renderer) this.renderer.domElement.style.cursor = look;
      },
    });
    this.lighting = new StageLights({
      host,
      scene: this.scene,
      night: this.state.night,
      backdrop: () => this.backdrop,
      look: () => this.look,
    });
    this.bubbles = new SpeechBubbles({
      host,
      productPics: this.productPics,
      brokenPics: this.brokenPics,
      reducedMotion: () => this.reducedMotion(),
    });
    this.ring = new SelectionRing(host);
    this.rig = new CameraRig({
      host,
      street: () => this.street,
      arranging: () => this.arranging,
      reducedMotion: () => this.reducedMotion(),
      shopFraming: () => {
        const [w, d] = this.size;
        return shopFraming(w, d, this.level === 1);
      },
    });
    this.memory = options.memory ?? todayMemory;
    this.people_ = new StagePeople({
      state: this.state, headless: options.headless === true, makeFigure: options.makeFigure, events, memory: this.memory,
      said: this.said, scene: this.scene,
      shop: () => this.shop, assets: () => this.assets, look: () => this.look, level: () => this.level,
      street: () => this.street, arranging: () => this.arranging, alone: () => this.alone,
      selected: () => this.selected, followed: () => this.followed,
      select: (person) => this.select(person), follow: (person) => this.follow(person),
      replaced: (old, fresh) => {
        if (this.selected === old) this.selected = fresh;
        if (this.followed === old) this.followed = fresh;
      },
      reducedMotion: () => this.reducedMotion(),
      figureShadows: () => qualityLook(this.quality, 1).figureShadows,
      castShadows: (person, on) => this.castShadows(person, on),
      dropBubble: (person) => this.dropBubble(person),
      celebrate: (now) => this.celebrate(now),
    });
    this.crowd = this.people_.crowd;
    this.building = new ShopBuilding({
      state: this.state, events,
      shop: () => this.shop, look: () => this.look, assets: () => this.assets,
      level: () => this.level, setLevel: (level) => this.setLevel(level),
      renderer: () => this.renderer, environment: () => this.scene.environment,
      people: () => [...this.crowd.people.values(), ...this.crowd.staff],
      rebuild: () => this.build(this.look),
      looseThing: (id) => this.looseThing(id), screenBox: (object) => this.screenBox(object),
      pick: (pick) => this.setPicked(pick), unpick: () => this.unpick(),
      reducedMotion: () => this.reducedMotion(), stopped: () => this.stopped,
    });
    this.streetHandOff = new StreetHandOff({
      host, headless: options.headless === true, state: this.state, events,
      unhook: (undo) => this.unhooks.push(undo), drawing: () => this.renderer !== null,
      look: () => this.look, assets: () => this.assets, size: () => this.size,
      camera: () => this.camera, pose: () => this.pose(), flightEnd: () => this.flight?.to ?? null,
      flyTo: (pose) => this.flyTo(pose), returnPose: () => this.returnPose, setReturnPose: (pose) => { this.returnPose = pose; },
      endShopMoments: () => this.endShopMoments(), placeLights: () => this.placeLights(),
      setShadowReach: (reach) => this.setShadowReach(reach), relight: () => this.relight(),
    });
    this.assistantCall = new AssistantCall({
      staff: () => this.crowd.staff, now: () => this.crowd.now, camera: () => this.camera, theta: () => this.pose().theta,
    });
    setCatWorld(() => ({
      path: (from, to) => [from, ...findPath(this.layout, from, to, 0)],
      tillSpot: () => {
        const place = stationPlace(this.layout, 'counter');
        const first = place.spots[0];
        const last = place.spots[place.spots.length - 1];
        if (!first || !last || place.floor !== 0 || !this.shop?.pieces.has(12)) return null;
        const seat = tillSeat(place.look, first, last);
        return freeFloorPoint(this.layout, seat.at[0], seat.at[1], 0) ? seat : null;
      },
    }));
    this.memory.setStore(storeKey(this.shopStore));
    // The shop's things read the memory this stage notes into.
    setThingsSource({ today: this.memory });
    if (!options.headless) this.startDrawing();
    // A cheaper level saved by an earlier run, applied once the page has started.
    const restore = setTimeout(() => {
      const saved = this.qualities.saved();
      if (saved !== null && !this.stopped) this.setQuality(saved, false);
    }, 0);
    this.unhooks.push(() => clearTimeout(restore));
    if (options.layoutHandle) loadLayout(this.layout, options.layoutHandle);
    void this.build('soft-clay');
    if (!options.headless) this.startClock();
  }

  // ---- public surface ----

  /** The store the shop is dressed for; today's memory follows it. */
  get store(): StageStore {
    return this.shopStore;
  }

  set store(store: StageStore) {
    this.shopStore = store;
    this.memory.setStore(storeKey(store));
  }

  get people(): Map<string, Person> {
    return this.crowd.people;
  }

  get staff(): Person[] {
    return this.crowd.staff;
  }

  get maxPeople(): number {
    return this.crowd.maxPeople;
  }

  set maxPeople(n: number) {
    this.crowd.maxPeople = Number.isFinite(n) && n >= 0 ? Math.floor(n) : 30;
  }

  get now(): number {
    return this.crowd.now;
  }

  get hasUpstairs(): boolean {
    return hasUpstairs(this.layout);
  }

  get size(): [number, number] {
    return [this.layout.shopWidth, this.layout.shopDepth];
  }

  get following(): boolean {
    return this.followed !== null;
  }

  /** Takes one shopper event in. */
  ingest(event: ShopperEvent): void {
    if (this.stopped) return;
    if (!this.ready) {
      this.waiting.push(event);
      return;
    }
    this.people_.note(event);
    this.crowd.ingest(event);
  }

  /** One simulation step of dt seconds. */
  step(dt: number): void {
    if (!this.ready) return;
    this.crowd.step(dt);
  }

  /**
   * Simulates the wall time since the last advance, at most five minutes of it. A long catch-up
   * runs in slices of about 40 ms with the page free in between; answers the seconds simulated
   * in this slice.
   */
  advance(wallMs = performance.now()): number {
    return this.catchUp.advance(wallMs);
  }

  /**
   * The box around what an object of the scene shows of itself, in shop coordinates: its solid
   * parts, without hidden ones or the arranging hints and glows around it; null when it has none.
   */
  boundsOf(object: THREE.Object3D): THREE.Box3 | null {
    const box = thingBounds({ holder: object });
    return box.isEmpty() ? null : box;
  }

  /** Seconds of shop time still to catch up on. */
  get behind(): number {
    return this.catchUp.behind;
  }

  setStore(store: StageStore): void {
    this.store = { ...store, name: typeof store.name === 'string' && store.name ? store.name : 'Pellax Vudi' };
    void this.build(this.look);
  }

  setStoreType(type: string): void {
    if (type === this.storeType) return;
    this.storeType = type;
    void this.build(this.look);
  }

  setDaylight(hour: number | null): void {
    this.nightTo = hour === null ? 0 : nightAmount(hour);
    if (!this.ready || this.hidden()) {
      this.night = this.nightTo;
      this.relight();
    }
  }

  productImage(handle: string, address: string | null): void {
    this.productPics.set(handle, address);
  }

  showProducts(products: Array<{ image?: string | null }>): void {
    this.products = products.filter((p) => typeof p.image === 'string' && p.image).slice(0, 9);
    this.shop?.own.showProducts(this.products);
  }

  showLastOrder(order: ShownOrder | null): void {
    this.lastOrder = order;
    this.shop?.own.showLastOrder(order);
  }

  setTrophies(trophies: Array<{ id: string; label?: string }>): void {
    const fresh = newTrophies(this.trophies, trophies);
    this.trophies = trophies;
    this.shop?.own.setTrophies(trophies);
    if (this.reducedMotion()) return;
    const now = performance.now();
    for (const id of fresh) {
      const trophy = this.shop?.own.front?.shelf.mesh(id);
      if (trophy) this.pops.start(trophy, now);
    }
  }

  /** Trophies new on the shelf, popping in. */
  private readonly pops = new TrophyPops();

  /** Decides the render quality from the frames' gaps. */
  get governor(): QualityGovernor {
    return this.qualities.governor;
  }

  get quality(): number {
    return this.governor.quality;
  }

  get holdQuality(): boolean {
    return this.governor.hold;
  }

  set holdQuality(on: boolean) {
    this.governor.hold = on;
  }

  /**
   * Whether a level set here is remembered for the next start: only the main window's shop
   * outside a self-test, so a small or measured window never sets the main window's level.
   */
  get keepsQuality(): boolean {
    return this.qualities.keeps;
  }

  set keepsQuality(on: boolean) {
    this.qualities.keeps = on;
  }

  /**
   * Sets the render quality, 0 (fullest) to 4 (cheapest). Back at 0 every figure casts its
   * shadow again, so a machine that recovers looks as it did before it slowed down.
   */
  setQuality(level: number, save = true): void {
    this.qualities.set(level, save);
  }

  private wallNow(): number {
    return (this.options.now ?? Date.now)();
  }

  private hidden(): boolean {
    const doc = (this.host as { ownerDocument?: Document }).ownerDocument;
    return doc?.visibilityState === 'hidden';
  }

  private castShadows(person: Person, on: boolean): void {
    castShadows(person.root, on);
  }

  select(person: Person | null): void {
    if (this.followed && this.followed !== person) this.follow(null);
    this.selected = person;
    if (person) person.hello(this.crowd.now, this.towardsCamera(person), 1.6);
    else this.alone = false;
    this.crowd.rules.makeRoom(person, [...this.crowd.people.values()]);
    this.events.onSelect(person);
  }

  /** A point ten tiles from a person in the camera's direction. */
  private towardsCamera(person: Person): Point {
    return this.rig.towards(person.pos);
  }

  follow(person: Person | null): void {
    const next = person && !person.gone && !this.street && [...this.crowd.people.values()].includes(person) ? person : null;
    if (next === this.followed) return;
    this.followed = next;
    if (next) {
      if (!next.onStairs) this.setLevel(next.floor);
      if (this.selected !== next) this.select(next);
      this.followed = next;
    }
    this.events.onFollow?.(next);
  }

  /** Moves the camera after the followed shopper, or ends the follow. */
  private glide(f: number): void {
    const p = this.followed;
    if (!p) return;
    if (p.gone || (p.leaving && p.pos[0] < 0.2) || (!p.onStairs && p.floor !== this.level)) {
      this.follow(null);
      return;
    }
    this.rig.glide(p.pos, f);
  }

  showAlone(on: boolean): void {
    this.alone = on && this.selected !== null;
  }

  /** Shows the ground floor (0) or the upper floor (1). */
  setLevel(level: number): void {
    const next = level === 1 && this.layout.upstairs ? 1 : 0;
    if (next === this.level) return;
    this.unpick();
    this.level = next;
    if (this.selected && !this.selected.onStairs && this.selected.floor !== next) this.select(null);
    if (this.shop?.upper) this.shop.upper.visible = next === 1;
    if (this.shop?.landing) this.shop.landing.visible = next === 0;
    for (const [index, group] of this.shop?.pieces ?? []) group.visible = next === 1 || pieceFloor(this.layout, index) === 0;
    for (const thing of this.shop?.loose ?? []) thing.holder.visible = next === 1 || thing.floor === 0;
    this.showSignLevel();
    this.frame();
    this.events.onLevel(next);
  }

  /** The store sign hangs on the front of the floor shown: it rises with the upper floor. */
  private showSignLevel(): void {
    const sign = this.looseThing('sign');
    if (!sign) return;
    sign.holder.position.y = this.level === 1 ? upperFloorHeight : 0;
    sign.holder.updateMatrixWorld(true);
  }

  /** The assistant calls for attention with an icon, or stops. */
  call(icon: string | null): void {
    this.assistantCall.call(icon);
  }

  /** The calling assistant's index, null while none calls. */
  get caller(): number | null {
    return this.assistantCall.caller;
  }

  /** The assistant whose home lies nearest a shopper. */
  staffNear(person: Person): number {
    return this.people_.staffNear(person);
  }

  // ---- building work ----

  /** The Shop drawer's entries: the building work first, then every piece, owned when free or unlocked. */
  catalogue(): CatalogueEntry[] {
    return this.building.catalogue();
  }

  /** The piece becomes the store's. */
  unlock(id: string): void {
    this.building.unlock(id);
  }

  /**
   * Places a copy of an owned piece (a street piece keeps its one copy), picks it and answers its
   * middle on screen; null, with nothing placed, when the item is unknown, not owned or the copy
   * could not be built.
   */
  addAccessory(id: string, hidden = false): Promise<{ x: number; y: number } | null> {
    return this.building.addAccessory(id, hidden);
  }

  /** Shows the piece held back by `addAccessory`, dropping it in over 420 ms. */
  land(): void {
    this.building.land();
  }

  /** A 192 × 192 PNG address of a piece or building work; empty for an unknown id or without drawing. */
  thumbnail(id: string): string {
    return this.building.thumbnail(id);
  }

  canBuild(id: string): boolean {
    return this.building.canBuild(id);
  }

  build_(id: string): Promise<boolean> {
    return this.building.build(id);
  }

  /** What stands on the floor: [min x, min z, max x, max z, owner id, min y] of each shown mesh. */
  floorTaken(): TakenBox[] {
    return this.building.floorTaken();
  }

  /** The top of a placed loose thing, 0 when there is none. */
  heightOf(id: string): number {
    return this.building.heightOf(id);
  }

  /** Takes building work out; people and things on the lost floor come down to clear floor. */
  unbuild_(id: string): Promise<boolean> {
    return this.building.unbuild(id);
  }

  /** People upstairs, on the stairs or beyond the floor (not those outside) land on free points. */
  landPeople(): void {
    this.building.landPeople();
  }

  /** Records building work as paid without building it; answers false when all of it is paid already. */
  payAhead(id: string): boolean {
    return this.building.payAhead(id);
  }

  /** Undoes a purchase of building work as far as it is no longer paid. */
  revoke(id: string): Promise<boolean> {
    return this.building.revoke(id);
  }

  // ---- arranging ----

  get arranging(): boolean {
    return this.arrangeMode.arranging;
  }

  /** The thing picked while arranging. */
  get picked(): ArrangePick | null {
    return this.arrangeMode.picked;
  }

  arrange(on: boolean): void {
    this.arrangeMode.arrange(on);
  }

  private unpick(): void {
    this.arrangeMode.unpick();
  }

  /** The loose thing of the shop standing now under an id. */
  private looseThing(id: string): LooseThing | null {
    return this.arrangeMode.looseThing(id);
  }

  describe(pick: ArrangePick): PickDescription | null {
    return this.arrangeMode.describe(pick);
  }

  private setPicked(pick: ArrangePick | null): void {
    this.arrangeMode.setPicked(pick);
  }

  turnPicked(): void {
    this.arrangeMode.turnPicked();
  }

  carryPicked(): void {
    this.arrangeMode.carryPicked();
  }

  removePicked(): boolean {
    return this.arrangeMode.removePicked();
  }

  resetLayout(): void {
    this.arrangeMode.resetLayout();
  }

  /** Moves what is held so that its middle comes to (x, z), as far as it may go. */
  dragTo(pick: ArrangePick, x: number, z: number): void {
    this.arrangeMode.dragTo(pick, x, z);
  }

  /** A dragged thing is let go: it settles where it fits, and assistants it covers step aside. */
  dropped(pick: ArrangePick): void {
    this.arrangeMode.dropped(pick);
  }

  /** The armchairs' seats; none while arranging or on the street. */
  seats(): Seat[] {
    return this.people_.seats();
  }

  /** The nearest free seat within reach of a person. */
  freeSeat(person: Person): Seat | null {
    return this.people_.freeSeat(person);
  }

  // ---- building ----

  /** Loads a look's models and rebuilds everything; the newest build wins. */
  async build(look: string): Promise<void> {
    if (this.stopped) return;
    this.look = look;
    const turn = this.turns.begin();
    const card = this.loading?.begin(this.store.name, !this.ready) ?? 0;
    const load = this.options.loadModels ?? ((l: string, t: string) => loadLookModels(this.state.cache, l, t));
    const set = (modelLooks as readonly string[]).includes(look) ? await load(look, this.storeType).catch(() => null) : null;
    if (!this.turns.isLatest(turn) || this.stopped) return;
    this.warming = true;
    this.governor.rebuilt();
    this.state.cache.emptyShapes();
    applyStationLook(this.layout, look, this.storeType);
    this.assets = set;
    const lookChanged = this.shopLook !== '' && this.shopLook !== look;
    if (!this.options.headless) this.replaceShop();
    // Another look builds another paving: what the merchant set outside goes back onto it.
    if (lookChanged) this.building.replaceOutdoorThings(this.building.movedOutdoors());
    this.people_.replaceStaff();
    this.people_.replaceShoppers();
    const firstReady = !this.ready;
    this.ready = true;
    if (firstReady) for (const event of this.waiting.splice(0)) this.ingest(event);
    if (!this.options.headless) await this.warm(turn);
    if (!this.turns.isLatest(turn)) return;
    this.warming = false;
    this.draw();
    this.loading?.end(card);
  }

  private replaceShop(): void {
    const old = this.shop;
    if (old) this.scene.remove(old.root);
    this.shop = buildShop(this.layout, this.state.cache, roomColoursFor(this.look, this.storeType), this.assets?.props ?? new Map(), this.store, this.storeType, this.building.pieces());
    this.pops.clear();
    this.shopLook = this.look;
    this.scene.add(this.shop.root);
    this.shop.own.showProducts(this.products);
    this.shop.own.showLastOrder(this.lastOrder);
    this.shop.own.setTrophies(this.trophies);
    old?.own.dispose();
    if (old) disposeTrash(old.trash);
    this.liveRounds.reset();
    this.shop.van?.park(this.arranging);
    if (this.outside) {
      this.scene.remove(this.outside.group);
      disposeTrash(this.outside.trash);
    }
    this.outside = buildOutside(this.state.cache, this.assets?.props ?? new Map(), this.layout.shopWidth, this.layout.shopDepth, this.look === 'village');
    this.birds = this.outside.birds;
    this.scene.add(this.outside.group);
    this.scene.background = new THREE.Color(lookTable[this.look as LookId]?.bg ?? '#ecdccb');
    this.buildTown();
    this.moment.hideCoins();
    if (!this.layout.upstairs) this.level = 0;
    if (this.shop.upper) this.shop.upper.visible = this.level === 1;
    this.showSignLevel();
    this.frame();
  }

  /** The town behind the shop, built again with every shop; the shop is then drawn over it. */
  private buildTown(): void {
    this.backdrop ??= new VoduBackdrop();
    const [w, d] = this.size;
    this.backdrop.build(this.state.cache, '#b7aba2', lookTable[this.look as LookId]?.bg ?? '#ecdccb', this.assets?.props ?? null, this.look === 'village', [w / 2, d / 2], this.assets?.shoppers ?? null);
    if (this.backdrop.folkRoot.parent !== this.scene) this.scene.add(this.backdrop.folkRoot);
    // The townspeople are drawn in a pass of their own; the shop's lights light them too.
    this.scene.traverse((node) => { if ((node as THREE.Light).isLight) node.layers.enable(townFolkLayer); });
    this.scene.background = null;
    this.relight();
    this.streetHandOff.followLook();
  }

  // ---- the street of shops ----

  /** Steps out onto the street with these houses, or back into the shop (null). */
  showStreet(houses: StreetHouse[] | null): void {
    this.streetHandOff.show(houses);
  }

  /** Whether the street of shops is shown in place of the shop. */
  get street(): boolean {
    return this.streetHandOff.on;
  }

  /** The street of shops, made the first time it is shown for a look and model set. */
  get streetView(): StreetOfShops | null {
    return this.streetHandOff.view;
  }

  /** Pixels of the window the store drawer covers while the street is shown. */
  get streetRoom(): number {
    return this.streetHandOff.room;
  }

  set streetRoom(px: number) {
    this.streetHandOff.room = px;
  }

  /** What the shop was doing that has no place on the street: arranging, following, hovering, bubbles, the order's flash. */
  private endShopMoments(): void {
    if (this.arranging) this.arrange(false);
    this.select(null);
    this.follow(null);
    this.hoverAt(null);
    for (const person of [...this.crowd.people.values(), ...this.crowd.staff]) this.dropBubble(person);
    this.moment.end();
    this.lift = 0;
  }

  /** The sky, the sun and its aim point light whichever scene is drawn: the shop's or the street's. */
  private placeLights(): void {
    this.lighting.placeIn(this.street && this.streetView ? this.streetView.root : this.scene);
  }

  private setShadowReach(reach: number): void {
    this.lighting.setShadowReach(reach);
  }

  private reducedMotion(): boolean {
    return (this.options.reducedMotion ?? reducedMotionQuery)();
  }

  private shown(person: Person): boolean {
    return this.people_.shown(person);
  }

  /** The order's light and, with the counter in the shop, its coins; none on the street or with reduced motion. */
  private celebrate(now: number): void {
    if (!this.street && !this.reducedMotion()) this.moment.start(now, this.shop?.pieces.get(12), this.options.random ?? Math.random);
  }

  /** How far the front door stands open, 0 to 1. */
  get doorOpen(): number {
    return this.people_.door.open;
  }

  /** Seconds the front door is still held open. */
  get doorHeld(): number {
    return this.people_.door.held;
  }

  set doorHeld(seconds: number) {
    this.people_.door.held = seconds;
  }

  /** Seconds of the bell's swing still to come. */
  get bellSwing(): number {
    return this.people_.door.bellSwing;
  }

  set bellSwing(seconds: number) {
    this.people_.door.bellSwing = seconds;
  }

  // ---- drawing ----

  private startDrawing(): void {
    const doc = this.host.ownerDocument;
    const graphics = this.options.graphics ?? webGraphics;
    this.loading = new LoadingCard(this.host);
    const progress = (_url: string, loaded: number, total: number) => this.loading?.step(0.75 * loaded / Math.max(1, total));
    THREE.DefaultLoadingManager.onProgress = progress;
    this.unhooks.push(() => {
      if (THREE.DefaultLoadingManager.onProgress === progress) THREE.DefaultLoadingManager.onProgress = () => {};
    });
    // Antialiasing is fixed when the drawing surface is made: a machine that needed one of the
    // cheapest levels last time starts without it.
    const look = qualityLook(this.quality, globalThis.devicePixelRatio || 1);
    const renderer = makeRenderer(graphics, (this.qualities.saved() ?? 0) < 3, look);
    this.painter.attach(renderer);
    (this as { renderer: THREE.WebGLRenderer | null }).renderer = renderer;
    this.host.append(renderer.domElement);
    const shade = doc.createElement('div');
    shade.className = 'shade';
    this.host.append(shade, this.bubbles.makeLayer(doc));
    this.unhooks.push(() => shade.remove());
    const [w, d] = this.size;
    this.unhooks.push(this.rig.attach(renderer.domElement, shopFraming(w, d, false)));
    this.scene.environment = graphics.environment(renderer);
    this.scene.environmentIntensity = this.envBase;
    this.lighting.attach(w, d, look.shadowMaps);
    this.moment.attach(this.scene);
    this.unhooks.push(this.ring.attach(this.scene));
    const observer = new ResizeObserver(() => this.resize());
    observer.observe(this.host);
    this.unhooks.push(() => observer.disconnect());
    this.resize();
    const canvas = renderer.domElement;
    const listen = <K extends keyof HTMLElementEventMap>(name: K, fn: (e: HTMLElementEventMap[K]) => void) => {
      canvas.addEventListener(name, fn);
      this.unhooks.push(() => canvas.removeEventListener(name, fn));
    };
    // The things' own click handling (cards, the cat's tap) works only while the shop is shown.
    setThingClickGate(canvas, () => !this.street && !this.stopped);
    this.unhooks.push(() => detachThingClicks(canvas));
    this.pointer.hook(listen);
  }

  private startClock(): void {
    this.unhooks.push(this.loop.startClock());
  }

  private startLoop(): void {
    this.loop.startLoop();
  }

  private stopLoop(): void {
    this.loop.stopLoop();
  }

  /** Frames drawn so far. */
  get frames(): number {
    return this.loop.frames;
  }

  set frames(n: number) {
    this.loop.frames = n;
  }

  /** Milliseconds a drawn frame's work takes, smoothed. */
  get drawMs(): number {
    return this.loop.drawMs;
  }

  set drawMs(ms: number) {
    this.loop.drawMs = ms;
  }

  private resize(): void {
    const renderer = this.renderer;
    const camera = this.camera;
    if (!renderer || !camera) return;
    const width = Math.max(1, this.host.clientWidth);
    const height = Math.max(1, this.host.clientHeight);
    renderer.setSize(width, height, false);
    this.fit();
    this.draw();
  }

  /** Aims at the shop's floor (or the upper floor) with a view that holds it whole. */
  frame(): void {
    this.rig.frame();
  }

  /** Refits the projection to the host's shape: at least `view` tall and `wide` across. */
  fit(): void {
    this.rig.fit();
  }

  /**
   * Pixels of the host that the panels cover on the left and at the top, and an open drawer on
   * the right: the shop is framed beside them.
   */
  get panelRoom(): { left: number; top: number; right: number } {
    return this.rig.panelRoom;
  }

  set panelRoom(room: { left: number; top: number; right: number }) {
    this.rig.panelRoom = room;
  }

  setPanelRoom(left: number, top: number, right = 0): void {
    this.rig.setPanelRoom(left, top, right);
  }

  /** The least half-height and half-width of the view, in tiles. */
  get view(): number {
    return this.rig.view;
  }

  set view(tiles: number) {
    this.rig.view = tiles;
  }

  get wide(): number {
    return this.rig.wide;
  }

  set wide(tiles: number) {
    this.rig.wide = tiles;
  }

  /** The shop's pose to come back to from the street. */
  get returnPose(): CameraPose | null {
    return this.rig.returnPose;
  }

  set returnPose(pose: CameraPose | null) {
    this.rig.returnPose = pose;
  }

  /** The camera's pose now. */
  pose(): CameraPose {
    return this.rig.pose();
  }

  /** Flies the camera to a pose in 0.8 s (at once with reduced motion). */
  flyTo(pose: CameraPose): void {
    this.rig.flyTo(pose);
  }

  private get camera(): THREE.OrthographicCamera | null {
    return this.rig.camera;
  }

  private get controls() {
    return this.rig.controls;
  }

  private get flight() {
    return this.rig.flight;
  }

  private readonly liveRounds = new LiveRounds();

  /** Gives the shop's things today's data when it changed, and their frame. */
  private refreshThings(seconds: number): void {
    const shop = this.shop;
    if (!shop) return;
    stepThings(shop, seconds, { rounds: this.liveRounds, said: this.said, reducedMotion: this.reducedMotion(), birds: this.birds });
    const wearing = coatStandBuilt();
    this.aprons.dress(this.crowd.staff, wearing, wearing ? Number(accessoryState().outfit) || 0 : 0, wearing ? storePalette(this.store)?.base ?? null : null);
    this.lighting.setQuiet(quietLevel.endFrame());
  }

  /** Draws the shop (or the street) when there is one to draw; answers whether it did. */
  private draw(): boolean {
    const renderer = this.renderer;
    const camera = this.camera;
    if (!renderer || !camera || !this.ready || this.warming || !this.shop) return false;
    const f = this.painter.beginFrame();
    if (this.flight) this.rig.stepFlight(f);
    else {
      this.glide(f);
      this.controls?.update();
    }
    if (!this.arranging) this.pointer.dueHover();
    this.arrangeMode.stepHints(f);
    this.pops.step(performance.now());
    this.assistantCall.step();
    this.refreshThings(f);
    this.lighting.ease(f);
    this.runOrderMoment();
    for (const p of this.crowd.people.values()) {
      p.root.visible = this.shown(p);
      if (p.root.visible) p.showPose();
    }
    for (const p of this.crowd.staff) p.showPose();
    this.placeRing();
    this.painter.paint(renderer, camera, f, this.street ? this.streetView : null, this.backdrop, this.streetLighting);
    // Says which look is on screen, for tests and checks that wait for the first picture.
    if (this.host.dataset.drawn !== this.shopLook) this.host.dataset.drawn = this.shopLook;
    this.placeBubbles(camera);
    return true;
  }

  /** How the street borrows the shop's lights for its frame and gives them back. */
  private readonly streetLighting = {
    lend: (street: StreetOfShops) => this.lighting.lightStreet(street),
    giveBack: () => this.brighten(),
  };

  /** Triangles and draw calls of the last drawn frame, every pass of it. */
  get frameCounts(): FrameCounts {
    return this.painter.frameCounts;
  }

  /** Whether the built shop has been drawn at least once. */
  get drawnOnce(): boolean {
    return this.painter.drawnOnce;
  }

  /** Lights, town, glow and the shade follow the night. */
  private relight(): void {
    this.lighting.relight();
  }

  /** The teal ring under the selected shopper; none without drawing. */
  get selectionRing(): THREE.Mesh | null {
    return this.ring.mesh;
  }

  private placeRing(): void {
    this.ring.place(this.selected, this.level, this.crowd.now);
  }

  /** Sky, sun, environment and lamps with the order flash and the quiet-hours dimming. */
  private brighten(): void {
    this.lighting.brighten();
  }

  /** The order's flash and coins at shop time now. */
  private runOrderMoment(): void {
    const counterUpstairs = (this.shop?.pieces.get(12)?.position.y ?? 0) > 2;
    this.lift = this.moment.step(this.crowd.now, counterUpstairs, this.level);
  }

  get night(): number {
    return this.lighting.night;
  }

  set night(amount: number) {
    this.lighting.night = amount;
  }

  get nightTo(): number {
    return this.lighting.nightTo;
  }

  set nightTo(amount: number) {
    this.lighting.nightTo = amount;
  }

  get envBase(): number {
    return this.lighting.envBase;
  }

  set envBase(strength: number) {
    this.lighting.envBase = strength;
  }

  get quiet(): number {
    return this.lighting.quiet;
  }

  set quiet(amount: number) {
    this.lighting.quiet = amount;
  }

  get lift(): number {
    return this.lighting.lift;
  }

  set lift(amount: number) {
    this.lighting.lift = amount;
  }

  get liftAt(): number {
    return this.moment.liftAt;
  }

  set liftAt(at: number) {
    this.moment.liftAt = at;
  }

  private placeBubbles(camera: THREE.Camera): void {
    this.bubbles.place(camera, { level: this.level, street: this.street, selected: this.selected }, this.crowd.people.values(), this.crowd.staff);
  }

  private dropBubble(person: Person): void {
    this.bubbles.drop(person);
  }

  /** The pointer is no longer over the shop. */
  private hoverAt(e: null): void {
    this.pointer.hoverAt(e);
  }

  /** A thing's bounding rectangle on screen, in page pixels. */
  private screenBox(object: THREE.Object3D): ScreenBox | null {
    return this.hits.screenBox(object);
  }

  /** Uploads textures in batches of six and compiles the shaders, at most 2 s, behind the card. */
  private async warm(turn: number): Promise<void> {
    const renderer = this.renderer;
    const camera = this.camera;
    if (!renderer || !camera) return;
    await warmUp(renderer, this.scene, camera, {
      pauses: this.pauses,
      hidden: () => this.host.ownerDocument.visibilityState === 'hidden',
      latest: () => this.turns.isLatest(turn),
      progress: (share) => this.loading?.step(share),
    });
  }

  /**
   * Stops the stage for good: its clock and frame loop, every listener, observer and wait it
   * started, its loading card, its people and shop, the materials, textures and models its
   * cache and night hold, and the renderer with its canvas. A build still loading its models
   * ends without building.
   */
  stop(): void {
    if (this.stopped) return;
    this.stopped = true;
    this.turns.begin();
    this.loop.stopClock();
    this.catchUp.cancel();
    this.stopLoop();
    this.pauses.endAll();
    for (const unhook of this.unhooks.splice(0)) unhook();
    // What the shop noted is written now rather than by a timer that outlives it.
    this.memory.flush();
    this.loading?.stop();
    this.loading = null;
    this.rig.dispose();
    for (const person of [...this.crowd.people.values(), ...this.crowd.staff]) {
      this.dropBubble(person);
      person.dispose();
    }
    this.crowd.people.clear();
    this.crowd.staff = [];
    if (this.shop) {
      this.scene.remove(this.shop.root);
      this.shop.own.dispose();
      disposeTrash(this.shop.trash);
      this.shop = null;
    }
    this.streetHandOff.dispose();
    this.backdrop?.dispose();
    this.backdrop = null;
    this.moment.dispose();
    // What the builders shared; the other view's stage has its own and keeps drawing.
    this.state.cache.dispose();
    this.state.night.dispose();
    this.scene.environment?.dispose();
    this.scene.environment = null;
    this.bubbles.remove();
    const renderer = this.renderer;
    if (renderer) {
      renderer.dispose();
      renderer.domElement.remove();
      (this as { renderer: THREE.WebGLRenderer | null }).renderer = null;
    }
    this.ready = false;
  }

}
