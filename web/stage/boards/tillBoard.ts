// The till on the counter: a plate with the store's logo or initial on the counter's front, and
// a small screen with the last order.
import * as THREE from 'three';
import type { SceneStore } from '../room/sceneStore';
import type { Paintable } from '../kit/canvas';
import { brandPalette } from './brandPalette';
import { storeInitial } from './shopStore';
import { withLogo } from './storeLogo';
import { PictureSlot } from './pictureSlot';
import { localBox, topAt } from './localProbe';
import { canvasMaterial, cardLine, fitFont, flatPanel, font, metalOf, paintedBox, paintedCylinder, timberOf, type Trash } from './paintKit';

export interface LastOrderCard {
  title: string;
  image: string | null;
  /** Money already written out. */
  amount: string;
}

export interface TillBoard {
  show(order: LastOrderCard | null): void;
  readonly slot: PictureSlot;
}

/** Where the till stands on a counter: the lower end of its top, 0.3 in, a little behind the centre. */
export function tillSpot(box: THREE.Box3, heights: readonly [number | null, number | null]): { x: number; y: number; z: number } {
  const mid = box.getCenter(new THREE.Vector3());
  const [left, right] = heights.map((h) => h ?? box.max.y) as [number, number];
  return {
    x: left <= right ? box.min.x + 0.3 : box.max.x - 0.3,
    y: Math.min(left, right),
    z: mid.z - 0.12 * (box.max.z - box.min.z),
  };
}

function paintPlate(c: CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D, size: number, store: SceneStore, look: string, logo: Paintable | null): void {
  c.clearRect(0, 0, size, size);
  if (logo) {
    c.fillStyle = '#ffffff';
    c.fillRect(0, 0, size, size);
    c.strokeStyle = cardLine;
    c.lineWidth = 6;
    c.strokeRect(3, 3, size - 6, size - 6);
    const lw = (logo as { width: number }).width;
    const lh = (logo as { height: number }).height;
    const k = Math.min((size - 24) / lw, (size - 24) / lh);
    c.drawImage(logo as CanvasImageSource, (size - lw * k) / 2, (size - lh * k) / 2, lw * k, lh * k);
    return;
  }
  const palette = brandPalette(store.color, look);
  c.fillStyle = palette?.base ?? '#8fc4bf';
  c.fillRect(0, 0, size, size);
  c.strokeStyle = palette?.light ?? '#d6ebe8';
  c.lineWidth = 6;
  c.strokeRect(3, 3, size - 6, size - 6);
  c.fillStyle = '#ffffff';
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  c.font = font(84, 700);
  c.fillText(storeInitial(store.name), size / 2, size / 2 + 4);
}

export function buildTill(counter: THREE.Object3D, look: string, store: SceneStore, trash: Trash): { root: THREE.Group; till: TillBoard } {
  const village = look === 'village';
  const root = new THREE.Group();
  root.name = 'till';
  const box = localBox(counter);
  const mid = box.getCenter(new THREE.Vector3());
  const half = (box.max.x - box.min.x) / 2;
  const heights = [-1, 1].map((s) => topAt(counter, mid.x + s * 0.6 * half, mid.z, box.max.y + 0.5)) as [number | null, number | null];
  const spot = tillSpot(box, heights);
  // the plate on the counter's front
  const plateCanvas = canvasMaterial(128, 128, trash);
  const plate = new THREE.Group();
  plate.add(paintedBox(0.4, 0.4, 0.03, timberOf(look), trash));
  plate.add(flatPanel(plateCanvas.mat, 0.36, 0.36, 0, 0, 0.017, 0, trash));
  plate.position.set(mid.x, spot.y / 2, box.max.z + 0.02);
  root.add(plate);
  const paintOwnPlate = (logo: Paintable | null) => {
    paintPlate(plateCanvas.c, 128, store, look, logo);
    plateCanvas.tex.needsUpdate = true;
  };
  paintOwnPlate(null);
  withLogo(store.logo, paintOwnPlate);
  // the screen
  const w = village ? 0.36 : 0.42;
  const h = (w * 154) / 256;
  const screen = canvasMaterial(256, 154, trash, false, true);
  const face = new THREE.Group();
  face.add(paintedBox(w + 0.05, h + 0.05, 0.03, village ? timberOf(look) : '#3a3338', trash, 0, 0, -0.017));
  face.add(flatPanel(screen.mat, w, h, 0, 0, 0.001, 0, trash));
  const slot = new PictureSlot(0.4 * w, 0.8 * h);
  trash.push(slot);
  slot.mesh.position.set(-w / 2 + 0.22 * w, 0, 0.003);
  face.add(slot.mesh);
  const holder = new THREE.Group();
  holder.add(face);
  face.rotation.x = -0.14;
  holder.rotation.y = village ? 0.42 : 0.5;
  if (village) {
    holder.position.set(-0.43, 1.04, 0.2);
    holder.add(paintedCylinder(0.012, 0.14, metalOf(look), trash, 0, -h / 2 - 0.07, 0));
  } else {
    holder.position.set(spot.x, spot.y + 0.05 + h / 2, spot.z);
    holder.add(paintedBox(0.12, 0.05, 0.1, '#3a3338', trash, 0, -h / 2 - 0.025, 0));
  }
  root.add(holder);
  let order: LastOrderCard | null = null;
  const draw = () => {
    const { c, W, H } = screen;
    c.clearRect(0, 0, W, H);
    c.fillStyle = '#ffffff';
    c.fillRect(0, 0, W, H);
    c.strokeStyle = cardLine;
    c.lineWidth = 4;
    c.strokeRect(2, 2, W - 4, H - 4);
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    if (!order) {
      c.fillStyle = '#ddd1c2';
      for (const dx of [-22, 0, 22]) {
        c.beginPath();
        c.arc(W / 2 + dx, H / 2, 5, 0, Math.PI * 2);
        c.fill();
      }
    } else {
      const picture = slot.shows;
      const cx = picture ? W * 0.72 : W / 2;
      const room = picture ? W / 2 : W - 36;
      c.fillStyle = '#857871';
      c.font = font(19, 600);
      c.fillText('Last order', cx, H * 0.33);
      c.fillStyle = '#4a3f3c';
      fitFont(c, order.amount, 46, room, 700);
      c.fillText(order.amount, cx, H * 0.62);
    }
    screen.tex.needsUpdate = true;
  };
  slot.changed = () => draw();
  draw();
  const till: TillBoard = {
    slot,
    show(next) {
      order = next;
      slot.show(next?.image ?? null);
      draw();
    },
  };
  return { root, till };
}
