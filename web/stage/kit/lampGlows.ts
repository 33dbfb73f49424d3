// The lamp glows of one stage: the sprite and floor-pool materials its lamps share, the wall
// lamps' bulb, and how brightly they all glow.
import * as THREE from 'three';
import { makeCanvas } from './canvas';

function gradientTexture(stops: Array<[number, string]>): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(128, 128);
  const g = ctx.createRadialGradient(64, 64, 0, 64, 64, 64);
  for (const [at, colour] of stops) g.addColorStop(at, colour);
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, 128, 128);
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
}

export class LampGlows {
  private lamp: THREE.SpriteMaterial | null = null;
  private disc: THREE.MeshBasicMaterial | null = null;
  private nightLamp: THREE.SpriteMaterial | null = null;
  private nightDisc: THREE.MeshBasicMaterial | null = null;
  private bulb: THREE.MeshStandardMaterial | null = null;
  private amount = 0;

  lampMaterial(): THREE.SpriteMaterial {
    this.lamp ??= new THREE.SpriteMaterial({
      map: gradientTexture([
        [0, 'rgba(255, 240, 200, 0.95)'], [0.18, 'rgba(255, 222, 150, 0.55)'],
        [0.5, 'rgba(255, 196, 110, 0.14)'], [1, 'rgba(255, 190, 100, 0)'],
      ]),
      blending: THREE.AdditiveBlending, depthWrite: false, toneMapped: false,
    });
    this.apply();
    return this.lamp;
  }

  discMaterial(): THREE.MeshBasicMaterial {
    this.disc ??= new THREE.MeshBasicMaterial({
      map: gradientTexture([[0, 'rgba(255, 214, 140, 0.34)'], [0.45, 'rgba(255, 206, 130, 0.14)'], [1, 'rgba(255, 200, 120, 0)']]),
      blending: THREE.AdditiveBlending, transparent: true, depthWrite: false, toneMapped: false,
    });
    this.apply();
    return this.disc;
  }

  /** A copy of the lamp sprite that shows only after dark. */
  nightLampMaterial(): THREE.SpriteMaterial {
    this.nightLamp ??= this.lampMaterial().clone();
    this.apply();
    return this.nightLamp;
  }

  /** A copy of the floor pool that shows only after dark. */
  nightDiscMaterial(): THREE.MeshBasicMaterial {
    this.nightDisc ??= this.discMaterial().clone();
    this.apply();
    return this.nightDisc;
  }

  /** The wall lamps' bulbs glow with the lamp amount. */
  setBulb(material: THREE.MeshStandardMaterial): void {
    this.bulb = material;
    this.apply();
  }

  set(amount: number): void {
    this.amount = amount;
    this.apply();
  }

  /** Frees the materials and their textures; the lamps made from them go with the stage. */
  dispose(): void {
    for (const material of [this.lamp, this.disc, this.nightLamp, this.nightDisc]) {
      material?.map?.dispose();
      material?.dispose();
    }
    this.lamp = this.disc = this.nightLamp = this.nightDisc = null;
    this.bulb = null;
  }

  private apply(): void {
    const amount = this.amount;
    const t = Math.min(1, amount);
    this.lamp?.color.setScalar(1 + 0.55 * amount);
    this.disc?.color.setScalar(1 + 1.7 * amount);
    if (this.bulb) this.bulb.emissiveIntensity = 0.9 + 0.9 * amount;
    if (this.nightLamp) {
      this.nightLamp.color.setScalar(1.55 * t);
      this.nightLamp.visible = t > 0.01;
    }
    if (this.nightDisc) {
      this.nightDisc.color.setScalar(2.7 * t);
      this.nightDisc.visible = t > 0.01;
    }
  }
}
