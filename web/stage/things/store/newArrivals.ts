// The new arrivals rail: the newest products of the last two weeks as three picture cards
// under a "New in" header.
import * as THREE from 'three';
import { summaryNewProducts } from '../../../service/daily-summary-cache';
import { PictureSlot } from '../../boards/pictureSlot';
import type { BoardMount } from '../canvasBoard';
import { repaint } from '../canvasBoard';
import { boardFont, boardInk, clearBoard } from '../boardKit';
import { keepForDisposal, onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { newArrivalsCard } from './storeThingTexts';
import { modelOf, mountedBoard } from './storeThingKit';

interface ArrivalMounts {
  header: BoardMount;
  card: BoardMount;
  xs: readonly number[];
}

export const arrivalMounts: Readonly<Record<string, ArrivalMounts>> = {
  village: {
    header: { at: [0, 0.988, -0.144], w: 0.8, h: 0.2, dzdy: 0, px: 320 },
    card: { at: [0, 0.6, 0.155], w: 0.24, h: 0.34, dzdy: -0.65, px: 128 },
    xs: [-0.335, 0, 0.33],
  },
  'soft-clay': {
    header: { at: [-0.009, 1.006, -0.15], w: 0.8, h: 0.235, dzdy: 0, px: 320 },
    card: { at: [0, 0.556, 0.174], w: 0.22, h: 0.25, dzdy: -0.567, px: 128 },
    xs: [-0.327, -0.017, 0.318],
  },
};

export function buildNewArrivals(props: ReadonlyMap<string, THREE.Object3D>, look: string): THREE.Object3D | null {
  const model = modelOf(props, 'new-arrivals');
  if (!model) return null;
  const mounts = arrivalMounts[look] ?? arrivalMounts['soft-clay']!;
  const ink = boardInk(look);
  const root = new THREE.Group();
  root.add(model);
  const header = mountedBoard(mounts.header, look);
  root.add(header.mesh);
  const slots = mounts.xs.map((x) => {
    const { w, h, dzdy } = mounts.card;
    const slot = new PictureSlot(w, h);
    const normal = new THREE.Vector3(0, -dzdy, 1).normalize();
    slot.mesh.position.set(x, mounts.card.at[1], mounts.card.at[2]).addScaledVector(normal, 0.008);
    slot.mesh.rotation.x = Math.atan(dzdy);
    keepForDisposal(slot);
    root.add(slot.mesh);
    return slot;
  });
  let products = summaryNewProducts();
  const update = () => {
    products = summaryNewProducts();
    slots.forEach((slot, i) => slot.show(products[i]?.image ?? null));
    const any = products.length > 0;
    repaint(header, any ? 'new' : 'none', () => {
      const { c, W, H } = header;
      clearBoard(c, W, H, ink);
      if (any) {
        c.font = boardFont(Math.round(H * 0.56), 800);
        c.fillStyle = ink.teal;
        c.fillText('New in', W / 2, H / 2 + 1);
      } else {
        c.font = boardFont(Math.round(H * 0.3), 700);
        c.fillStyle = ink.soft;
        c.fillText('Nothing new this fortnight', W / 2, H / 2 + 1);
      }
    });
  };
  update();
  onTodayData(update);
  addThingInfo(root, 'new-arrivals', () => newArrivalsCard(products));
  return root;
}
