// The "Most asked" board: today's most searched words, a red pill on a search that found nothing.
import type { TodayData } from '../../../service/today-memory';
import { roundedRect } from '../../kit/canvas';
import { boardFont, boardInk, boardNumber, clearBoard, drawMagnifier, ellipsis, fitText } from '../boardKit';
import { repaint, type CanvasBoard } from '../canvasBoard';

export function paintAsked(board: CanvasBoard, data: Pick<TodayData, 'asked'>, look: string): void {
  const asked = (data.asked ?? []).slice(0, 3);
  repaint(board, JSON.stringify(asked.map((a) => [a.words, a.n, a.none])), () => {
    const { c, W, H } = board;
    const ink = boardInk(look);
    clearBoard(c, W, H, ink);
    const head = 0.1 * H;
    const titleSize = fitText(c, 'Most asked today', 0.7 * W, Math.round(0.085 * H), 800);
    const titleWidth = c.measureText('Most asked today').width;
    const mark = titleSize * 0.42;
    const left = (W - titleWidth - mark * 3) / 2;
    drawMagnifier(c, left + mark, head - mark * 0.3, mark, ink.teal);
    c.fillStyle = ink.ink;
    c.textAlign = 'left';
    c.fillText('Most asked today', left + mark * 3, head);
    c.fillStyle = ink.line;
    c.fillRect(0.06 * W, 0.2 * H, 0.88 * W, 2);
    if (!asked.length) {
      c.textAlign = 'center';
      c.fillStyle = ink.soft;
      fitText(c, 'No searches yet today', 0.84 * W, Math.round(0.07 * H), 600);
      c.fillText('No searches yet today', W / 2, 0.3 * H);
      c.fillStyle = ink.line;
      for (let i = 0; i < 3; i++) {
        roundedRect(c, 0.1 * W, (0.45 + 0.17 * i) * H, (0.8 - 0.15 * i) * W, 0.06 * H, 0.03 * H);
        c.fill();
      }
      return;
    }
    asked.forEach((entry, i) => {
      const y = (0.33 + 0.24 * i) * H;
      const r = 0.055 * H;
      const discX = 0.06 * W + r;
      c.fillStyle = entry.none ? ink.red : ink.teal;
      c.beginPath();
      c.arc(discX, y, r, 0, Math.PI * 2);
      c.fill();
      c.fillStyle = '#ffffff';
      c.textAlign = 'center';
      c.font = boardFont(Math.round(r * 1.2), 800);
      c.fillText(String(i + 1), discX, y + 1);
      const count = `${boardNumber(entry.n)}×`;
      c.font = boardFont(Math.round(0.07 * H), 800);
      const countWidth = c.measureText(count).width;
      c.textAlign = 'right';
      c.fillStyle = ink.soft;
      c.fillText(count, 0.94 * W, y);
      const textLeft = discX + r + 0.03 * W;
      const room = 0.94 * W - countWidth - 0.03 * W - textLeft;
      c.font = boardFont(Math.round(0.075 * H), 700);
      c.textAlign = 'left';
      c.fillStyle = ink.ink;
      const wordsY = entry.none ? y - 0.035 * H : y;
      c.fillText(ellipsis(c, entry.words, room), textLeft, wordsY);
      if (entry.none) {
        c.font = boardFont(Math.round(0.045 * H), 700);
        const pill = c.measureText('no results').width + 0.04 * W;
        roundedRect(c, textLeft, y + 0.01 * H, pill, 0.065 * H, 0.03 * H);
        c.fillStyle = ink.red;
        c.fill();
        c.fillStyle = '#ffffff';
        c.fillText('no results', textLeft + 0.02 * W, y + 0.043 * H);
      }
    });
  });
}
