// The three-dimensional shop of one window: the renderer, the camera, the lights, the shop,
// its shop assistants and shoppers. `ingest` is the one way shopper events enter the shop;
// the stage answers through its `events`.
import * as THREE from 'three';
import type { StageEvents } from '../../app/stage-events';
import type { ShopperEvent, Visitor } from '../../service/events';
import { storeDay } from '../../service/store-clock';
import { todayMemory, type TodayMemory } from '../../service/today-memory';
import { BlockFigure } from '../figures/blockFigure';
import { musicNote } from '../figures/accessories';
import { ModelFigure } from '../figures/modelFigure';
import { roomEnvironment, setToneMapping } from '../kit/lighting';
import { lookTable, type LookId } from '../kit/looks';
import { nightAmount } from '../kit/nightAmount';
import { applyStationLook, stationPlace, staffPose, type LayoutState, type Point } from '../layout';
import { stairLanding } from '../paths/stairs';
import { characterFor } from '../models/characters';
import { loadModels as loadLookModels, type Character, type ModelSet } from '../models/modelSet';
import { modelLooks } from '../models/modelTables';
import { browseSpots } from '../paths/spots';
import type { PersonFigure } from '../people/figure';
import { Person } from '../people/person';
import type { ChoreContext } from '../people/staffRules';
import { buildShop, type AccessoryLookup, type ShopBuild } from '../room/buildShop';
import { shopPieces } from '../room/pieceBuilders';
import { workThumbnailModel } from '../room/workModels';
import { renderThumbnail } from '../view/pieceThumbnail';
import { FrameCounter, type FrameCounts } from '../view/frameCounts';
import { cataloguePiece, shopCatalogue } from '../../service/shop-catalogue';
import { disposeTrash, tickDisplays } from '../things/displayPass';
import { LiveRounds } from '../things/liveRounds';
import { thingEntry } from '../things/thingCatalogue';
import type { ShownOrder } from '../boards/shopDressing';
import { setThingsSource, todaySource } from '../things/thingViews';
import { roomColoursFor } from '../room/roomColours';
import type { SceneStore } from '../room/sceneStore';
import { BuildTurns } from './buildTurns';
import { Crowd } from './crowd';
import { LoadingCard } from './loadingCard';
import { OrderMoment } from './orderMoment';
import { StageLights } from './stageLights';
import { SimClock } from './simClock';
import { SpeechBubbles } from './speechBubbles';
import { SelectionRing } from './selectionRing';
import { staffMembers, staffModelOf } from './staffMembers';
import { buildOutside, type Outside } from '../outside/streetOutside';
import type { Bird } from '../outside/streetBirds';
import { catPlaces, setCatWorld } from '../character/catPlaces';
import { tillSeat } from '../character/catMoves';
import { coatStandBuilt, quietLevel } from '../seasons/thingEntries';
import { StaffAprons } from '../character/staffAprons';
import { accessoryState } from '../things/thingViews';
import { storePalette } from '../room/sceneStore';
import { findPath } from '../paths/findPath';
import { freeFloorPoint } from '../paths/spots';
import { thingBounds, type LooseThing } from '../room/looseRegistry';
import {
  bringThingsDown, looseMiddle, rememberThings, replaceOutdoors,
} from '../interaction/looseArrange';
import { floorTaken, type TakenBox } from '../interaction/floorTaken';
import { ArrangeMode } from './arrangeMode';
import { ShopHits, type ScreenBox } from './shopHits';
import { StagePointer } from './stagePointer';
import { storeKey } from './storeKey';
import { freshStageState, type StageState } from './stageState';
import { nearestFreeSeat, seatsOf, type Chair } from '../people/seats';
import type { Seat } from '../people/claims';
import { pageStorage, type KeyValueStorage } from '../../settings/storage';
import { shopFraming, type CameraPose } from '../view/cameraPose';
import { CameraRig } from './cameraRig';
import { newTrophies, TrophyPops } from '../interaction/trophyPops';
import { detachThingClicks, setThingClickGate } from '../things/thingCards';
import { turnsOnGround, type ArrangePick, type PickDescription } from '../interaction/arrangePick';
import { landingPoint, stripOf, workEntries, workIds, type WorkEntry, type WorkId } from '../interaction/buildingWork';
import {
  addThing, addUpstairs, canGrow, canShrink, disownThing, loadLayout, ownsThing, ownThing, setThingFloor, grow, pieceFloor, refundWork, payAhead as payWorkAhead,
  removeThing, removeUpstairs, settleLayout, shrink, upperFloorHeight,
  groundHeight, hasUpstairs, isOutdoors, streetLevel,
} from '../layout';
import { defaultPieces } from '../layout/layoutTables';
import { clampQuality, QualityGovernor, qualityLook, saveQuality, savedQuality } from '../view/renderQuality';
import { townFolkLayer, VoduBackdrop } from '../town/voduBackdrop';
import { StreetOfShops, type StreetHouse } from '../street/streetOfShops';
import { shadowReach } from '../street/streetLight';
import { coveredWidth, restsOnShot, slidePose, streetShot, type StreetWindow } from '../street/streetShot';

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

