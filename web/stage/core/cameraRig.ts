// The stage's camera and the merchant's orbit controls: framing the shop, fitting the view to
// the window and the panels over it, flights between poses and gliding after a shopper.
import * as THREE from 'three';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';
import type { Point } from '../layout';
import {
  blendPose, defaultPose, easeFlight, fitFrustum, fitFrustumBeside, flightLimits, shopLimits, snapAngles, streetLimits,
  type CameraPose, type OrbitLimits,
} from '../view/cameraPose';

export interface CameraRigNeeds {
  /** The element drawn into: its size, and its `data-view` saying where the camera rests. */
  host: HTMLElement;
  street(): boolean;
  arranging(): boolean;
  reducedMotion(): boolean;
  /** The shop's aim and least view for the floor shown now. */
  shopFraming(): Pick<CameraPose, 'target' | 'view' | 'wide'>;
}

export interface Flight {
  from: CameraPose;
  to: CameraPose;
  p: number;
}

export class CameraRig {
  camera: THREE.OrthographicCamera | null = null;
  controls: OrbitControls | null = null;
  /** The least half-height and half-width of the view, in tiles. */
  view = 7.5;
  wide = 9.375;
  /** The shop's pose to come back to from the street. */
  returnPose: CameraPose | null = null;
  flight: Flight | null = null;
  /**
   * Pixels of the host that the panels cover on the left and at the top, and an open drawer on
   * the right: the shop is framed beside them.
   */
  panelRoom = { left: 0, top: 0, right: 0 };

  constructor(private readonly needs: CameraRigNeeds) {}

  /** Makes the camera and the controls on the drawing surface, posed at the start framing; answers how to unhook them. */
  attach(canvas: HTMLElement, framing: Pick<CameraPose, 'target' | 'view' | 'wide'>): () => void {
    const camera = new THREE.OrthographicCamera(-10, 10, 10, -10, 0.1, 200);
    this.camera = camera;
    const controls = new OrbitControls(camera, canvas);
    this.controls = controls;
    const start = { ...defaultPose(), ...framing };
    this.applyPose(start);
    controls.enableDamping = true;
    this.setLimits(shopLimits);
    controls.minZoom = 0.6;
    controls.maxZoom = 3.2;
    controls.zoomToCursor = true;
    controls.update();
    const squared = () => this.square();
    controls.addEventListener('end', squared);
    return () => controls.removeEventListener('end', squared);
  }

  /** Aims at the shop's floor (or the upper floor) with a view that holds it whole. */
  frame(): void {
    const framing = this.needs.shopFraming();
    const street = this.needs.street();
    if (street || this.flight) {
      if (this.returnPose) Object.assign(this.returnPose, framing);
      if (this.flight && !street) Object.assign(this.flight.to, framing);
      return;
    }
    const controls = this.controls;
    const camera = this.camera;
    this.view = framing.view;
    this.wide = framing.wide;
    if (controls && camera) {
      const [tx, ty, tz] = framing.target;
      camera.position.add(new THREE.Vector3(tx, ty, tz).sub(controls.target));
      controls.target.set(tx, ty, tz);
      controls.update();
    }
    this.fit();
  }

  /** Refits the projection to the host's shape: at least `view` tall and `wide` across. */
  fit(): void {
    const camera = this.camera;
    if (!camera) return;
    const host = this.needs.host;
    const w = Math.max(1, host.clientWidth);
    const h = Math.max(1, host.clientHeight);
    const room = this.needs.street() ? { left: 0, top: 0, right: 0 } : this.panelRoom;
    Object.assign(camera, room.left || room.top || room.right ? fitFrustumBeside(this.view, this.wide, w, h, room.left, room.top, room.right) : fitFrustum(this.view, this.wide, w / h));
    camera.updateProjectionMatrix();
  }

