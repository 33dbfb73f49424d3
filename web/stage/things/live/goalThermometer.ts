// The goal thermometer: this month's orders rising in a glass tube toward the merchant's goal;
// a second click picks the next goal size.
import * as THREE from 'three';
import type { StageCache } from '../../kit/stageCache';
import { box, placed } from '../../kit/primitives';
import { boardFont, boardInk, boardNumber, clearBoard, fitText, monthNames } from '../boardKit';
import { canvasBoard, repaint, type CanvasBoard } from '../canvasBoard';
import { displayLook, keepForDisposal, onDisplayTick } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { accessoryState, setAccessoryState, showToday, todaySnapshot } from '../thingViews';
import { easeLevel, goalLevel, goalMarks, goalOf, nextGoal } from './goalSteps';

const tubeLength = 0.86;

/** The month (0 to 11) of the store date whose orders are counted; the computer's month without one. */
export function storeMonth(today: string): number {
  const m = Number(today?.slice(5, 7));
  return Number.isInteger(m) && m >= 1 && m <= 12 ? m - 1 : new Date().getMonth();
}

export function paintGoal(board: CanvasBoard, orders: number, goal: number, month: number, look: string): void {
  repaint(board, `${orders}|${goal}|${month}`, () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    clearBoard(c, W, H, ink);
    c.fillStyle = ink.ink;
    c.font = boardFont(Math.round(0.05 * H), 800);
    c.fillText('Goal', W / 2, 0.06 * H);
    c.fillStyle = ink.soft;
    fitText(c, monthNames[month] ?? '', 0.9 * W, Math.round(0.035 * H), 700);
    c.fillText(monthNames[month] ?? '', W / 2, 0.11 * H);
    // The scale runs beside the tube: bottom 0, top the goal.
    const marks = goalMarks(goal);
    const bottom = 0.8 * H;
    const top = bottom - (tubeLength / 1.42) * H;
    c.textAlign = 'right';
    marks.forEach((m, i) => {
      const y = bottom - ((top - bottom) * -i) / 4;
      c.fillStyle = ink.line;
      c.fillRect(0.72 * W, y - 1, 0.22 * W, 2);
      c.fillStyle = ink.soft;
      fitText(c, m, 0.62 * W, Math.round(0.03 * H), 700);
      c.fillText(m, 0.68 * W, y);
    });
    c.textAlign = 'center';
    c.fillStyle = ink.ink;
    const line = `${boardNumber(orders)} of ${boardNumber(goal)}`;
    fitText(c, line, 0.92 * W, Math.round(0.045 * H), 800);
    c.fillText(line, W / 2, 0.88 * H);
    c.fillStyle = ink.soft;
    c.font = boardFont(Math.round(0.032 * H), 700);
    c.fillText('orders', W / 2, 0.93 * H);
  });
}

export function goalInfo(orders: number, goal: number): { title: string; sub: string; rows: Array<[string, string]> } {
  const reached = orders >= goal ? ': goal reached' : '';
  return {
    title: 'Goal thermometer',
    sub: `${boardNumber(orders)} of ${boardNumber(goal)} orders this month${reached}.`,
    rows: [['Change the goal', 'Click again for the next size']],
  };
}

export function buildGoalThermometer(cache: StageCache): THREE.Object3D {
  const look = displayLook();
  const root = new THREE.Group();
  const y = 2.05;
  const board = canvasBoard(0.36, 1.42, 180, { look });
  board.mesh.position.set(0, y, 0.062);
  const frame = placed(box(cache, 0.48, 1.54, 0.05, look === 'village' ? '#c2854d' : '#c79a6b', 0.02), 0, y, 0.03);
  // The tube stands in front of the board's scale, bulb at the bottom.
  const tubeX = 0.09;
  const tubeBottom = y + 1.42 * (0.5 - 0.8);
  const glass = new THREE.MeshStandardMaterial({ color: '#e8f4f6', transparent: true, opacity: 0.35, roughness: 0.1 });
  const red = new THREE.MeshStandardMaterial({ color: '#d2604a', emissive: '#d2604a', emissiveIntensity: 0.25, roughness: 0.5 });
  const tubeGeometry = new THREE.CylinderGeometry(0.028, 0.028, tubeLength, 16);
  const tube = new THREE.Mesh(tubeGeometry, glass);
  tube.position.set(tubeX, tubeBottom + tubeLength / 2, 0.11);
  const levelGeometry = new THREE.CylinderGeometry(0.018, 0.018, 1, 12);
  levelGeometry.translate(0, 0.5, 0);
  const level = new THREE.Mesh(levelGeometry, red);
  level.position.set(tubeX, tubeBottom, 0.11);
  level.scale.y = 0.0001;
  const bulbGeometry = new THREE.SphereGeometry(0.055, 16, 12);
  const bulb = new THREE.Mesh(bulbGeometry, red);
  bulb.position.set(tubeX, tubeBottom - 0.03, 0.11);
  root.add(frame, board.mesh, tube, level, bulb);
  keepForDisposal(glass, red, tubeGeometry, levelGeometry, bulbGeometry);
  let target = 0;
  let shown = 0;
  const goalNow = () => goalOf(accessoryState().goal);
  showToday((data) => {
    const goal = goalNow();
    target = goalLevel(data.monthOrders, goal);
    paintGoal(board, data.monthOrders, goal, storeMonth(data.today), look);
  });
  onDisplayTick((_seconds, calm) => {
    shown = easeLevel(shown, target, calm);
    level.scale.y = Math.max(0.0001, shown * tubeLength);
  });
  addThingInfo(root, 'goal', () => ({
    ...goalInfo(todaySnapshot().monthOrders, goalNow()),
    act: () => setAccessoryState({ goal: nextGoal(accessoryState().goal) }),
  }));
  return root;
}
