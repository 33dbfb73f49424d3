// The record board: the best day, the best hour and the most shoppers at once, with a "New"
// pill beside a record set moments ago.
import type { TodayData } from '../../../service/today-memory';
import { weekdayOf } from '../../../service/store-clock';
import { roundedRect } from '../../kit/canvas';
import { boardFont, boardInk, boardNumber, clearBoard, drawStar, fitText, hourRange, monthShort } from '../boardKit';
import { repaint, type CanvasBoard } from '../canvasBoard';

const weekdays = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

/** "Tue 3 Dec" for a store date. */
export function recordDate(day: string): string {
  const month = Number(day.slice(5, 7)) - 1;
  const date = Number(day.slice(8, 10));
  if (!Number.isFinite(month) || !Number.isFinite(date)) return '';
  return `${weekdays[weekdayOf(day)] ?? ''} ${date} ${monthShort(month)}`.trim();
}

function dayMonth(day: string): string {
  return `${Number(day.slice(8, 10))} ${monthShort(Number(day.slice(5, 7)) - 1)}`;
}

export interface RecordColumn {
  label: string;
  value: string | null;
  line: string;
  fresh: boolean;
}

export function recordColumns(data: Pick<TodayData, 'best' | 'fresh'>): RecordColumn[] {
  const { day, hour, once } = data.best;
  return [
    { label: 'Best day', value: day ? boardNumber(day[1]) : null, line: day ? recordDate(day[0]) : 'visitors in a day', fresh: !!day && data.fresh.day },
    {
      label: 'Best hour', value: hour ? boardNumber(hour[2]) : null, line: hour ? `${hourRange(hour[1])}, ${dayMonth(hour[0])}` : 'visitors in an hour',
      fresh: !!hour && data.fresh.hour,
    },
    { label: 'At once', value: once ? boardNumber(once[1]) : null, line: once ? recordDate(once[0]) : 'shoppers in the shop', fresh: !!once && data.fresh.once },
  ];
}

export function paintRecords(board: CanvasBoard, data: Pick<TodayData, 'best' | 'fresh'>, look: string): void {
  const columns = recordColumns(data);
  repaint(board, JSON.stringify(columns), () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    clearBoard(c, W, H, ink);
    c.font = boardFont(Math.round(0.12 * H), 800);
    const title = c.measureText('Records').width;
    drawStar(c, W / 2 - title / 2 - 0.06 * H, 0.14 * H, 0.055 * H, ink.gold);
    c.fillStyle = ink.ink;
    c.fillText('Records', W / 2 + 0.03 * H, 0.14 * H);
    const colW = W / 3;
    columns.forEach((col, i) => {
      const x = colW * i + colW / 2;
      if (i > 0) {
        c.fillStyle = ink.line;
        c.fillRect(colW * i, 0.3 * H, 2, 0.6 * H);
      }
      c.fillStyle = ink.soft;
      fitText(c, col.label, 0.86 * colW, Math.round(0.085 * H), 700);
      c.fillText(col.label, x, 0.36 * H);
      c.fillStyle = col.value === null ? ink.line : ink.ink;
      const valueSize = fitText(c, col.value ?? '–', 0.7 * colW, Math.round(0.22 * H), 800);
      c.fillText(col.value ?? '–', x, 0.58 * H);
      if (col.fresh) {
        const width = c.measureText(col.value ?? '–').width;
        c.font = boardFont(Math.round(0.06 * H), 800);
        const pill = c.measureText('New').width + 0.03 * H * 2;
        const px = Math.min(colW * (i + 1) - pill - 4, x + width / 2 + 6);
        roundedRect(c, px, 0.58 * H - valueSize * 0.45, pill, 0.09 * H, 0.045 * H);
        c.fillStyle = ink.gold;
        c.fill();
        c.fillStyle = '#ffffff';
        c.fillText('New', px + pill / 2, 0.58 * H - valueSize * 0.45 + 0.047 * H);
      }
      c.fillStyle = ink.soft;
      fitText(c, col.line, 0.9 * colW, Math.round(0.075 * H), 600);
      c.fillText(col.line, x, 0.8 * H);
    });
  });
}