  setPanelRoom(left: number, top: number, right = 0): void {
    const px = (n: number) => (Number.isFinite(n) ? Math.max(0, n) : 0);
    const next = { left: px(left), top: px(top), right: px(right) };
    if (next.left === this.panelRoom.left && next.top === this.panelRoom.top && next.right === this.panelRoom.right) return;
    this.panelRoom = next;
    this.fit();
  }

  /** The camera's pose now. */
  pose(): CameraPose {
    const controls = this.controls;
    const camera = this.camera;
    if (!controls || !camera) return { ...defaultPose(), view: this.view, wide: this.wide };
    const spherical = new THREE.Spherical().setFromVector3(camera.position.clone().sub(controls.target));
    return {
      target: [controls.target.x, controls.target.y, controls.target.z], radius: spherical.radius,
      phi: spherical.phi, theta: spherical.theta, zoom: camera.zoom, view: this.view, wide: this.wide,
    };
  }

  /** A point ten tiles from a floor point in the camera's direction. */
  towards([x, z]: Point): Point {
    const theta = this.pose().theta;
    return [x + 10 * Math.sin(theta), z + 10 * Math.cos(theta)];
  }

  /** Flies the camera to a pose in 0.8 s (at once with reduced motion). */
  flyTo(pose: CameraPose): void {
    this.flight = { from: this.pose(), to: { ...pose, target: [...pose.target] }, p: 0 };
    this.setLimits(flightLimits);
    if (this.controls) this.controls.enabled = false;
    if (this.needs.reducedMotion()) this.stepFlight(1);
  }

  stepFlight(f: number): void {
    const flight = this.flight;
    if (!flight) return;
    flight.p = Math.min(1, flight.p + f / 0.8);
    this.applyPose(blendPose(flight.from, flight.to, easeFlight(flight.p)));
    if (flight.p < 1) return;
    this.flight = null;
    const street = this.needs.street();
    // Says where the camera came to rest, for tests and checks that wait for it.
    this.needs.host.dataset.view = street ? 'street' : 'shop';
    this.setLimits(street ? streetLimits : shopLimits);
    if (this.controls) {
      this.controls.enabled = !this.needs.arranging();
      this.controls.update();
    }
  }

  /** Moves the camera over f seconds towards a floor point, keeping its angle. */
  glide([x, z]: Point, f: number): void {
    const controls = this.controls;
    const camera = this.camera;
    if (!controls || !camera) return;
    const k = 1 - Math.exp(-4.5 * f);
    const dx = (x - controls.target.x) * k;
    const dz = (z - controls.target.z) * k;
    controls.target.x += dx;
    controls.target.z += dz;
    camera.position.x += dx;
    camera.position.z += dz;
  }

  dispose(): void {
    this.controls?.dispose();
    this.controls = null;
    this.camera = null;
  }

  private applyPose(pose: CameraPose): void {
    const controls = this.controls;
    const camera = this.camera;
    this.view = pose.view;
    this.wide = pose.wide;
    if (!controls || !camera) return;
    controls.target.set(...pose.target);
    camera.position.setFromSpherical(new THREE.Spherical(pose.radius, pose.phi, pose.theta)).add(controls.target);
    camera.zoom = pose.zoom;
    camera.lookAt(controls.target);
    this.fit();
  }

  private setLimits(limits: OrbitLimits): void {
    const controls = this.controls;
    if (!controls) return;
    controls.minAzimuthAngle = limits.minAzimuth;
    controls.maxAzimuthAngle = limits.maxAzimuth;
    controls.minPolarAngle = limits.minPolar;
    controls.maxPolarAngle = limits.maxPolar;
  }

  /** Squares the camera when a drag ends in the shop. */
  private square(): void {
    if (this.needs.street() || this.flight) return;
    const pose = this.pose();
    const snapped = snapAngles(pose.phi, pose.theta);
    if (snapped.phi === pose.phi && snapped.theta === pose.theta) return;
    this.applyPose({ ...pose, ...snapped });
    this.controls?.update();
  }
}
