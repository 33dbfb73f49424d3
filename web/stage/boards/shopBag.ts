// The shopping bag shoppers carry: in the store's colour with its logo (or its initial). One
// set of canvases and materials for the page, repainted in place when the store changes.
import * as THREE from 'three';
import { makeCanvas, roundedRect, type Paintable, type Painter } from '../kit/canvas';
import type { SceneStore } from '../room/sceneStore';
import { brandPalette } from './brandPalette';
import { storeInitial } from './shopStore';
import { withLogo } from './storeLogo';
import { font } from './paintKit';

interface Painted {
  canvas: Paintable;
  c: Painter;
  tex: THREE.CanvasTexture;
}

function painted(w: number, h: number): Painted {
  const { canvas, ctx } = makeCanvas(w, h);
  const tex = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  tex.colorSpace = THREE.SRGBColorSpace;
  return { canvas, c: ctx, tex };
}

function drawLogoPlate(c: Painter, logo: Paintable, x: number, y: number, size: number): void {
  roundedRect(c, x, y, size, size, size * 0.16);
  c.fillStyle = '#ffffff';
  c.fill();
  const lw = (logo as { width: number }).width;
  const lh = (logo as { height: number }).height;
  const k = Math.min((size * 0.8) / lw, (size * 0.8) / lh);
  c.drawImage(logo as CanvasImageSource, x + (size - lw * k) / 2, y + (size - lh * k) / 2, lw * k, lh * k);
}

export class ShopBag {
  private decal: Painted | null = null;
  private front: Painted | null = null;
  private readonly body = new THREE.MeshStandardMaterial({ color: '#ead6b4', roughness: 0.85, metalness: 0 });
  private readonly side = new THREE.MeshStandardMaterial({ color: '#d2b78c', roughness: 0.85, metalness: 0 });
  private readonly bottom = new THREE.MeshStandardMaterial({ color: '#b9966a', roughness: 0.85, metalness: 0 });
  private said = '\u0000';
  private readonly boxGeometry = new THREE.BoxGeometry(0.3, 0.34, 0.14);
  private readonly handleGeometry = new THREE.TorusGeometry(0.07, 0.01, 6, 16, Math.PI);
  private readonly decalGeometry = new THREE.PlaneGeometry(0.155, 0.155);
  private frontMaterial: THREE.MeshStandardMaterial | null = null;
  private decalMaterial: THREE.MeshBasicMaterial | null = null;

  /** The maker of a new bag for the store: the village paper-bag model when given, else a built bag. */
  maker(store: SceneStore, look: string, model: THREE.Object3D | null): () => THREE.Object3D {
    this.paint(store, look, !!model);
    if (model) return () => this.modelBag(model);
    return () => this.builtBag();
  }

  private paint(store: SceneStore, look: string, fromModel: boolean): void {
    const key = JSON.stringify([store.name, store.logo ?? null, store.color ?? null, look, fromModel]);
    if (key === this.said) return;
    this.said = key;
    const palette = brandPalette(store.color, look);
    this.body.color.set(fromModel ? palette?.base ?? '#ead6b4' : '#ffffff');
    this.side.color.set(palette?.dark ?? '#d2b78c');
    this.bottom.color.set(palette?.dark ?? '#b9966a');
    const draw = (logo: Paintable | null) => {
      if (fromModel) this.paintDecal(store, palette?.dark ?? '#8a6a58', logo);
      else this.paintFront(store, palette?.base ?? '#e3c9a0', palette ? '#ffffff' : '#8a6a58', logo);
    };
    draw(null);
    // the logo repaints the bag only if nothing changed while it loaded
    withLogo(store.logo, (logo) => {
      if (this.said === key) draw(logo);
    });
  }

  private paintDecal(store: SceneStore, ink: string, logo: Paintable | null): void {
    this.decal ??= painted(64, 64);
    const { c, tex } = this.decal;
    c.clearRect(0, 0, 64, 64);
    if (logo) drawLogoPlate(c, logo, 4, 4, 56);
    else {
      c.fillStyle = ink;
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      c.font = font(40, 700);
      c.fillText(storeInitial(store.name), 32, 35);
    }
    tex.needsUpdate = true;
  }

  private paintFront(store: SceneStore, base: string, ink: string, logo: Paintable | null): void {
    this.front ??= painted(128, 64);
    const { c, tex } = this.front;
    c.fillStyle = base;
    c.fillRect(0, 0, 128, 64);
    if (logo) drawLogoPlate(c, logo, 44, 12, 40);
    else {
      c.fillStyle = ink;
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      c.font = font(36, 700);
      c.fillText(storeInitial(store.name), 64, 34);
    }
    tex.needsUpdate = true;
  }

  private modelBag(model: THREE.Object3D): THREE.Object3D {
    const bag = model.clone();
    bag.traverse((node) => {
      const mesh = node as THREE.Mesh;
      if (mesh.isMesh) {
        const own = mesh.material as THREE.MeshStandardMaterial;
        if (own.map && !this.body.map) {
          this.body.map = own.map;
          this.body.needsUpdate = true;
        }
        mesh.material = this.body;
      }
    });
    const box = new THREE.Box3().setFromObject(bag);
    const g = new THREE.Group();
    if (!box.isEmpty()) bag.position.y += 0.03 - box.max.y;
    g.add(bag);
    if (this.decal) {
      this.decalMaterial ??= new THREE.MeshBasicMaterial({ map: this.decal.tex, transparent: true, alphaTest: 0.05 });
      for (const s of [1, -1]) {
        const decal = new THREE.Mesh(this.decalGeometry, this.decalMaterial);
        decal.position.set(0, (box.isEmpty() ? 0 : box.min.y + 0.03 - box.max.y) + 0.15, s * 0.09);
        decal.rotation.set(s * -0.09, s > 0 ? 0 : Math.PI, 0);
        g.add(decal);
      }
    }
    return g;
  }

  private builtBag(): THREE.Object3D {
    if (this.front) this.frontMaterial ??= new THREE.MeshStandardMaterial({ map: this.front.tex, roughness: 0.85 });
    const front = this.frontMaterial ?? this.body;
    const mesh = new THREE.Mesh(this.boxGeometry, [this.side, this.side, this.bottom, this.bottom, front, front]);
    const handle = new THREE.Mesh(this.handleGeometry, this.bottom);
    handle.position.y = 0.17;
    const g = new THREE.Group();
    g.add(mesh, handle);
    return g;
  }
}

const bags = new WeakMap<object, ShopBag>();

/** The bag of one stage (keyed by its cache): stages never share materials. */
export function shopBagOf(owner: object): ShopBag {
  let bag = bags.get(owner);
  if (!bag) {
    bag = new ShopBag();
    bags.set(owner, bag);
  }
  return bag;
}
