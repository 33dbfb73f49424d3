// The world clocks: three faces with the time where most visitors are, over two weeks.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import { boardFont, boardInk, boardNumber, clearBoard, fitText } from '../boardKit';
import { framedBoard, repaint, type CanvasBoard } from '../canvasBoard';
import { displayLook, onDisplayTick } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { showToday, todaySnapshot } from '../thingViews';
import { clockIn, clockText, zoneCity } from './zoneClocks';

type Zones = TodayData['zones'];

export function paintWorldClocks(board: CanvasBoard, zones: Zones, at: number, look: string): void {
  const shown = zones.slice(0, 3).map((z) => ({ ...z, ...clockIn(z.zone, at) }));
  const key = JSON.stringify(shown.map((z) => [z.zone, z.n, z.h, Math.floor(z.m / 12)]));
  repaint(board, key, () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    clearBoard(c, W, H, ink);
    const third = W / 3;
    const r = Math.min(third * 0.32, H * 0.3);
    for (let i = 0; i < 3; i++) {
      const cx = third * i + third / 2;
      const cy = H * 0.4;
      const zone = shown[i];
      c.fillStyle = zone ? '#ffffff' : ink.paper;
      c.strokeStyle = zone ? ink.ink : ink.line;
      c.lineWidth = 3;
      c.beginPath();
      c.arc(cx, cy, r, 0, Math.PI * 2);
      c.fill();
      c.stroke();
      if (!zone) {
        c.fillStyle = ink.line;
        c.font = boardFont(Math.round(H * 0.08), 700);
        c.fillText('waiting', cx, H * 0.85);
        continue;
      }
      for (let t = 0; t < 12; t++) {
        const a = (t / 12) * Math.PI * 2;
        c.fillStyle = ink.soft;
        c.beginPath();
        c.arc(cx + Math.sin(a) * r * 0.82, cy - Math.cos(a) * r * 0.82, 1.6, 0, Math.PI * 2);
        c.fill();
      }
      const hand = (turn: number, length: number, width: number) => {
        const a = turn * Math.PI * 2;
        c.lineWidth = width;
        c.lineCap = 'round';
        c.beginPath();
        c.moveTo(cx, cy);
        c.lineTo(cx + Math.sin(a) * r * length, cy - Math.cos(a) * r * length);
        c.stroke();
      };
      c.strokeStyle = ink.ink;
      hand(((zone.h % 12) + zone.m / 60) / 12, 0.5, 4);
      hand(zone.m / 60, 0.75, 2.5);
      c.fillStyle = ink.ink;
      const city = zoneCity(zone.zone);
      fitText(c, city, third * 0.9, Math.round(H * 0.09), 800);
      c.fillText(city, cx, H * 0.8);
      c.fillStyle = ink.soft;
      c.font = boardFont(Math.round(H * 0.07), 600);
      c.fillText(`${boardNumber(zone.n)} visits`, cx, H * 0.92);
    }
  });
}

export function worldClocksInfo(zones: Zones, at: number): { title: string; sub: string; rows: Array<[string, string]> } {
  return {
    title: 'World clocks',
    sub: zones.length
      ? 'The time where most of your visitors are, over the last two weeks.'
      : 'The clocks set themselves to where your visitors are, once a few have come in.',
    rows: zones.slice(0, 3).map((z) => {
      const { h, m } = clockIn(z.zone, at);
      return [zoneCity(z.zone), `${clockText(h, m)}, ${boardNumber(z.n)} visits`];
    }),
  };
}

export function buildWorldClocks(): THREE.Object3D {
  const look = displayLook();
  const { group, board } = framedBoard(1.36, 0.6, 480, { look });
  group.position.set(0, 2.66, 0.04);
  const root = new THREE.Group();
  root.add(group);
  let zones: Zones = [];
  showToday((data) => {
    zones = data.zones;
    paintWorldClocks(board, zones, Date.now(), look);
  });
  let since = 0;
  onDisplayTick((seconds) => {
    since += seconds;
    if (since < 5) return;
    since = 0;
    paintWorldClocks(board, zones, Date.now(), look);
  });
  addThingInfo(root, 'world-clocks', () => worldClocksInfo(todaySnapshot().zones, Date.now()));
  return root;
}
