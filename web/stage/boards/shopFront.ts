// The shop front: the "Most wanted today" board above the till, the shop window with its sill,
// hero and two picture stands, the trophy shelf and the "Open" plaque by the door.
import * as THREE from 'three';
import type { SceneStore } from '../room/sceneStore';
import { roundedRect } from '../kit/canvas';
import { brandPalette } from './brandPalette';
import { PictureSlot } from './pictureSlot';
import { TrophyShelf } from './trophyShelf';
import {
  boardInkColour, boardPaper, canvasMaterial, cardLine, darkWoodOf, defaultStoreColour, flatPanel, font, paintedBox, timberOf, type Trash,
} from './paintKit';

export interface ShopFront {
  root: THREE.Group;
  board: PictureSlot[];
  window: PictureSlot[];
  shelf: TrophyShelf;
}

const facePx = { W: 512, H: 307 };
const faceSize = { w: 1.5, h: 0.9 };

/** A card's picture place on the board's face, in scene units from the face's centre. */
export function boardSlotPlace(i: number): { x: number; y: number; w: number; h: number } {
  const k = faceSize.w / facePx.W;
  const cx = 16 + 164 * i + 76;
  const cy = 52 + 40 + 84;
  return { x: (cx - facePx.W / 2) * k, y: (facePx.H / 2 - cy) * k, w: 134 * k, h: 168 * k };
}

function mostWantedBoard(store: SceneStore, look: string, trash: Trash): { group: THREE.Group; slots: PictureSlot[] } {
  const group = new THREE.Group();
  group.add(paintedBox(1.6, 1.0, 0.05, timberOf(look), trash, 0, 0, 0.025));
  const face = canvasMaterial(facePx.W, facePx.H, trash);
  const { c, W, H } = face;
  c.fillStyle = boardPaper;
  c.fillRect(0, 0, W, H);
  c.fillStyle = boardInkColour;
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  c.font = font(27, 700);
  c.fillText('Most wanted today', W / 2, 28);
  const colour = brandPalette(store.color, look)?.base ?? defaultStoreColour(look);
  for (let i = 0; i < 3; i++) {
    const x = 16 + 164 * i;
    roundedRect(c, x, 52, 152, 233, 10);
    c.fillStyle = '#ffffff';
    c.fill();
    c.strokeStyle = cardLine;
    c.lineWidth = 2;
    c.stroke();
    c.fillStyle = colour;
    c.beginPath();
    c.arc(x + 24, 52 + 22, 16, 0, Math.PI * 2);
    c.fill();
    c.fillStyle = '#ffffff';
    c.font = font(18, 700);
    c.fillText(String(i + 1), x + 24, 52 + 23);
  }
  face.tex.needsUpdate = true;
  group.add(flatPanel(face.mat, faceSize.w, faceSize.h, 0, 0, 0.052, 0, trash));
  const slots = [0, 1, 2].map((i) => {
    const place = boardSlotPlace(i);
    const slot = new PictureSlot(place.w, place.h);
    trash.push(slot);
    slot.mesh.position.set(place.x, place.y, 0.056);
    group.add(slot.mesh);
    return slot;
  });
  group.position.set(12.2, 2.15, 0);
  return { group, slots };
}

function pictureStand(look: string, z: number, trash: Trash): { group: THREE.Group; slot: PictureSlot } {
  const group = new THREE.Group();
  const shown = new THREE.Group();
  shown.add(paintedBox(0.04, 1.0, 0.04, darkWoodOf(look), trash, 0, 0.5, 0));
  shown.add(paintedBox(0.3, 0.03, 0.3, darkWoodOf(look), trash, 0, 0.015, 0));
  shown.add(paintedBox(0.5, 0.6, 0.02, '#ffffff', trash, 0, 1.25, 0.03));
  const slot = new PictureSlot(0.42, 0.52, { card: shown });
  trash.push(slot);
  slot.mesh.position.set(0, 1.25, 0.042);
  group.add(shown, slot.mesh);
  // it faces into the shop, away from the window
  group.rotation.y = Math.PI / 2;
  group.position.set(0.7, 0, z);
  return { group, slot };
}

