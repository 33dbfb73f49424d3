// The shop's sky and sun through day and night, brightened by an order's flash and dimmed in
// quiet hours, and lent to the street of shops for its frames.
import * as THREE from 'three';
import { makeLights } from '../kit/lighting';
import type { Night } from '../kit/night';
import { nightTint } from '../kit/nightAmount';
import { streetBackground, streetDimming } from '../street/streetLight';
import type { StreetOfShops } from '../street/streetOfShops';
import type { VoduBackdrop } from '../town/voduBackdrop';
import { easeNight } from '../view/cameraPose';

export interface StageLightsNeeds {
  /** Holds the shade whose `--sun` follows the night. */
  host: HTMLElement;
  /** The shop's scene: its environment's strength follows the lights. */
  scene: THREE.Scene;
  /** The night the shop's lamps and glows read. */
  night: Night;
  backdrop(): VoduBackdrop | null;
  look(): string;
}

export class StageLights {
  /** None without drawing. */
  private lights: { sky: THREE.HemisphereLight; sun: THREE.DirectionalLight } | null = null;
  night = 0;
  nightTo = 0;
  envBase = 0.3;
  /** How far the quiet hours dim the shop, 0 to 1. */
  quiet = 0;
  /** The order's flash, 0 to 1. */
  lift = 0;

  constructor(private readonly needs: StageLightsNeeds) {}

  /** Makes the sky and the sun for a floor of w × d tiles and hangs them in the shop's scene. */
  attach(w: number, d: number, shadows: boolean): void {
    const [sky, sun, target] = makeLights(w, d);
    sun.castShadow = shadows;
    this.lights = { sky, sun };
    this.needs.scene.add(sky, sun, target);
  }

  setShadows(on: boolean): void {
    if (this.lights) this.lights.sun.castShadow = on;
  }

  /** The quiet hours' dimming for this frame; the lights follow a change. */
  setQuiet(quiet: number): void {
    if (!(Math.abs(quiet - this.quiet) > 0.001)) return;
    this.quiet = quiet;
    this.brighten();
  }

  /** Moves the night towards its aim over f seconds and lights the shop for it. */
  ease(f: number): void {
    if (this.night !== this.nightTo) this.night = easeNight(this.night, this.nightTo, f);
    this.relight();
  }

  /** Lights, town, glow and the shade follow the night. */
  relight(): void {
    const night = this.night;
    this.needs.night.set(night);
    const tint = nightTint(night);
    this.envBase = 0.3 * ((tint.r + tint.g + tint.b) / 3);
    if (this.lights) {
      this.lights.sky.color.set('#dfe8ff').multiply(new THREE.Color(tint.r, tint.g, tint.b));
      this.lights.sky.groundColor.set('#f0c49e').multiply(new THREE.Color(tint.r, tint.g, tint.b));
      this.lights.sun.color.set('#ffd9a8').multiply(new THREE.Color(tint.r, tint.g, tint.b));
    }
    const shade = this.needs.host.querySelector?.('.shade') as HTMLElement | null;
    shade?.style.setProperty('--sun', (1 - night).toFixed(2));
    const colour = new THREE.Color(tint.r, tint.g, tint.b);
    this.needs.backdrop()?.tint(colour);
    this.brighten();
  }

  /** Sky, sun, environment and lamps with the order flash and the quiet-hours dimming. */
  brighten(): void {
    const q = 1 - 0.32 * this.quiet;
    const lift = this.lift;
    if (this.lights) {
      this.lights.sky.intensity = 0.55 * (1 + 0.16 * lift) * q;
      this.lights.sun.intensity = 2.25 * (1 + 0.1 * lift) * q;
    }
    this.needs.scene.environmentIntensity = this.envBase * q;
    this.needs.night.lamps.set((this.night + 0.6 * lift) * (1 - 0.6 * this.quiet));
  }

  /** The street's frame: the shop's lights without the order flash or quiet hours, dimmed further by the night. */
  lightStreet(street: StreetOfShops): void {
    const night = this.night;
    const dim = streetDimming(night);
    if (this.lights) {
      this.lights.sky.intensity = 0.55 * dim.sky;
      this.lights.sun.intensity = 2.25 * dim.sun;
    }
    street.root.environment = this.needs.scene.environment;
    street.root.environmentIntensity = this.envBase * dim.environment;
    street.root.background = streetBackground(this.needs.look(), night, street.root.background instanceof THREE.Color ? street.root.background : new THREE.Color());
    this.needs.night.lamps.set(night);
  }

  /** The sky, the sun and its aim point light whichever scene is drawn: the shop's or the street's. */
  placeIn(into: THREE.Object3D): void {
    const lights = this.lights;
    if (!lights) return;
    if (lights.sky.parent !== into) into.add(lights.sky, lights.sun, lights.sun.target);
  }

  setShadowReach(reach: number): void {
    const camera = this.lights?.sun.shadow.camera;
    if (!camera || (camera.right === reach && camera.left === -reach)) return;
    camera.left = -reach;
    camera.right = reach;
    camera.updateProjectionMatrix();
  }
}
