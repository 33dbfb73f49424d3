// The world map wall: a dotted world with a pin where the shoppers in the shop are now.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import type { StageCache } from '../../kit/stageCache';
import { ball, placed } from '../../kit/primitives';
import { boardFont, boardInk, clearBoard, fitText } from '../boardKit';
import { framedBoard, repaint, type CanvasBoard } from '../canvasBoard';
import { displayLook } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { showToday, thingsView, todaySnapshot } from '../thingViews';
import { landGrid } from './coastlines';
import { mapCaption, mapPins, mapPoint } from './worldPins';

export function paintWorldMap(board: CanvasBoard, data: Pick<TodayData, 'here' | 'present'>, hidden: boolean, look: string): void {
  const pins = hidden ? [] : mapPins(data.here);
  repaint(board, JSON.stringify([hidden, data.present, pins.map((p) => [p.lat, p.lon, p.count])]), () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    clearBoard(c, W, H, ink);
    const mapH = Math.round(0.84 * H);
    c.fillStyle = look === 'village' ? '#a98f66' : '#a8968a';
    for (const [x, y] of landGrid(W, mapH, 7)) {
      c.beginPath();
      c.arc(x, y, 2.1, 0, Math.PI * 2);
      c.fill();
    }
    for (const pin of pins) {
      const [x, y] = mapPoint(pin.lat, pin.lon, W, mapH);
      const glow = c.createRadialGradient(x, y, 0, x, y, 2.4 * pin.r);
      glow.addColorStop(0, 'rgba(255, 150, 60, 0.55)');
      glow.addColorStop(1, 'rgba(255, 150, 60, 0)');
      c.fillStyle = glow;
      c.beginPath();
      c.arc(x, y, 2.4 * pin.r, 0, Math.PI * 2);
      c.fill();
      c.fillStyle = '#ffffff';
      c.beginPath();
      c.arc(x, y, 0.62 * pin.r + 2, 0, Math.PI * 2);
      c.fill();
      c.fillStyle = '#d2404a';
      c.beginPath();
      c.arc(x, y, 0.62 * pin.r, 0, Math.PI * 2);
      c.fill();
    }
    const caption = mapCaption(hidden, data.present);
    c.fillStyle = ink.soft;
    fitText(c, caption, 0.9 * W, Math.round(0.09 * H), 700);
    c.fillText(caption, W / 2, mapH + (H - mapH) / 2);
  });
}

export function worldMapInfo(data: Pick<TodayData, 'here'>, hidden: boolean): { title: string; sub: string; rows: Array<[string, string]> } {
  return {
    title: 'World map',
    sub: hidden
      ? 'Pins are hidden while customer details are hidden (Settings).'
      : 'Where the shoppers in your shop are right now, by their city or country. Never where they came from.',
    rows: hidden ? [] : [['Shoppers placed', data.here.length.toLocaleString('en-US')]],
  };
}

export function buildWorldMap(cache: StageCache): THREE.Object3D {
  const look = displayLook();
  const { group, board } = framedBoard(1.3, 0.8, 520, { look });
  group.position.set(0, 2.45, 0.04);
  const pins = [-0.55, 0.55].map((x) => placed(ball(cache, 0.025, '#d9aa4a'), x, 0.36, 0.07));
  group.add(...pins);
  const root = new THREE.Group();
  root.add(group);
  showToday((data) => paintWorldMap(board, data, thingsView.hidden, look));
  addThingInfo(root, 'world-map', () => worldMapInfo(todaySnapshot(), thingsView.hidden));
  return root;
}
