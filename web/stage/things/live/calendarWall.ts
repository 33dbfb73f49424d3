// The calendar wall: this month's days, tinted by how busy each was.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import type { StageCache } from '../../kit/stageCache';
import { ball, placed } from '../../kit/primitives';
import { roundedRect } from '../../kit/canvas';
import { boardFont, boardInk, boardNumber, clearBoard, monthNames } from '../boardKit';
import { framedBoard, repaint, type CanvasBoard } from '../canvasBoard';
import { displayLook } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { showToday, todaySnapshot } from '../thingViews';
import { calendarMonth } from './calendarLayout';

export function paintCalendar(board: CanvasBoard, data: Pick<TodayData, 'today' | 'days'>, header: string, look: string): void {
  const month = calendarMonth(data.today, data.days);
  repaint(board, JSON.stringify([data.today, header, month.cells.map((c) => c.visits)]), () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    clearBoard(c, W, H, ink);
    const headH = 0.16 * H;
    c.fillStyle = header;
    c.fillRect(0, 0, W, headH);
    c.fillStyle = '#ffffff';
    c.font = boardFont(Math.round(headH * 0.5), 800);
    c.fillText(monthNames[month.month - 1] ?? '', W / 2, headH / 2);
    const pad = 0.04 * W;
    const cellW = (W - 2 * pad) / 7;
    const letters = ['M', 'T', 'W', 'T', 'F', 'S', 'S'];
    c.fillStyle = ink.soft;
    c.font = boardFont(Math.round(cellW * 0.32), 700);
    letters.forEach((l, i) => c.fillText(l, pad + cellW * (i + 0.5), headH + 0.06 * H));
    const top = headH + 0.11 * H;
    const cellH = (H - top - pad) / 6;
    for (const cell of month.cells) {
      const x = pad + cell.col * cellW;
      const y = top + cell.row * cellH;
      if (cell.tint) {
        roundedRect(c, x + 2, y + 2, cellW - 4, cellH - 4, 4);
        c.fillStyle = cell.tint;
        c.fill();
      }
      if (cell.today) {
        roundedRect(c, x + 2, y + 2, cellW - 4, cellH - 4, 4);
        c.strokeStyle = ink.red;
        c.lineWidth = 2.5;
        c.stroke();
      }
      c.fillStyle = cell.light ? '#ffffff' : cell.ahead ? ink.line : ink.ink;
      c.font = boardFont(Math.round(cellH * 0.42), 700);
      c.fillText(String(cell.day), x + cellW / 2, y + cellH / 2 + 1);
    }
  });
}

export function calendarInfo(data: Pick<TodayData, 'today' | 'days'>): { title: string; sub: string; rows: Array<[string, string]> } {
  const month = calendarMonth(data.today, data.days);
  return {
    title: 'Calendar wall',
    sub: 'Each day this month, tinted by how busy it was. Days the app was not open stay plain.',
    rows: month.busiest ? [['Busiest day', `${month.busiest.day} ${monthNames[month.month - 1]}, ${boardNumber(month.busiest.visits)} visits`]] : [],
  };
}

/** The calendar; its header takes the store colour, else the teal of the look. */
export function buildCalendarWall(cache: StageCache, storeColour: string | null = null): THREE.Object3D {
  const look = displayLook();
  const { group, board } = framedBoard(0.62, 0.74, 300, { look });
  group.position.set(0, 1.4, 0.04);
  const root = new THREE.Group();
  root.add(group, placed(ball(cache, 0.03, '#d2604a'), 0, 1.85, 0.07));
  const header = storeColour && /^#[0-9a-f]{6}$/i.test(storeColour) ? storeColour : boardInk(look).teal;
  showToday((data) => paintCalendar(board, data, header, look));
  addThingInfo(root, 'calendar', () => calendarInfo(todaySnapshot()));
  return root;
}