export interface StageGraphics {
  /** `antialias` is false when an earlier run had to step down to one of the cheapest levels. */
  renderer(options?: { antialias: boolean }): THREE.WebGLRenderer;
  environment(renderer: THREE.WebGLRenderer): THREE.Texture;
}

const webGraphics: StageGraphics = {
  renderer: (options) => new THREE.WebGLRenderer({ antialias: options?.antialias ?? true, powerPreference: 'low-power' }),
  environment: (renderer) => roomEnvironment(renderer),
};

/** What the screens show, kept from the events. */
export interface Said {
  day: string | null;
  path: string | null;
  met: Set<string>;
  words: string | null;
  results: number | null;
  offer: string | null;
}

const frameGap = (0.95 / 30) * 1000;
/** The longest stretch a catch-up holds the page before it lets other work run. */
const sliceMs = 40;
const metLimit = 5000;

function reducedMotionQuery(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

/** What the calling assistant's bubble says to a screen reader. */
const assistantCallLabel = 'Your assistant has noticed something';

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
  doorOpen = 0;
  doorHeld = 0;
  bellSwing = 0;
  /** Decides the render quality from the frames' gaps. */
  readonly governor = new QualityGovernor();
  /** The camera, its controls, framing and flights. */
  private readonly rig: CameraRig;
  frames = 0;
  drawMs = 0;
  readonly said: Said = { day: null, path: null, met: new Set(), words: null, results: null, offer: null };
  products: Array<{ image?: string | null }> = [];
  lastOrder: ShownOrder | null = null;
  trophies: Array<{ id: string; label?: string }> = [];
  readonly productPics = new Map<string, string | null>();
  /** Picture addresses that failed to load in a bubble; they are never asked for again. */
  readonly brokenPics = new Set<string>();
  readonly renderer: THREE.WebGLRenderer | null = null;
  street = false;
  /** The town drawn behind the shop; none without drawing. */
  backdrop: VoduBackdrop | null = null;
  /** The street of shops, made the first time it is shown for a look and model set. */
  streetView: StreetOfShops | null = null;
  private streetMadeFor: { look: string; assets: ModelSet | null } | null = null;
  private streetHouses: StreetHouse[] | null = null;
  private lots: HTMLDivElement | null = null;
  /** The assistant calling for attention (its index) and the icon it shows. */
  caller: number | null = null;
  private callIcon: string | null = null;
  private callWaveAt = 0;
  private readonly options: StageOptions;
  private readonly memory: TodayMemory;
  private readonly arrangeMode: ArrangeMode;
  /** What lies under the pointer, and where things show on the page. */
  private readonly hits: ShopHits;
  private readonly pointer: StagePointer;
  private readonly turns = new BuildTurns();
  private readonly clock = new SimClock();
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
  private lastFrame = 0;
  private frameHandle = 0;
  private timer: ReturnType<typeof setInterval> | null = null;
  private stopped = false;
  /** Undoes what the stage hooked into the page: listeners, the size observer, the loading hook. */
  private readonly unhooks: Array<() => void> = [];
  /** Ends the short waits of a warm-up under way. */
  private readonly waits = new Set<() => void>();

  constructor(host: HTMLElement, events: StageEvents<Person>, options: StageOptions = {}) {
    this.host = host;
    this.events = events;
    this.options = options;
    this.state = options.state ?? freshStageState();
    this.layout = this.state.layout;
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
    this.crowd = new Crowd({
      started: (person, event) => this.started(person, event),
      report: (event, person) => this.report(event, person),
      makeShopper: (visitor) => this.makeShopper(visitor),
      gone: (person) => this.forget(person),
      chores: () => this.choreContext(),
      shown: (person) => this.shown(person),
      afterStep: (dt) => this.stepDoor(dt),
      selected: () => this.selected,
      cats: () => catPlaces(),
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
    this.memory = options.memory ?? todayMemory;
    this.memory.setStore(storeKey(this.shopStore));
    // The shop's things read the memory this stage notes into.
    setThingsSource({ today: this.memory });
    this.state.claims.seatFinder = (from) => nearestFreeSeat(this.seats(), this.state.claims.seats, from);
    if (!options.headless) this.startDrawing();
    // A cheaper level saved by an earlier run, applied once the page has started.
    const restore = setTimeout(() => {
      const saved = savedQuality(this.storage(), this.wallNow());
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
    this.note(event);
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
    this.clock.owe(wallMs);
    return this.paySlice();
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
    return this.clock.owed;
  }

  private paySlice(): number {
    const tick = this.options.monotonic ?? (() => performance.now());
    const from = tick();
    const simulated = this.clock.pay((dt) => this.step(dt), () => tick() - from >= sliceMs);
    if (this.clock.owed > 0 && !this.resume && !this.stopped) {
      const go = () => {
        this.resume = null;
        if (!this.stopped) this.paySlice();
      };
      if (this.options.yieldTo) {
        this.resume = () => {};
        this.options.yieldTo(go);
      } else {
        const handle = setTimeout(go, 0);
        this.resume = () => clearTimeout(handle);
      }
    }
    return simulated;
  }

  /** Cancels the next slice of a catch-up under way. */
  private resume: (() => void) | null = null;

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
  keepsQuality = false;

  /**
   * Sets the render quality, 0 (fullest) to 4 (cheapest). Back at 0 every figure casts its
   * shadow again, so a machine that recovers looks as it did before it slowed down.
   */
  setQuality(level: number, save = true): void {
    // Something that is not a level (NaN, a text from a caller) changes nothing.
    if (!Number.isFinite(level)) return;
    const q = clampQuality(level);
    this.governor.quality = q;
    const look = qualityLook(q, globalThis.devicePixelRatio || 1);
    // Assistants already standing keep their shadows; new figures follow the level.
    const figures = look.figureShadows ? [...this.crowd.people.values(), ...this.crowd.staff] : [...this.crowd.people.values()];
    for (const person of figures) this.castShadows(person, look.figureShadows);
    const renderer = this.renderer;
    if (renderer) {
      renderer.shadowMap.enabled = look.shadowMaps;
      this.lighting.setShadows(look.shadowMaps);
      renderer.setPixelRatio(look.pixelRatio);
      this.resize();
    }
    if (save && this.keepsQuality) saveQuality(this.storage(), q, this.wallNow());
  }

  private storage(): KeyValueStorage | null {
    return this.options.storage !== undefined ? this.options.storage : pageStorage();
  }

  private wallNow(): number {
    return (this.options.now ?? Date.now)();
  }

  private hidden(): boolean {
    const doc = (this.host as { ownerDocument?: Document }).ownerDocument;
    return doc?.visibilityState === 'hidden';
  }

  private castShadows(person: Person, on: boolean): void {
    person.root.traverse((node) => {
      if ((node as THREE.Mesh).isMesh) node.castShadow = on;
    });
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
    if (icon && this.callIcon === null) {
      const old = this.caller === null ? null : this.crowd.staff[this.caller];
      if (old) old.bubble = null;
      this.caller = this.chooseCaller();
      this.callWaveAt = -Infinity;
    }
    this.callIcon = icon;
    const caller = this.caller === null ? null : this.crowd.staff[this.caller];
    if (!icon) {
      if (caller) caller.bubble = null;
      this.caller = null;
      return;
    }
    this.stepCall();
  }

  /** While calling the assistant keeps its bubble and waves every 7 s. */
  private stepCall(): void {
    const caller = this.caller === null ? null : this.crowd.staff[this.caller];
    if (!caller || !this.callIcon) return;
    caller.bubble = { icon: this.callIcon, label: assistantCallLabel };
    const now = this.crowd.now;
    if (now - this.callWaveAt >= 7) {
      this.callWaveAt = now;
      const camera = this.camera;
      const theta = camera ? this.pose().theta : 0.78;
      caller.hello(now, [caller.pos[0] + 10 * Math.sin(theta), caller.pos[1] + 10 * Math.cos(theta)], 1.6);
    }
  }

  private chooseCaller(): number {
    const camera = this.camera;
    if (!camera) return 0;
    let best = 0;
    let bestDistance = Infinity;
    this.crowd.staff.forEach((s, i) => {
      const head = new THREE.Vector3(s.root.position.x, s.root.position.y + 1, s.root.position.z);
      const seen = head.clone().project(camera);
      if (Math.abs(seen.x) > 0.8 || Math.abs(seen.y) > 0.8) return;
      const distance = head.distanceTo(camera.position);
      if (distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    });
    return best;
  }

  /** The assistant whose home lies nearest a shopper. */
  staffNear(person: Person): number {
    let best = 0;
    let bestDistance = Infinity;
    this.crowd.staff.forEach((_s, i) => {
      const [x, z] = staffPose(this.layout, i);
      const distance = Math.hypot(x - person.pos[0], z - person.pos[1]);
      if (distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    });
    return best;
  }

  // ---- building work ----

  /** The Shop drawer's entries: the building work first, then every piece, owned when free or unlocked. */
  catalogue(): Array<WorkEntry | { id: string; name: string; group: string; price: number; owned: boolean }> {
    return [
      ...workEntries(this.layout),
      ...shopCatalogue.map((p) => ({ id: p.id, name: p.name, group: p.group, price: p.price, owned: p.price === 0 || ownsThing(this.layout, p.id) })),
    ];
  }

  // ---- the Shop's pieces ----

  private pieceLookup: AccessoryLookup | null = null;
  private readonly thumbnails = new Map<string, string>();
  private heldBack: { object: THREE.Object3D; y: number } | null = null;

  /** The shop things that have builders of their own, else the Shop's piece builders. */
  private pieces(): AccessoryLookup {
    if (!this.pieceLookup) {
      const fallback = shopPieces(this.state.cache);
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
    if (!existing && this.level === 1 && this.layout.upstairs && piece.kind !== 'street') setThingFloor(this.layout, looseId, true);
    await this.build(this.look);
    const thing = this.looseThing(looseId);
    const box = thing ? this.screenBox(thing.holder) : null;
    if (!thing || !box) {
      if (!existing) {
        removeThing(this.layout, looseId);
        if (thing) void this.build(this.look);
      }
      return null;
    }
    this.setPicked({ kind: 'loose', id: looseId });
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
    if (this.reducedMotion()) return;
    const start = performance.now();
    const step = () => {
      const p = Math.min(1, (performance.now() - start) / 420);
      held.object.position.y = held.y + (1 - p) ** 2 * 0.45 * Math.abs(Math.cos(1.5 * Math.PI * p));
      if (p < 1 && !this.stopped) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }

  /** A 192 × 192 PNG address of a piece or building work; empty for an unknown id or without drawing. */
  thumbnail(id: string): string {
    const kept = this.thumbnails.get(id);
    if (kept !== undefined) return kept;
    const renderer = this.renderer;
    if (!renderer) return '';
    const work = (workIds as readonly string[]).includes(id);
    const entry = work ? null : this.pieces()(id);
    if (!work && !entry) return '';
    const site = { look: this.look, upstairs: this.layout.upstairs, shopWidth: this.layout.shopWidth, shopDepth: this.layout.shopDepth, cache: this.state.cache };
    const object = work ? workThumbnailModel(this.state.cache, id as WorkId) : entry!.build(this.assets?.props ?? new Map(), site);
    const picture = renderThumbnail(renderer, this.scene.environment, object, entry?.kind === 'back' || entry?.kind === 'left');
    if (picture) this.thumbnails.set(id, picture);
    return picture;
  }

  canBuild(id: string): boolean {
    if (id === 'upstairs') return !this.layout.upstairs;
    if (id === 'tiles-wide' || id === 'tiles-deep') return canGrow(this.layout, stripOf(id)) > 0;
    return false;
  }

  async build_(id: string): Promise<boolean> {
    if (!this.canBuild(id)) return false;
    const outside = this.movedOutdoors();
    if (id === 'upstairs') addUpstairs(this.layout);
    else if (!grow(this.layout, stripOf(id as WorkId))) return false;
    await this.build(this.look);
    this.replaceOutdoorThings(outside);
    this.events.onLevel(this.level);
    return true;
  }

  /** The things the merchant moved or turned that stand outdoors now. */
  private movedOutdoors(): Set<string> {
    const ids = new Set<string>();
    for (const thing of this.layout.looseThings) {
      if (!turnsOnGround(thing) || thing.floor !== 0 || !this.layout.loose.has(thing.id)) continue;
      const [x, z] = looseMiddle(this.layout, thing);
      if (isOutdoors(this.layout, x, z) && groundHeight(this.layout, x, z) !== streetLevel) ids.add(thing.id);
    }
    return ids;
  }

  /** Puts those things back on the paving of the shop as it stands now. */
  private replaceOutdoorThings(ids: ReadonlySet<string>): void {
    for (const thing of this.layout.looseThings) if (ids.has(thing.id)) replaceOutdoors(this.layout, thing);
  }

  /** What stands on the floor: [min x, min z, max x, max z, owner id, min y] of each shown mesh. */
  floorTaken(): TakenBox[] {
    const shop = this.shop;
    if (!shop) return [];
    const owners = new Map<THREE.Object3D, string>();
    for (const [index, group] of shop.pieces) owners.set(group, `piece-${index}`);
    for (const thing of this.layout.looseThings) owners.set(thing.holder, thing.id);
    return floorTaken(shop.root, (node) => owners.get(node));
  }

  /** The top of a placed loose thing, 0 when there is none. */
  heightOf(id: string): number {
    const thing = this.looseThing(id);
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
  async unbuild_(id: string): Promise<boolean> {
    if (!this.canUnbuild(id)) return false;
    this.setLevel(0);
    this.unpick();
    const stood = rememberThings(this.layout, this.layout.looseThings);
    const outside = this.movedOutdoors();
    let keepOff: number[] = [];
    if (id === 'upstairs') keepOff = removeUpstairs(this.layout).pieces;
    else shrink(this.layout, stripOf(id as WorkId));
    settleLayout(this.layout, keepOff);
    bringThingsDown(this.layout, stood);
    this.landPeople();
    await this.build(this.look);
    this.replaceOutdoorThings(outside);
    this.events.onLevel(this.level);
    return true;
  }

  /** People upstairs, on the stairs or beyond the floor (not those outside) land on free points. */
  landPeople(): void {
    const [w, d] = this.size;
    for (const p of [...this.crowd.people.values(), ...this.crowd.staff]) {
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
    if (!(workIds as readonly string[]).includes(id)) return false;
    return payWorkAhead(this.layout, id === 'upstairs' ? 'upstairs' : stripOf(id as WorkId));
  }

  /** Undoes a purchase of building work as far as it is no longer paid. */
  async revoke(id: string): Promise<boolean> {
    if (!(workIds as readonly string[]).includes(id)) {
      // A piece leaves with every copy placed in the shop.
      if (!disownThing(this.layout, id)) return false;
      await this.build(this.look);
      return true;
    }
    const steps = refundWork(this.layout, id === 'upstairs' ? 'upstairs' : stripOf(id as WorkId));
    let any = false;
    for (let i = 0; i < steps; i++) {
      if (!(await this.unbuild_(id))) break;
      any = true;
    }
    return any;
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
    if (this.arranging || this.street) return [];
    const chairs: Chair[] = [];
    for (const thing of this.shop?.loose ?? []) {
      if (thing.item !== 'armchair' || !thing.holder.visible) continue;
      chairs.push({ id: thing.id, x: thing.holder.position.x, z: thing.holder.position.z, yaw: thing.holder.rotation.y, floor: thing.floor });
    }
    return seatsOf(this.layout, chairs, this.look);
  }

  /** The nearest free seat within reach of a person. */
  freeSeat(person: Person): Seat | null {
    return nearestFreeSeat(this.seats(), this.state.claims.seats, person.pos);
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
    if (lookChanged) this.replaceOutdoorThings(this.movedOutdoors());
    this.replaceStaff();
    this.replaceShoppers();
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
    this.shop = buildShop(this.layout, this.state.cache, roomColoursFor(this.look, this.storeType), this.assets?.props ?? new Map(), this.store, this.storeType, this.pieces());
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
    // A street made for another look or model set is made again, in place when shown.
    if (this.streetView && (this.streetMadeFor?.look !== this.look || this.streetMadeFor?.assets !== this.assets)) {
      this.streetView.dispose();
      this.streetView = null;
      if (this.street && this.streetHouses) this.showStreet(this.streetHouses);
    }
  }

  // ---- the street of shops ----

  /** Steps out onto the street with these houses, or back into the shop (null). */
  showStreet(houses: StreetHouse[] | null): void {
    if (!houses) {
      this.streetHouses = null;
      if (!this.street) return;
      this.leaveStreet();
      return;
    }
    this.streetHouses = houses;
    const entering = !this.street;
    if (entering) this.endShopMoments();
    if (this.options.headless || !this.renderer) {
      this.street = true;
      return;
    }
    if (!this.lots) {
      this.lots = this.host.ownerDocument.createElement('div');
      this.lots.className = 'lots';
      this.host.append(this.lots);
      const lots = this.lots;
      this.unhooks.push(() => lots.remove());
    }
    this.lots.hidden = false;
    if (!this.streetView) {
      const [w, d] = this.size;
      this.streetView = new StreetOfShops(this.lots, w / 2, d / 2, (id) => this.events.onStreetPick(id), this.look, this.assets?.props ?? new Map(), this.state.cache, this.assets?.shoppers ?? []);
      this.streetMadeFor = { look: this.look, assets: this.assets };
      this.placeLights();
    }
    const rebuilt = this.streetView.show(houses);
    if (entering) this.enterStreet();
    else if (rebuilt) this.aimAtStreet();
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

  private enterStreet(): void {
    if (!this.flight) this.returnPose = this.pose();
    else this.returnPose ??= { ...this.flight.to, target: [...this.flight.to.target] };
    this.street = true;
    this.placeLights();
    this.relight();
    this.aimAtStreet();
  }

  private leaveStreet(): void {
    this.street = false;
    this.streetView?.hide();
    if (this.lots) this.lots.hidden = true;
    this.streetShotPose = null;
    this.placeLights();
    this.setShadowReach(shadowReach(false, 0));
    this.relight();
    this.host.dataset.view = 'flying';
    if (this.returnPose) this.flyTo(this.returnPose);
    else this.host.dataset.view = 'shop';
    this.returnPose = null;
  }

  /** The sky, the sun and its aim point light whichever scene is drawn: the shop's or the street's. */
  private placeLights(): void {
    this.lighting.placeIn(this.street && this.streetView ? this.streetView.root : this.scene);
  }

  private setShadowReach(reach: number): void {
    this.lighting.setShadowReach(reach);
  }

  /** The camera pose last flown to on the street. */
  private streetShotPose: CameraPose | null = null;
  private streetLeft = 0;

  /** Pixels of the window the store drawer covers while the street is shown. */
  get streetRoom(): number {
    return this.streetLeft;
  }

  set streetRoom(px: number) {
    const next = Number.isFinite(px) ? Math.max(0, px) : 0;
    if (next === this.streetLeft) return;
    const before = this.streetWindow();
    this.streetLeft = next;
    if (!this.street || !this.streetView || !this.camera) return;
    if (restsOnShot(this.pose(), this.streetShotPose, this.flight !== null)) {
      this.aimAtStreet();
      return;
    }
    // The merchant moved the camera: keep their view and only make room for the drawer.
    const camera = this.camera;
    const perPixel = (camera.right - camera.left) / Math.max(0.001, camera.zoom) / Math.max(1, this.host.clientWidth);
    const by = ((coveredWidth(this.streetWindow()) - coveredWidth(before)) / 2) * perPixel;
    if (by) this.flyTo(slidePose(this.pose(), by));
  }

  private streetWindow(): StreetWindow {
    const doc = this.host.ownerDocument;
    const hostWidth = Math.max(1, this.host.clientWidth);
    return {
      hostWidth, hostHeight: Math.max(1, this.host.clientHeight),
      docWidth: doc?.documentElement?.clientWidth || hostWidth, streetLeft: this.streetLeft,
    };
  }

  /** Flies to the street's shot, with its shadows reaching the whole row. */
  private aimAtStreet(): void {
    const view = this.streetView;
    if (!view) return;
    this.setShadowReach(shadowReach(true, view.reach));
    const shot = streetShot(view.look, this.streetWindow());
    this.streetShotPose = shot;
    this.host.dataset.view = 'flying';
    this.flyTo(shot);
  }

  private figureFor(visitor: Visitor, staff: boolean, character: Character | null): PersonFigure {
    if (this.options.makeFigure) return this.options.makeFigure(visitor, staff);
    if (character) {
      try {
        return new ModelFigure(this.state.cache, character, visitor, staff, this.assets?.props.get('basket-full') ?? null);
      } catch {
        // A broken rig falls back to the block figure.
      }
    }
    return new BlockFigure(this.state.cache, visitor, staff);
  }

  private shopperCharacter(visitor: Visitor): Character | null {
    const set = this.assets;
    if (!set) return null;
    return set.byName.get(characterFor(visitor, this.look)) ?? set.shoppers[0] ?? null;
  }

  private staffCharacter(id: string): Character | null {
    const set = this.assets;
    if (!set) return null;
    const wanted = staffModelOf(id) === 'staff-2' ? set.staff2 : set.staff;
    return wanted ?? set.staff ?? set.shoppers[0] ?? null;
  }

  private makeShopper(visitor: Visitor): Person {
    const person = new Person(visitor, this.figureFor(visitor, false, this.shopperCharacter(visitor)), this.state);
    this.enrol(person);
    return person;
  }

  private enrol(person: Person): void {
    this.castShadows(person, qualityLook(this.quality, 1).figureShadows);
    this.scene.add(person.root);
  }

  private replaceStaff(): void {
    for (const old of this.crowd.staff) {
      this.dropBubble(old);
      old.dispose();
    }
    this.crowd.staff = staffMembers.map((member, i) => {
      const person = new Person(member, this.figureFor(member, true, this.staffCharacter(member.id)), this.state, true);
      this.enrol(person);
      const [x, z, face] = staffPose(this.layout, i);
      person.place(x, z, face, 0);
      if (!this.options.headless) person.attachNote(musicNote(this.state.cache));
      return person;
    });
  }

  private replaceShoppers(): void {
    const middle: Point = [this.layout.shopWidth / 2, this.layout.shopDepth / 2];
    for (const [id, old] of [...this.crowd.people]) {
      if (old.leaving) {
        if (this.selected === old) this.select(null);
        this.crowd.remove(id, old);
        continue;
      }
      const fresh = new Person(old.visitor, this.figureFor(old.visitor, false, this.shopperCharacter(old.visitor)), this.state);
      this.enrol(fresh);
      let [x, z] = old.pos;
      let floor = this.layout.upstairs ? old.floor : 0;
      if (old.onStairs) {
        [x, z] = stairLanding(this.layout, 0);
        floor = 0;
      }
      fresh.place(x, z, middle, floor);
      fresh.takeOver(old);
      fresh.bubble = old.bubble;
      this.dropBubble(old);
      this.crowd.greeted.set(fresh, this.crowd.greeted.get(old) ?? 0);
      this.crowd.greeted.delete(old);
      old.queue = [];
      old.dispose();
      this.crowd.people.set(id, fresh);
      if (this.selected === old) this.selected = fresh;
      if (this.followed === old) this.followed = fresh;
    }
  }

  // ---- the people's callbacks ----

  private started(person: Person, event: ShopperEvent): void {
    if (event.activity === 'enter' && !person.peeking) this.bellSwing = 1.2;
    if (event.activity === 'order') this.orderMoment(person);
  }

  private report(event: ShopperEvent, person: Person | null): void {
    try {
      this.events.onActivity(event, person);
    } catch (error) {
      // A panel's fault must not stop the shop.
      console.error(error);
    }
  }

  private forget(person: Person): void {
    if (this.selected === person) this.select(null);
    if (this.followed === person) this.follow(null);
    this.dropBubble(person);
  }

  private note(event: ShopperEvent): void {
    // The van leaves with every order taken in, also one whose shopper found no room.
    if (this.memory.note(event) && !this.street) this.shop?.van?.call(this.reducedMotion());
    const said = this.said;
    if (event.activity === 'not_found') {
      const day = storeDay(event.t);
      if (day !== said.day) {
        said.day = day;
        said.met = new Set();
      }
      if (said.met.size < metLimit) said.met.add(event.visitor.id);
      const path = typeof event.path === 'string' && event.path ? event.path : typeof event.detail === 'string' && event.detail ? event.detail : null;
      if (path) said.path = path;
    } else if (event.activity === 'search' || event.activity === 'instant_search' || event.activity === 'no_results') {
      const words = typeof event.query === 'string' && event.query ? event.query : typeof event.detail === 'string' && event.detail ? event.detail : null;
      if (words) {
        said.words = words;
        said.results = event.activity === 'no_results' ? 0 : typeof event.results === 'number' ? event.results : null;
      }
    } else if (event.activity === 'promotion' && typeof event.detail === 'string' && event.detail) {
      said.offer = event.detail;
    }
  }

  private reducedMotion(): boolean {
    return (this.options.reducedMotion ?? reducedMotionQuery)();
  }

  private choreContext(): ChoreContext | null {
    const counterIndex = 12;
    const present = !!this.shop?.pieces.has(counterIndex) || (this.options.headless === true && !this.layout.removed.has(`piece-${counterIndex}`));
    const place = stationPlace(this.layout, 'counter');
    return {
      reducedMotion: this.reducedMotion(),
      arranging: this.arranging,
      caller: null,
      counter: { present: present && place.floor === 0, look: place.look, firstSpot: place.spots[0] ?? null },
      browseSpots: (from) => browseSpots(this.layout, from),
      cats: catPlaces().filter((c) => c.floor === 0).map((c) => c.at),
    };
  }

  private shown(person: Person): boolean {
    if (this.alone && person !== this.selected) return false;
    return this.level === 1 || person.floor === 0 || person.onStairs;
  }

  private orderMoment(person: Person): void {
    const now = this.crowd.now;
    if (!this.street && !this.reducedMotion()) this.moment.start(now, this.shop?.pieces.get(12), this.options.random ?? Math.random);
    this.crowd.staff[0]?.cheer(now);
    const point = person.pos;
    for (const other of this.crowd.near(point, person.floor, 2.5, person)) {
      if (other.idle && !other.busy) other.applaud(now, point, 1.5);
    }
  }

  private stepDoor(dt: number): void {
    this.doorHeld = Math.max(0, this.doorHeld - dt);
    let wanted = this.doorHeld > 0;
    if (!wanted) {
      for (const p of this.crowd.people.values()) {
        const [x, z] = p.pos;
        if (x > -2 && x < 1.7 && Math.abs(z - 9.5) <= 1.3) {
          wanted = true;
          break;
        }
      }
    }
    const target = wanted ? 1 : 0;
    const rate = wanted ? Math.min(1, 9 * dt) : Math.min(1, 4 * dt);
    this.doorOpen += (target - this.doorOpen) * rate;
    this.shop?.openDoor(this.doorOpen);
    if (this.bellSwing > 0) {
      this.bellSwing = Math.max(0, this.bellSwing - dt);
      if (this.shop) this.shop.bell.rotation.x = Math.sin(22 * this.bellSwing) * 0.5 * this.bellSwing;
    }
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
    const renderer = graphics.renderer({ antialias: (savedQuality(this.storage(), this.wallNow()) ?? 0) < 3 });
    const look = qualityLook(this.quality, globalThis.devicePixelRatio || 1);
    renderer.setPixelRatio(look.pixelRatio);
    renderer.shadowMap.enabled = look.shadowMaps;
    renderer.shadowMap.type = THREE.PCFShadowMap;
    renderer.autoClear = false;
    setToneMapping(renderer);
    this.counter = new FrameCounter(renderer);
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
    const doc = this.host.ownerDocument;
    const visibility = () => {
      if (doc.visibilityState === 'hidden') this.stopLoop();
      else this.startLoop();
    };
    doc.addEventListener('visibilitychange', visibility);
    this.unhooks.push(() => doc.removeEventListener('visibilitychange', visibility));
    this.timer = setInterval(() => this.advance(), 500);
    this.startLoop();
  }

  private startLoop(): void {
    if (this.frameHandle || this.stopped) return;
    const loop = (t: number) => {
      this.frameHandle = requestAnimationFrame(loop);
      if (t - this.lastFrame < frameGap) return;
      const started = performance.now();
      // A catch-up and a draw never share a frame: a frame that leaves the shop behind was the
      // catch-up's, and the next one draws without simulating, so a machine too slow to catch
      // up still draws every other frame.
      if (this.behind > 0 && this.sliceFrame) this.sliceFrame = false;
      else {
        this.advance();
        this.sliceFrame = this.behind > 0;
        if (this.sliceFrame) return;
      }
      const gap = this.lastFrame ? t - this.lastFrame : 0;
      this.lastFrame = t;
      if (!this.draw()) return;
      this.frames += 1;
      const work = performance.now() - started;
      this.drawMs += (work - this.drawMs) * 0.1;
      const doc = this.host.ownerDocument;
      const changed = this.governor.frame(gap, { hidden: doc.visibilityState === 'hidden', street: this.street, focused: doc.hasFocus() }, work);
      if (changed !== null) this.setQuality(changed);
    };
    this.frameHandle = requestAnimationFrame(loop);
  }

  /** Whether the last frame went to a catch-up's slice instead of a draw. */
  private sliceFrame = false;

  private stopLoop(): void {
    if (this.frameHandle) cancelAnimationFrame(this.frameHandle);
    this.frameHandle = 0;
    this.lastFrame = 0;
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
    const today = todaySource();
    const now = performance.now();
    if (shop.live.length && this.liveRounds.due(today.version, now)) {
      const version = today.version;
      const data = today.data();
      for (const display of shop.live) {
        try {
          display.update(data);
        } catch {
          // One broken thing must not keep the others from their data.
        }
      }
      this.liveRounds.ran(version, now, data.fresh.day || data.fresh.hour || data.fresh.once);
    }
    const screens = this.shop?.screens;
    if (screens) {
      const said = this.said;
      screens.setBroken(said.path, said.met.size);
      screens.setSearch(said.words, said.results);
      screens.setOffer(said.offer);
      screens.tick(seconds, this.reducedMotion());
    } else {
      tickDisplays(seconds, this.reducedMotion());
    }
    shop.van?.step(seconds);
    for (const bird of this.birds) bird.step(seconds);
    const wearing = coatStandBuilt();
    this.aprons.dress(this.crowd.staff, wearing, wearing ? Number(accessoryState().outfit) || 0 : 0, wearing ? storePalette(this.store)?.base ?? null : null);
    const quiet = quietLevel.endFrame();
    if (Math.abs(quiet - this.quiet) > 0.001) {
      this.quiet = quiet;
      this.brighten();
    }
  }

  /** Draws the shop (or the street) when there is one to draw; answers whether it did. */
  private draw(): boolean {
    const renderer = this.renderer;
    const camera = this.camera;
    if (!renderer || !camera || !this.ready || this.warming || !this.shop) return false;
    const f = Math.min(0.1, (performance.now() - (this.lastDrawAt || performance.now())) / 1000);
    this.lastDrawAt = performance.now();
    if (this.flight) this.rig.stepFlight(f);
    else {
      this.glide(f);
      this.controls?.update();
    }
    if (!this.arranging) this.pointer.dueHover();
    this.arrangeMode.stepHints(f);
    this.pops.step(performance.now());
    this.stepCall();
    this.refreshThings(f);
    this.lighting.ease(f);
    this.runOrderMoment();
    for (const p of this.crowd.people.values()) {
      p.root.visible = this.shown(p);
      if (p.root.visible) p.showPose();
    }
    for (const p of this.crowd.staff) p.showPose();
    this.placeRing();
    const street = this.street ? this.streetView : null;
    this.counter?.begin();
    if (street) {
      street.step(f);
      this.lighting.lightStreet(street);
      renderer.clear();
      renderer.render(street.root, camera);
      // The dimming was for the street's frame only.
      this.brighten();
      street.place(camera, this.host.clientWidth, this.host.clientHeight);
    } else {
      const backdrop = this.backdrop;
      if (backdrop) {
        backdrop.step(f);
        backdrop.render(renderer, camera);
        renderer.clearDepth();
      } else renderer.clear();
      renderer.render(this.scene, camera);
      if (backdrop?.folk.length) this.drawTownFolk(renderer, camera, backdrop);
    }
    this.counter?.end();
    // Says which look is on screen, for tests and checks that wait for the first picture.
    if (this.host.dataset.drawn !== this.shopLook) this.host.dataset.drawn = this.shopLook;
    this.placeBubbles(camera);
    return true;
  }

  private lastDrawAt = 0;
  private counter: FrameCounter | null = null;

  /** Triangles and draw calls of the last drawn frame, every pass of it. */
  get frameCounts(): FrameCounts {
    return this.counter?.last ?? { triangles: 0, calls: 0 };
  }

  /** Whether the built shop has been drawn at least once. */
  get drawnOnce(): boolean {
    return this.lastDrawAt > 0;
  }

  /** The townspeople, hidden behind the town's houses: the town's depth again, then their layer alone. */
  private drawTownFolk(renderer: THREE.WebGLRenderer, camera: THREE.Camera, backdrop: VoduBackdrop): void {
    backdrop.depth(renderer, camera);
    const shadows = renderer.shadowMap.autoUpdate;
    const layers = camera.layers.mask;
    const background = this.scene.background;
    renderer.shadowMap.autoUpdate = false;
    this.scene.background = null;
    // The shop's pass just brought every matrix up to date: walking the whole scene again,
    // every shopper's bones included, would only repeat it.
    const matrices = this.scene.matrixWorldAutoUpdate;
    this.scene.matrixWorldAutoUpdate = false;
    camera.layers.set(townFolkLayer);
    renderer.render(this.scene, camera);
    camera.layers.mask = layers;
    this.scene.matrixWorldAutoUpdate = matrices;
    this.scene.background = background;
    renderer.shadowMap.autoUpdate = shadows;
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
    const textures = new Set<THREE.Texture>();
    this.scene.traverse((node) => {
      const material = (node as THREE.Mesh).material as THREE.Material | THREE.Material[] | undefined;
      for (const m of Array.isArray(material) ? material : material ? [material] : []) {
        for (const value of Object.values(m)) if (value instanceof THREE.Texture) textures.add(value);
      }
    });
    const all = [...textures];
    const hidden = () => this.host.ownerDocument.visibilityState === 'hidden';
    for (let i = 0; i < all.length; i++) {
      try {
        renderer.initTexture(all[i]!);
      } catch {
        // An upload that fails is simply drawn later.
      }
      if ((i + 1) % 6 === 0) {
        await this.pause(hidden() ? 0 : 'frame');
        if (!this.turns.isLatest(turn)) return;
        this.loading?.step(0.75 + 0.25 * (0.8 * (i + 1)) / all.length);
      }
    }
    try {
      await Promise.race([renderer.compileAsync(this.scene, camera), this.pause(2000)]);
    } catch {
      // Compile errors show up when drawing; nothing to wait for.
    }
    this.loading?.step(1);
  }

  /** Resolves after a delay or the next frame, or at once when the stage stops. */
  private pause(delay: number | 'frame'): Promise<void> {
    return new Promise((ok) => {
      const handle = delay === 'frame' ? requestAnimationFrame(() => end()) : setTimeout(() => end(), delay);
      const end = () => {
        if (!this.waits.delete(end)) return;
        if (delay === 'frame') cancelAnimationFrame(handle as number);
        else clearTimeout(handle as ReturnType<typeof setTimeout>);
        ok();
      };
      this.waits.add(end);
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
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
    this.resume?.();
    this.resume = null;
    this.stopLoop();
    for (const end of [...this.waits]) end();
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
    this.streetView?.dispose();
    this.streetView = null;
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
