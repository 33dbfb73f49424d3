// What the shop's things share during one build: the updates they want with today's data, their
// frame hooks, what to free at the next build and which of them can be clicked. One pass is open
// at a time; what it collected stays in force until the next build.
import type * as THREE from 'three';
import type { TodayData } from '../../service/today-memory';

/** What a thing's card shows; act is what a second click within a few seconds does. */
export interface ThingInfo {
  title: string;
  sub: string;
  rows: Array<[string, string]>;
  act?: () => void;
}

export interface TodayDisplay {
  update(data: TodayData): void;
}

export interface Disposable {
  dispose(): void;
}

export type TickHook = (seconds: number, calm: boolean) => void;

export interface Clickable {
  root: THREE.Object3D;
  id: string;
  info: () => ThingInfo;
  tap?: () => void;
}

export interface DisplayPass {
  displays: TodayDisplay[];
  trash: Disposable[];
}

interface OpenPass {
  look: string;
  displays: TodayDisplay[];
  boards: Map<string, unknown>;
  trash: Disposable[];
  ticks: TickHook[];
  clickables: Clickable[];
}

let open: OpenPass | null = null;
let lastLook = 'soft-clay';
let passTicks: TickHook[] = [];
let lastClickables: Clickable[] = [];
const resetHooks: Array<() => void> = [];

/** Opens a pass for a build in a look; runs every reset hook. */
export function beginDisplays(look: string = lastLook): void {
  lastLook = look;
  open = { look, displays: [], boards: new Map(), trash: [], ticks: [], clickables: [] };
  passTicks = open.ticks;
  lastClickables = open.clickables;
  for (const reset of resetHooks) reset();
}

/** A hook run at every pass's start, for counters that restart with each build. */
export function onDisplaysReset(fn: () => void): void {
  resetHooks.push(fn);
}

export function buildingDisplays(): boolean {
  return open !== null;
}

/** The look of the open pass, else of the last one. */
export function displayLook(): string {
  return open?.look ?? lastLook;
}

export function onTodayData(update: (data: TodayData) => void): void {
  open?.displays.push({ update });
}

export function keepForDisposal(...resources: Array<Disposable | null | undefined>): void {
  if (!open) return;
  for (const r of resources) if (r && typeof r.dispose === 'function') open.trash.push(r);
}

export function onDisplayTick(fn: TickHook): void {
  open?.ticks.push(fn);
}

/** Runs the last pass's frame hooks. A failing hook stops no other. */
export function tickDisplays(seconds: number, calm: boolean): void {
  for (const fn of passTicks) {
    try {
      fn(seconds, calm);
    } catch {
      // One broken thing must not stop the shop drawing.
    }
  }
}

export function addClickable(clickable: Clickable): void {
  open?.clickables.push(clickable);
}

/** The clickables of the last pass. */
export function clickables(): readonly Clickable[] {
  return lastClickables;
}

/** Closes the pass; without an open pass, answers an empty one. */
export function endDisplays(): DisplayPass {
  const pass = open;
  open = null;
  return pass ? { displays: pass.displays, trash: pass.trash } : { displays: [], trash: [] };
}

/** A value made once per pass under a key (the painted boards of the pass); outside a pass, made afresh. */
export function oncePerPass<T>(key: string, make: () => T): T {
  if (!open) return make();
  if (open.boards.has(key)) return open.boards.get(key) as T;
  const made = make();
  open.boards.set(key, made);
  return made;
}

/** Frees a finished pass's trash; a resource that fails to free stops no other. */
export function disposeTrash(trash: readonly Disposable[]): void {
  for (const r of trash) {
    try {
      r.dispose();
    } catch {
      // Already gone.
    }
  }
}
