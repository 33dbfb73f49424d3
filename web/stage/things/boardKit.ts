// The kit every painted board draws with: the ink of the look, fitted and shortened texts, the
// hour ranges and month names the boards write, and a few small painted marks.
import type { Painter } from '../kit/canvas';

export interface BoardInk {
  paper: string;
  ink: string;
  soft: string;
  line: string;
  teal: string;
  red: string;
  gold: string;
  tile: string;
}

const softClayInk: BoardInk = {
  paper: '#fffaf2', ink: '#4a3f3c', soft: '#8f817a', line: '#e6d6c4', teal: '#3f8f8a', red: '#d2604a', gold: '#e2ae3a', tile: '#4a3f3c',
};
const villageInk: BoardInk = {
  paper: '#fbf1dd', ink: '#4a3b34', soft: '#8b7a6e', line: '#e3d3b8', teal: '#4c857d', red: '#d2604a', gold: '#d9aa4a', tile: '#3f3531',
};

export function boardInk(look: string): BoardInk {
  return look === 'village' ? villageInk : softClayInk;
}

export const boardFontFamily = "'Plus Jakarta Sans', system-ui, sans-serif";

export function boardFont(size: number, weight = 700): string {
  return `${weight} ${size}px ${boardFontFamily}`;
}

/** Sets the font and shrinks it by 1 px while the text is too wide and the size above 9; answers the size. */
export function fitText(c: Pick<Painter, 'font' | 'measureText'>, text: string, maxWidth: number, size: number, weight = 700): number {
  let s = size;
  c.font = boardFont(s, weight);
  while (s > 9 && c.measureText(text).width > maxWidth) {
    s -= 1;
    c.font = boardFont(s, weight);
  }
  return s;
}

/** The text as it fits the width, with "…" behind it when it had to lose characters. */
export function ellipsis(c: Pick<Painter, 'measureText'>, text: string, maxWidth: number): string {
  if (c.measureText(text).width <= maxWidth) return text;
  let cut = text;
  while (cut.length > 0) {
    cut = cut.slice(0, -1);
    const tried = `${cut.trimEnd()}…`;
    if (c.measureText(tried).width <= maxWidth) return tried;
  }
  return '…';
}

/** Clears a canvas board: paper unless see-through, centred text on the middle line, no letter spacing. */
export function clearBoard(c: Painter, W: number, H: number, ink: BoardInk, seeThrough = false): void {
  c.clearRect(0, 0, W, H);
  if (!seeThrough) {
    c.fillStyle = ink.paper;
    c.fillRect(0, 0, W, H);
  }
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  (c as { letterSpacing?: string }).letterSpacing = '0px';
}

const twelve = (h: number) => (h % 12 === 0 ? 12 : h % 12);
const half = (h: number) => (h % 24 < 12 ? 'am' : 'pm');

/** An hour as a range on the 12-hour clock: "2–3 pm", "11 am–12 pm", "12–1 am". */
export function hourRange(hour: number): string {
  const from = ((Math.floor(hour) % 24) + 24) % 24;
  const to = (from + 1) % 24;
  const a = half(from);
  const b = half(to);
  return a === b ? `${twelve(from)}–${twelve(to)} ${b}` : `${twelve(from)} ${a}–${twelve(to)} ${b}`;
}

export const monthNames = [
  'January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December',
] as const;

export function monthShort(month0: number): string {
  return (monthNames[((month0 % 12) + 12) % 12] ?? '').slice(0, 3);
}

const numbers = new Intl.NumberFormat('en-US');

/** A count in the en-US form (1,234). */
export function boardNumber(n: number): string {
  return numbers.format(Number.isFinite(n) ? n : 0);
}

/** A magnifier: a ring of radius r at (x, y) with its handle to the lower right. */
export function drawMagnifier(c: Painter, x: number, y: number, r: number, colour: string): void {
  c.save();
  c.strokeStyle = colour;
  c.lineWidth = Math.max(1.5, r * 0.38);
  c.lineCap = 'round';
  c.beginPath();
  c.arc(x, y, r, 0, Math.PI * 2);
  c.stroke();
  c.beginPath();
  c.moveTo(x + r * 0.72, y + r * 0.72);
  c.lineTo(x + r * 1.7, y + r * 1.7);
  c.stroke();
  c.restore();
}

/** A five-pointed star of outer radius r. */
export function drawStar(c: Painter, x: number, y: number, r: number, colour: string): void {
  c.save();
  c.fillStyle = colour;
  c.beginPath();
  for (let i = 0; i < 10; i++) {
    const radius = i % 2 === 0 ? r : r * 0.45;
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    const px = x + Math.cos(a) * radius;
    const py = y + Math.sin(a) * radius;
    if (i === 0) c.moveTo(px, py);
    else c.lineTo(px, py);
  }
  c.closePath();
  c.fill();
  c.restore();
}

/** A small triangle pointing up or down, centred at (x, y). */
export function drawTriangle(c: Painter, x: number, y: number, size: number, up: boolean, colour: string): void {
  c.save();
  c.fillStyle = colour;
  c.beginPath();
  const h = size * 0.87;
  if (up) {
    c.moveTo(x, y - h / 2);
    c.lineTo(x + size / 2, y + h / 2);
    c.lineTo(x - size / 2, y + h / 2);
  } else {
    c.moveTo(x, y + h / 2);
    c.lineTo(x + size / 2, y - h / 2);
    c.lineTo(x - size / 2, y - h / 2);
  }
  c.closePath();
  c.fill();
  c.restore();
}
