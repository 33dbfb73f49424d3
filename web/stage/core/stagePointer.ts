// The pointer over the shop: hovering tells which shopper is under it and whether a click would do
// something; a click or a double click acts on what it meets; while arranging, presses and drags go
// to arrange mode. On the street the houses answer the pointer instead.
import type * as THREE from 'three';
import type { StageEvents } from '../../app/stage-events';
import type { Person } from '../people/person';
import type { StreetOfShops } from '../street/streetOfShops';
import { clickOutcome, clickSlop, type ClickHits } from '../interaction/clickPrecedence';
import { HoverGate, type HoverPoint } from '../interaction/hoverGate';
import type { ShopHits } from './shopHits';

/** What arranging takes of the pointer. */
export interface ArrangePointer {
  readonly arranging: boolean;
  /** Answers whether something is now held. */
  press(ray: THREE.Raycaster): boolean;
  move(ray: THREE.Raycaster, point: { x: number; y: number }): void;
  release(): void;
  turnAt(ray: THREE.Raycaster): unknown;
  turnPicked(): void;
}

/** What the pointer reads of the stage and asks of it. */
export interface PointerWorld {
  readonly events: StageEvents<Person>;
  readonly hits: ShopHits;
  readonly arrange: ArrangePointer;
  street(): boolean;
  streetView(): Pick<StreetOfShops, 'hover' | 'pick'> | null;
  /** The floor shown. */
  level(): number;
  staff(): readonly Person[];
  /** The index of the assistant calling for attention; null while none calls. */
  callerIndex(): number | null;
  select(person: Person | null): void;
  follow(person: Person | null): void;
  /** An assistant clicked while free waves back. */
  wave(assistant: Person): void;
  /** The door was clicked: it opens and its bell rings. */
  ringBell(): void;
  reducedMotion(): boolean;
  /** The pointer's look over the shop ('' for the default). */
  cursor(look: string): void;
}

/** Hooks one listener on the drawing surface (and unhooks it when the stage stops). */
export type Listen = <K extends keyof HTMLElementEventMap>(name: K, fn: (e: HTMLElementEventMap[K]) => void) => void;

export class StagePointer {
  /** Where the last press began, to tell a click from a drag. */
  private pointerDown: { x: number; y: number } | null = null;
  private readonly hoverGate = new HoverGate();
  private hovered: Person | null = null;

  constructor(private readonly world: PointerWorld) {}

  /** Hooks the pointer's listeners on the drawing surface. */
  hook(listen: Listen): void {
    listen('pointerdown', (e) => this.pressed(e));
    listen('pointermove', (e) => this.moved(e));
    listen('pointerup', () => this.world.arrange.release());
    listen('pointerleave', () => this.hoverAt(null));
    listen('click', (e) => this.pick(e));
    listen('dblclick', (e) => this.doubleClick(e));
  }

  private pressed(e: PointerEvent): void {
    this.pointerDown = { x: e.clientX, y: e.clientY };
    if (!this.world.arrange.arranging) return;
    const ray = this.world.hits.rayAt(e);
    if (ray && this.world.arrange.press(ray)) (e.target as Element | null)?.setPointerCapture?.(e.pointerId);
  }

  private moved(e: PointerEvent): void {
    const down = this.pointerDown;
    if (!this.world.arrange.arranging) {
      if (e.buttons && down && Math.hypot(e.clientX - down.x, e.clientY - down.y) >= clickSlop) {
        this.world.follow(null);
        this.hoverAt(null);
        return;
      }
      this.hoverAt(e);
      return;
    }
    const ray = this.world.hits.rayAt(e);
    if (ray) this.world.arrange.move(ray, { x: e.clientX, y: e.clientY });
  }

  /** Which shopper the pointer is over, at most one test each 66 ms; a move too soon waits for a frame. */
  hoverAt(e: HoverPoint | null): void {
    if (!e) {
      this.hoverGate.clear();
      this.hovered = null;
      this.world.events.onHover(null, { x: 0, y: 0 });
      return;
    }
    const due = this.hoverGate.moved(e, performance.now());
    if (due) this.hoverTest(due);
  }

  /** Runs a hover test that waited for its turn. */
  dueHover(): void {
    const due = this.hoverGate.frame(performance.now());
    if (due) this.hoverTest(due);
  }

  private hoverTest(e: HoverPoint): void {
    const hits = this.world.hits;
    const ray = hits.rayAt(e);
    const street = this.world.street();
    const streetView = this.world.streetView();
    if (ray && street && streetView) {
      const over = streetView.hover(ray.ray);
      this.world.cursor(over ? 'pointer' : '');
      return;
    }
    if (!ray || street) return;
    const hit = hits.shopperHit(ray);
    const point = { x: e.clientX, y: e.clientY };
    if (hit) {
      this.hovered = hit.person;
      this.world.events.onHover(hit.person, point);
    } else if (this.hovered) {
      this.hovered = null;
      this.world.events.onHover(null, point);
    }
    const clickable = hit || hits.staffHit(ray) || hits.pieceHit(ray, true) || hits.signHit(ray) !== null || hits.birdHit(ray) || hits.tapHit(ray);
    this.world.cursor(clickable ? 'pointer' : '');
  }

  private doubleClick(e: MouseEvent): void {
    const ray = this.world.hits.rayAt(e);
    if (this.world.arrange.arranging) {
      // A press on a turn handle has turned it already.
      if (!ray || !this.world.arrange.turnAt(ray)) this.world.arrange.turnPicked();
      return;
    }
    const hit = ray ? this.world.hits.shopperHit(ray) : null;
    if (hit) this.world.follow(hit.person);
  }

  private pick(e: MouseEvent): void {
    const { hits, events } = this.world;
    const ray = hits.rayAt(e);
    if (!ray) return;
    const down = this.pointerDown ?? { x: e.clientX, y: e.clientY };
    const moved = Math.hypot(e.clientX - down.x, e.clientY - down.y);
    const street = this.world.street();
    if (street) {
      const id = this.world.streetView()?.pick(ray.ray) ?? null;
      if (id && moved < clickSlop) events.onStreetPick(id);
      return;
    }
    const staffList = this.world.staff();
    const shopper = hits.shopperHit(ray);
    const staff = hits.staffHit(ray);
    const callerIndex = this.world.callerIndex();
    const bird = hits.birdHit(ray);
    const found: ClickHits<Person> = {
      street, arranging: this.world.arrange.arranging, moved, level: this.world.level(),
      caller: callerIndex !== null && staff?.person === staffList[callerIndex], bird: bird?.distance ?? null, shopper,
      staff: staff ? { index: staffList.indexOf(staff.person), busy: staff.person.busy || staff.person.doing !== null } : null,
      sign: hits.signHit(ray), door: hits.doorHit(ray),
      station: hits.stationHit(ray),
    };
    const outcome = clickOutcome(found);
    switch (outcome.kind) {
      case 'assistant': events.onAssistant(); break;
      case 'select': this.world.select(outcome.person); break;
      case 'wave': {
        const assistant = staffList[outcome.index];
        if (assistant) this.world.wave(assistant);
        break;
      }
      case 'bell':
        this.world.ringBell();
        events.onDelight('bell');
        break;
      case 'station':
        events.onStation({ id: outcome.id, name: outcome.name }, { x: e.clientX, y: e.clientY, box: hits.pieceBox(outcome.index) });
        break;
      case 'sign': events.onSign(); break;
      case 'chirp':
        if (bird?.bird.poke(this.world.reducedMotion())) events.onDelight('chirp');
        break;
      case 'deselect': this.world.select(null); break;
      default: break;
    }
  }
}
