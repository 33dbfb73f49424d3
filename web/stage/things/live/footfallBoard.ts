// The footfall counter's board: "VISITORS", today's count on dark digit tiles, and how it
// compares with the same weekday last week.
import type { TodayData } from '../../../service/today-memory';
import { roundedRect } from '../../kit/canvas';
import { boardFont, boardInk, clearBoard, drawTriangle, fitText } from '../boardKit';
import { repaint, type CanvasBoard } from '../canvasBoard';
import { footfallDigits, footfallLine, footfallTiles } from './footfallDigits';

export function paintFootfall(board: CanvasBoard, data: Pick<TodayData, 'visits' | 'lastWeek'>, look: string): void {
  const key = `${data.visits}|${data.lastWeek?.n ?? ''}|${data.lastWeek?.day ?? ''}`;
  repaint(board, key, () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    clearBoard(c, W, H, ink);
    c.fillStyle = ink.soft;
    c.font = boardFont(Math.round(0.105 * H));
    (c as { letterSpacing?: string }).letterSpacing = '2px';
    c.fillText('VISITORS', W / 2, 0.14 * H);
    (c as { letterSpacing?: string }).letterSpacing = '0px';

    const { digits, padding } = footfallDigits(data.visits);
    const row = footfallTiles(digits.length, W, H);
    [...digits].forEach((digit, i) => {
      const x = row.left + i * (row.width + row.gap);
      const shade = c.createLinearGradient(0, row.top, 0, row.top + row.height);
      shade.addColorStop(0, 'rgba(0, 0, 0, 0.25)');
      shade.addColorStop(0.5, 'rgba(255, 255, 255, 0.08)');
      shade.addColorStop(1, 'rgba(0, 0, 0, 0.25)');
      roundedRect(c, x, row.top, row.width, row.height, 0.16 * row.width);
      c.fillStyle = ink.tile;
      c.fill();
      c.fillStyle = shade;
      c.fill();
      c.globalAlpha = i < padding ? 0.32 : 1;
      c.fillStyle = '#fff8e8';
      c.font = boardFont(Math.round(0.74 * row.height), 800);
      c.fillText(digit, x + row.width / 2, row.top + row.height / 2 + 1);
      c.globalAlpha = 1;
    });

    const line = footfallLine(data.visits, data.lastWeek);
    const colour = line.tone === 'teal' ? ink.teal : line.tone === 'red' ? ink.red : ink.soft;
    const size = fitText(c, line.text, 0.8 * W, Math.round(0.12 * H));
    c.fillStyle = colour;
    if (line.arrow) {
      const width = c.measureText(line.text).width;
      const mark = size * 0.7;
      const left = W / 2 - (width + mark + 6) / 2;
      drawTriangle(c, left + mark / 2, 0.84 * H, mark, line.arrow === 'up', colour);
      c.textAlign = 'left';
      c.fillText(line.text, left + mark + 6, 0.84 * H);
    } else {
      c.fillText(line.text, W / 2, 0.84 * H);
    }
  });
}
