// The campaign banner above the back wall: up while a promotion runs (and while arranging).
import * as THREE from 'three';
import { currentPromotion } from '../../../service/daily-summary-cache';
import type { TodayData } from '../../../service/today-memory';
import { brandPalette } from '../../boards/brandPalette';
import { shopStore } from '../../boards/shopStore';
import { roundedRect } from '../../kit/canvas';
import { canvasBoard, repaint } from '../canvasBoard';
import { boardFont, boardInk, fitText } from '../boardKit';
import { onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { thingsView, todaySnapshot } from '../thingViews';
import { campaignCard } from './storeThingTexts';
import { post } from './storeThingKit';

export function buildCampaignBanner(look: string): THREE.Object3D {
  const root = new THREE.Group();
  const board = canvasBoard(2.6, 0.56, 640, { look, clear: true });
  board.mesh.position.set(0, 3.88, 0.06);
  const wood = look === 'village' ? '#96603a' : '#8a6a58';
  root.add(board.mesh, post(0.03, 0.96, wood, -1.2, 3.2, 0.04), post(0.03, 0.96, wood, 1.2, 3.2, 0.04));
  let promotion: string | null = null;
  const update = (data: TodayData) => {
    promotion = currentPromotion(data);
    root.visible = !!promotion || thingsView.arranging;
    const colour = brandPalette(shopStore().color, look)?.base ?? boardInk(look).teal;
    const text = promotion ?? 'No campaign running';
    repaint(board, `${text}|${colour}`, () => {
      const { c, W, H } = board;
      c.clearRect(0, 0, W, H);
      roundedRect(c, 4, 4, W - 8, H - 8, 22);
      c.fillStyle = colour;
      c.fill();
      roundedRect(c, 12, 12, W - 24, H - 24, 16);
      c.setLineDash([10, 8]);
      c.strokeStyle = 'rgba(255, 250, 240, 0.7)';
      c.lineWidth = 3;
      c.stroke();
      c.setLineDash([]);
      c.fillStyle = '#fffaf0';
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      c.font = boardFont(fitText(c, text, W - 80, 64, 800), 800);
      c.fillText(text, W / 2, H / 2 + 2);
    });
  };
  update(todaySnapshot());
  onTodayData(update);
  addThingInfo(root, 'campaign-banner', () => campaignCard(promotion));
  return root;
}
