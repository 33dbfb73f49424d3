// The delivery van at the kerb, with the store's name or logo painted on a board on its side.
// Every order sends it on a trip (see vanTrips); while arranging it stays parked.
import * as THREE from 'three';
import { withLogo } from '../boards/storeLogo';
import { makeCanvas, type Paintable } from '../kit/canvas';
import { storePalette, type SceneStore } from '../room/sceneStore';
import { VanTrips } from './vanTrips';

/** The board on the van's side, per look: face centre, size, slope and canvas size. */
export const vanBoard: Record<string, { at: [number, number, number]; w: number; h: number; slope: number; px: [number, number] }> = {
  village: { at: [0.445, 0.97, 0.565], w: 0.94, h: 0.52, slope: -0.06, px: [256, 142] },
  'soft-clay': { at: [0.419, 0.95, 0.513], w: 0.92, h: 0.56, slope: -0.008, px: [256, 156] },
};

function paintBoard(canvas: { width: number; height: number }, ctx: CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D, store: SceneStore, logo: Paintable | null): void {
  const W = canvas.width;
  const H = canvas.height;
  const shades = storePalette(store);
  ctx.fillStyle = '#fffaf2';
  ctx.fillRect(0, 0, W, H);
  ctx.fillStyle = shades?.base ?? '#3f8f8a';
  ctx.fillRect(0, H * 0.84, W, H * 0.16);
  const area = { w: W, h: H * 0.84 };
  if (logo && logo.width && logo.height) {
    const scale = Math.min((0.8 * area.w) / logo.width, (0.62 * area.h) / logo.height);
    ctx.drawImage(logo, (W - logo.width * scale) / 2, (area.h - logo.height * scale) / 2, logo.width * scale, logo.height * scale);
    return;
  }
  ctx.fillStyle = shades?.dark ?? '#4a3f3c';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  let size = Math.round(area.h * 0.45);
  const font = (s: number) => `800 ${s}px 'Plus Jakarta Sans', system-ui, sans-serif`;
  ctx.font = font(size);
  while (ctx.measureText(store.name).width > 0.86 * W && size > 9) ctx.font = font(--size);
  ctx.fillText(store.name, W / 2, area.h / 2);
}

export class DeliveryVan {
  readonly object = new THREE.Group();
  readonly body = new THREE.Group();
  private readonly trips = new VanTrips();
  readonly trash: Array<{ dispose(): void }> = [];

  constructor(model: THREE.Object3D, store: SceneStore, look: string) {
    this.body.add(model);
    this.object.add(this.body);
    const spot = vanBoard[look] ?? vanBoard['soft-clay']!;
    const { canvas, ctx } = makeCanvas(spot.px[0], spot.px[1]);
    paintBoard(canvas, ctx, store, null);
    const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    const material = new THREE.MeshStandardMaterial({ map: texture, roughness: 0.8, emissive: '#ffffff', emissiveMap: texture, emissiveIntensity: look === 'village' ? 0.34 : 0.18 });
    const geometry = new THREE.PlaneGeometry(spot.w, spot.h);
    const face = new THREE.Mesh(geometry, material);
    const normal = new THREE.Vector3(0, -spot.slope, 1).normalize();
    face.quaternion.setFromUnitVectors(new THREE.Vector3(0, 0, 1), normal);
    face.position.set(...spot.at).addScaledVector(normal, 0.006);
    this.body.add(face);
    this.trash.push(texture, material, geometry);
    // The logo comes trimmed to its visible pixels, so it fills its part of the board.
    withLogo(store.logo, (logo) => {
      paintBoard(canvas, ctx, store, logo);
      texture.needsUpdate = true;
    });
  }

  get trip(): number | null {
    return this.trips.trip;
  }

  get busy(): boolean {
    return this.trips.busy;
  }

  call(calm: boolean): void {
    this.trips.call(calm);
  }

  park(parked: boolean): void {
    this.trips.park(parked);
    this.place();
  }

  step(seconds: number): void {
    this.trips.step(seconds);
    this.place();
  }

  place(): void {
    const pose = this.trips.pose();
    this.body.position.x = pose.x;
    this.body.rotation.x = pose.roll;
    this.body.visible = pose.visible;
  }
}
