// The hand-off between the shop and the street of shops: stepping out (the street made for
// the look and model set shown, the camera flown to its shot), staying out while the store
// drawer takes room, and stepping back in to the pose the shop was left at. It reaches the rest
// of the stage only through the needs it is handed.
import type * as THREE from 'three';
import type { StageEvents } from '../../app/stage-events';
import type { ModelSet } from '../models/modelSet';
import type { Person } from '../people/person';
import { shadowReach } from '../street/streetLight';
import { StreetOfShops, type StreetHouse } from '../street/streetOfShops';
import { coveredWidth, restsOnShot, slidePose, streetShot, type StreetWindow } from '../street/streetShot';
import type { CameraPose } from '../view/cameraPose';
import type { StageState } from './stageState';

export interface StreetHandOffNeeds {
  readonly host: HTMLElement;
  /** No drawing: stepping out only sets the flag. */
  readonly headless: boolean;
  readonly state: StageState;
  readonly events: Pick<StageEvents<Person>, 'onStreetPick'>;
  /** Keeps an undo for the stage's stop. */
  unhook(undo: () => void): void;
  /** Whether the stage draws (it has a renderer). */
  drawing(): boolean;
  look(): string;
  assets(): ModelSet | null;
  /** The shop's width and depth in tiles. */
  size(): [number, number];
  camera(): THREE.OrthographicCamera | null;
  pose(): CameraPose;
  /** The pose a flight under way ends at; null when none flies. */
  flightEnd(): CameraPose | null;
  flyTo(pose: CameraPose): void;
  returnPose(): CameraPose | null;
  setReturnPose(pose: CameraPose | null): void;
  /** Ends what the shop was doing that has no place on the street. */
  endShopMoments(): void;
  /** Puts the sky and sun into whichever scene is drawn. */
  placeLights(): void;
  setShadowReach(reach: number): void;
  relight(): void;
}

export class StreetHandOff {
  /** Whether the street is shown. */
  on = false;
  /** The street of shops, made the first time it is shown for a look and model set. */
  view: StreetOfShops | null = null;
  private madeFor: { look: string; assets: ModelSet | null } | null = null;
  private houses: StreetHouse[] | null = null;
  /** The street's labels, over the drawing. */
  private lots: HTMLDivElement | null = null;
  /** The camera pose last flown to on the street. */
  private shotPose: CameraPose | null = null;
  private left = 0;
  private readonly needs: StreetHandOffNeeds;

  constructor(needs: StreetHandOffNeeds) {
    this.needs = needs;
  }

  /** Steps out onto the street with these houses, or back into the shop (null). */
  show(houses: StreetHouse[] | null): void {
    const needs = this.needs;
    if (!houses) {
      this.houses = null;
      if (!this.on) return;
      this.leave();
      return;
    }
    this.houses = houses;
    const entering = !this.on;
    if (entering) needs.endShopMoments();
    if (needs.headless || !needs.drawing()) {
      this.on = true;
      return;
    }
    if (!this.lots) {
      const lots = needs.host.ownerDocument.createElement('div');
      lots.className = 'lots';
      needs.host.append(lots);
      this.lots = lots;
      needs.unhook(() => lots.remove());
    }
    this.lots.hidden = false;
    if (!this.view) {
      const [w, d] = needs.size();
      const assets = needs.assets();
      this.view = new StreetOfShops(this.lots, w / 2, d / 2, (id) => needs.events.onStreetPick(id), needs.look(), assets?.props ?? new Map(), needs.state.cache, assets?.shoppers ?? []);
      this.madeFor = { look: needs.look(), assets };
      needs.placeLights();
    }
    const rebuilt = this.view.show(houses);
    if (entering) this.enter();
    else if (rebuilt) this.aim();
  }

  /** A street made for another look or model set is made again, in place when shown. */
  followLook(): void {
    if (!this.view || (this.madeFor?.look === this.needs.look() && this.madeFor?.assets === this.needs.assets())) return;
    this.view.dispose();
    this.view = null;
    if (this.on && this.houses) this.show(this.houses);
  }

  /** Pixels of the window the store drawer covers while the street is shown. */
  get room(): number {
    return this.left;
  }

  set room(px: number) {
    const next = Number.isFinite(px) ? Math.max(0, px) : 0;
    if (next === this.left) return;
    const before = this.window();
    this.left = next;
    const camera = this.needs.camera();
    if (!this.on || !this.view || !camera) return;
    if (restsOnShot(this.needs.pose(), this.shotPose, this.needs.flightEnd() !== null)) {
      this.aim();
      return;
    }
    // The merchant moved the camera: keep their view and only make room for the drawer.
    const perPixel = (camera.right - camera.left) / Math.max(0.001, camera.zoom) / Math.max(1, this.needs.host.clientWidth);
    const by = ((coveredWidth(this.window()) - coveredWidth(before)) / 2) * perPixel;
    if (by) this.needs.flyTo(slidePose(this.needs.pose(), by));
  }

  dispose(): void {
    this.view?.dispose();
    this.view = null;
  }

  private enter(): void {
    const needs = this.needs;
    const flying = needs.flightEnd();
    if (!flying) needs.setReturnPose(needs.pose());
    else if (!needs.returnPose()) needs.setReturnPose({ ...flying, target: [...flying.target] });
    this.on = true;
    needs.placeLights();
    needs.relight();
    this.aim();
  }

  private leave(): void {
    const needs = this.needs;
    this.on = false;
    this.view?.hide();
    if (this.lots) this.lots.hidden = true;
    this.shotPose = null;
    needs.placeLights();
    needs.setShadowReach(shadowReach(false, 0));
    needs.relight();
    needs.host.dataset.view = 'flying';
    const back = needs.returnPose();
    if (back) needs.flyTo(back);
    else needs.host.dataset.view = 'shop';
    needs.setReturnPose(null);
  }

  private window(): StreetWindow {
    const host = this.needs.host;
    const doc = host.ownerDocument;
    const hostWidth = Math.max(1, host.clientWidth);
    return {
      hostWidth, hostHeight: Math.max(1, host.clientHeight),
      docWidth: doc?.documentElement?.clientWidth || hostWidth, streetLeft: this.left,
    };
  }

  /** Flies to the street's shot, with its shadows reaching the whole row. */
  private aim(): void {
    const view = this.view;
    if (!view) return;
    this.needs.setShadowReach(shadowReach(true, view.reach));
    const shot = streetShot(view.look, this.window());
    this.shotPose = shot;
    this.needs.host.dataset.view = 'flying';
    this.needs.flyTo(shot);
  }
}