function heroInWindow(hero: THREE.Object3D, sill: number): THREE.Object3D {
  const model = hero.clone();
  model.rotation.y = Math.PI / 2;
  const size = new THREE.Box3().setFromObject(model).getSize(new THREE.Vector3());
  if (size.y > 0) {
    let k = (size.y > 1.2 ? 1.05 : 0.62) / size.y;
    const wide = Math.max(size.x, size.z) * k;
    if (wide > 0.56) k *= 0.56 / wide;
    model.scale.multiplyScalar(k);
  }
  model.position.set(0.3, sill + 0.03, 6.2);
  return model;
}

function openPlaque(store: SceneStore, look: string, doorZ: number, trash: Trash): THREE.Group {
  const g = new THREE.Group();
  const face = canvasMaterial(184, 96, trash, true);
  const { c, W, H } = face;
  c.clearRect(0, 0, W, H);
  roundedRect(c, 4, 4, W - 8, H - 8, 20);
  c.fillStyle = brandPalette(store.color, look)?.base ?? defaultStoreColour(look);
  c.fill();
  c.fillStyle = '#ffffff';
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  c.font = font(50, 700);
  c.fillText('Open', W / 2, H / 2 + 3);
  face.tex.needsUpdate = true;
  const w = 0.46;
  const h = (w * 96) / 184;
  g.add(flatPanel(face.mat, w, h, 0, 0, 0.03, 0, trash));
  g.add(paintedBox(w * 0.98, h * 0.96, 0.02, darkWoodOf(look), trash, 0, 0, 0.015));
  const nail = h / 2 + 0.18;
  g.add(paintedBox(0.025, 0.025, 0.04, '#8d8f96', trash, 0, nail, 0.02));
  for (const s of [-1, 1]) {
    const geometry = new THREE.BufferGeometry().setFromPoints([new THREE.Vector3(0, nail, 0.03), new THREE.Vector3(s * w * 0.35, h / 2, 0.03)]);
    const material = new THREE.LineBasicMaterial({ color: '#6b5a4f' });
    trash.push(geometry, material);
    g.add(new THREE.Line(geometry, material));
  }
  g.rotation.y = Math.PI / 2;
  g.position.set(0.02, 1.72, doorZ + 1.07);
  return g;
}

export function buildShopFront(
  store: SceneStore, doorZ: number, trash: Trash, models: ReadonlyMap<string, THREE.Object3D>, hero: THREE.Object3D | null, look: string,
): ShopFront {
  const root = new THREE.Group();
  root.name = 'shop-front';
  const board = mostWantedBoard(store, look, trash);
  root.add(board.group);
  // the window sill with two small boxes, the hero on it and the two stands
  const sill = look === 'village' ? 0.82 : 0.805;
  root.add(paintedBox(0.5, 0.05, 0.98, timberOf(look), trash, 0.25, sill, 6.2));
  root.add(paintedBox(0.14, 0.1, 0.14, '#e3c79c', trash, 0.22, sill + 0.075, 5.85));
  root.add(paintedBox(0.12, 0.16, 0.1, '#d98a6a', trash, 0.3, sill + 0.105, 6.55));
  if (hero) root.add(heroInWindow(hero, sill));
  const stands = [5.3, 7.1].map((z) => pictureStand(look, z, trash));
  for (const s of stands) root.add(s.group);
  const shelf = new TrophyShelf(look, models, trash);
  shelf.root.position.set(1.1, 1.975, 0);
  root.add(shelf.root);
  root.add(openPlaque(store, look, doorZ, trash));
  return { root, board: board.slots, window: stands.map((s) => s.slot), shelf };
}
