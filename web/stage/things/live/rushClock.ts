// The rush-hour clock: a 24-hour face shaded by the visits of each hour over two weeks, with a
// hand at the store hour.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import type { StageCache } from '../../kit/stageCache';
import { cylinder, placed } from '../../kit/primitives';
import { boardFont, boardInk, boardNumber, hourRange } from '../boardKit';
import { canvasBoard, repaint, type CanvasBoard } from '../canvasBoard';
import { displayLook, onDisplayTick } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { showToday, thingsHour, todaySnapshot } from '../thingViews';
import { busiestHours, handTurn, hourStep, hourWedges } from './rushHours';

export function paintRushClock(board: CanvasBoard, hours: readonly number[], hour: number, look: string): void {
  repaint(board, `${hours.join(',')}|${hourStep(hour)}`, () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    const cx = W / 2;
    const cy = H / 2;
    const R = W / 2 - 4;
    c.clearRect(0, 0, W, H);
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    c.fillStyle = ink.paper;
    c.beginPath();
    c.arc(cx, cy, R, 0, Math.PI * 2);
    c.fill();
    for (const wedge of hourWedges(hours)) {
      const a0 = handTurn(wedge.hour) - Math.PI / 2;
      const a1 = handTurn(wedge.hour + 1) - Math.PI / 2;
      c.fillStyle = wedge.colour;
      c.beginPath();
      c.moveTo(cx, cy);
      c.arc(cx, cy, R * 0.94, a0, a1 === a0 ? a0 + Math.PI / 12 : a1 < a0 ? a1 + Math.PI * 2 : a1);
      c.closePath();
      c.fill();
    }
    c.fillStyle = ink.paper;
    c.beginPath();
    c.arc(cx, cy, R * 0.4, 0, Math.PI * 2);
    c.fill();
    c.strokeStyle = ink.ink;
    for (let i = 0; i < 24; i++) {
      const a = handTurn(i) - Math.PI / 2;
      const long = i % 6 === 0;
      c.lineWidth = long ? 3 : 1.5;
      c.beginPath();
      c.moveTo(cx + Math.cos(a) * R * (long ? 0.82 : 0.88), cy + Math.sin(a) * R * (long ? 0.82 : 0.88));
      c.lineTo(cx + Math.cos(a) * R * 0.95, cy + Math.sin(a) * R * 0.95);
      c.stroke();
    }
    c.fillStyle = ink.ink;
    c.font = boardFont(Math.round(R * 0.14), 800);
    for (const n of [0, 6, 12, 18]) {
      const a = handTurn(n) - Math.PI / 2;
      c.fillText(String(n), cx + Math.cos(a) * R * 0.68, cy + Math.sin(a) * R * 0.68);
    }
    const a = handTurn(hour) - Math.PI / 2;
    c.strokeStyle = ink.red;
    c.lineWidth = 4;
    c.lineCap = 'round';
    c.beginPath();
    c.moveTo(cx, cy);
    c.lineTo(cx + Math.cos(a) * R * 0.78, cy + Math.sin(a) * R * 0.78);
    c.stroke();
    c.fillStyle = ink.ink;
    c.beginPath();
    c.arc(cx, cy, 6, 0, Math.PI * 2);
    c.fill();
  });
}

export function rushClockInfo(data: Pick<TodayData, 'hours'>): { title: string; sub: string; rows: Array<[string, string]> } {
  const busy = busiestHours(data.hours);
  const labels = ['Busiest', 'Next', 'Then'];
  return {
    title: 'Rush-hour clock',
    sub: busy.length
      ? 'Your busiest hours over the last two weeks, shaded on a 24-hour face.'
      : 'Your busy hours shade in as the app watches your store.',
    rows: busy.map((h, i) => [labels[i]!, `${hourRange(h)}, ${boardNumber(data.hours[h] ?? 0)} visits`]),
  };
}

export function buildRushClock(cache: StageCache): THREE.Object3D {
  const look = displayLook();
  const root = new THREE.Group();
  const y = 2.62;
  const board = canvasBoard(0.64, 0.64, 320, { look, clear: true });
  board.mesh.position.set(0, y, 0.07);
  const rim = placed(cylinder(cache, 0.34, 0.34, 0.05, look === 'village' ? '#96603a' : '#8a6a58'), 0, y, 0.035);
  rim.rotation.x = Math.PI / 2;
  root.add(rim, board.mesh);
  let hours: readonly number[] = [];
  showToday((data) => {
    hours = data.hours;
    paintRushClock(board, hours, thingsHour(), look);
  });
  let since = 0;
  onDisplayTick((seconds) => {
    since += seconds;
    if (since < 10) return;
    since = 0;
    paintRushClock(board, hours, thingsHour(), look);
  });
  addThingInfo(root, 'rush-clock', () => rushClockInfo(todaySnapshot()));
  return root;
}
