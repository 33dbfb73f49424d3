// The sold-out stand: what shoppers wanted today but found out of stock, on an A-frame board.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import type { BoardMount } from '../canvasBoard';
import { repaint } from '../canvasBoard';
import { boardFont, boardInk, clearBoard, fitText } from '../boardKit';
import { onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { todaySnapshot } from '../thingViews';
import { fittedTitle } from '../shortTitle';
import { askedText, soldOutCard } from './storeThingTexts';
import { modelOf, mountedBoard } from './storeThingKit';

export const soldOutMounts: Readonly<Record<string, BoardMount>> = {
  village: { at: [0, 0.59, 0.157], w: 0.48, h: 0.65, dzdy: -0.241, px: 300 },
  'soft-clay': { at: [0, 0.59, 0.218], w: 0.47, h: 0.62, dzdy: -0.27, px: 300 },
};

export function buildSoldOutStand(props: ReadonlyMap<string, THREE.Object3D>, look: string): THREE.Object3D | null {
  const model = modelOf(props, 'sold-out-stand');
  if (!model) return null;
  const root = new THREE.Group();
  root.add(model);
  const board = mountedBoard(soldOutMounts[look] ?? soldOutMounts['soft-clay']!, look);
  root.add(board.mesh);
  const ink = boardInk(look);
  let listed: TodayData['soldOut'] = [];
  const update = (data: TodayData) => {
    listed = data.soldOut;
    const shown = listed.slice(0, 4);
    repaint(board, JSON.stringify(shown.map((p) => [p.title, p.n])), () => {
      const { c, W, H } = board;
      clearBoard(c, W, H, ink);
      c.fillStyle = ink.red;
      fitText(c, 'Wanted, sold out', W * 0.86, 30, 800);
      c.fillText('Wanted, sold out', W / 2, H * 0.09);
      c.fillRect(W * 0.1, H * 0.16, W * 0.8, 3);
      if (!shown.length) {
        c.strokeStyle = ink.teal;
        c.lineWidth = 9;
        c.lineCap = 'round';
        c.beginPath();
        c.moveTo(W * 0.36, H * 0.45);
        c.lineTo(W * 0.47, H * 0.56);
        c.lineTo(W * 0.66, H * 0.36);
        c.stroke();
        c.fillStyle = ink.soft;
        fitText(c, 'Nothing sold out today', W * 0.86, 24, 700);
        c.fillText('Nothing sold out today', W / 2, H * 0.72);
        return;
      }
      const row = (H * 0.8) / 4;
      shown.forEach((p, i) => {
        const y = H * 0.2 + row * i + row * 0.36;
        c.fillStyle = ink.ink;
        c.font = boardFont(21, 700);
        c.fillText(fittedTitle(p.title, (t) => c.measureText(t).width <= W * 0.88), W / 2, y);
        c.fillStyle = ink.red;
        c.font = boardFont(16, 600);
        c.fillText(askedText(p.n), W / 2, y + 24);
      });
    });
  };
  update(todaySnapshot());
  onTodayData(update);
  addThingInfo(root, 'sold-out-stand', () => soldOutCard(listed));
  return root;
}
