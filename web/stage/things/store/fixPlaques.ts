// The fix plaques: a gold plaque for each fix that still worked a week after it was done.
import * as THREE from 'three';
import { storeDateText } from '../../../service/store-clock';
import { framedBoard, repaint } from '../canvasBoard';
import { roundedRect } from '../../kit/canvas';
import { boardFont, boardInk, clearBoard, ellipsis, fitText } from '../boardKit';
import { onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { thingsView } from '../thingViews';
import { fixPlaquesCard, plaqueTitle } from './storeThingTexts';

/** Day and short month of a moment by the store's clock: "17 Dec". */
export const storeDayMonth = (t: number) => storeDateText(t, { day: 'numeric', month: 'short' }, 'en-GB');

export function buildFixPlaques(look: string): THREE.Object3D {
  const { group, board } = framedBoard(0.5, 0.66, 240, { look });
  group.position.y = 1.95;
  const ink = boardInk(look);
  const update = () => {
    const fixes = thingsView.fixes.slice(0, 3);
    repaint(board, JSON.stringify(fixes), () => {
      const { c, W, H } = board;
      clearBoard(c, W, H, ink);
      c.fillStyle = ink.ink;
      fitText(c, 'Fixed, and it worked', W * 0.9, 20, 800);
      c.fillText('Fixed, and it worked', W / 2, H * 0.08);
      const top = H * 0.16;
      const ph = (H - top - 12) / 3 - 8;
      for (let i = 0; i < 3; i++) {
        const y = top + i * (ph + 8);
        const fix = fixes[i];
        roundedRect(c, 14, y, W - 28, ph, 8);
        if (fix) {
          const g = c.createLinearGradient(0, y, 0, y + ph);
          g.addColorStop(0, '#f1d48a');
          g.addColorStop(1, '#c99a3c');
          c.fillStyle = g;
          c.fill();
          c.strokeStyle = '#9a7228';
          c.lineWidth = 2;
          c.stroke();
          c.fillStyle = '#4a3414';
          c.font = boardFont(15, 800);
          c.fillText(ellipsis(c, plaqueTitle(fix.title), W - 48), W / 2, y + ph * 0.38);
          c.font = boardFont(11, 600);
          c.fillText(ellipsis(c, `Fixed by ${storeDayMonth(fix.t)}: still working`, W - 48), W / 2, y + ph * 0.7);
        } else {
          c.setLineDash([6, 5]);
          c.strokeStyle = ink.line;
          c.lineWidth = 2;
          c.stroke();
          c.setLineDash([]);
          if (i === 0) {
            c.fillStyle = ink.soft;
            c.font = boardFont(13, 600);
            c.fillText('Your first fix that works', W / 2, y + ph / 2);
          }
        }
      }
    });
  };
  update();
  onTodayData(update);
  addThingInfo(group, 'fix-plaques', () => fixPlaquesCard(thingsView.fixes, storeDayMonth));
  return group;
}
