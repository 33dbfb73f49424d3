// The review wall: the store's average rating as five stars, filled in gold up to the average.
import * as THREE from 'three';
import { reviewsOf } from '../../../service/daily-summary-cache';
import { framedBoard, repaint } from '../canvasBoard';
import { boardFont, boardInk, boardNumber, clearBoard } from '../boardKit';
import { onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { averageText, reviewWallCard, starFill } from './storeThingTexts';
import type { Painter } from '../../kit/canvas';

function starPath(c: Painter, x: number, y: number, r: number): void {
  c.beginPath();
  for (let i = 0; i < 10; i++) {
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    const rr = i % 2 ? r * 0.45 : r;
    c.lineTo(x + Math.cos(a) * rr, y + Math.sin(a) * rr);
  }
  c.closePath();
}

export function buildReviewWall(look: string): THREE.Object3D {
  const { group, board } = framedBoard(0.96, 0.56, 420, { look });
  group.position.y = 2.58;
  const ink = boardInk(look);
  let reviews = reviewsOf();
  const update = () => {
    reviews = reviewsOf();
    repaint(board, JSON.stringify(reviews ? [reviews.average, reviews.count] : null), () => {
      const { c, W, H } = board;
      clearBoard(c, W, H, ink);
      const r = 26;
      for (let i = 0; i < 5; i++) {
        const x = W / 2 + (i - 2) * 70;
        const y = H * 0.34;
        starPath(c, x, y, r);
        c.fillStyle = ink.line;
        c.fill();
        const fill = reviews ? starFill(reviews.average, i) : 0;
        if (fill > 0) {
          c.save();
          starPath(c, x, y, r);
          c.clip();
          c.fillStyle = ink.gold;
          c.fillRect(x - r, y - r, 2 * r * fill, 2 * r);
          c.restore();
        }
      }
      c.fillStyle = ink.ink;
      if (reviews && reviews.count > 0) {
        c.font = boardFont(30, 800);
        c.fillText(`${averageText(reviews.average)} out of 5`, W / 2, H * 0.66);
        c.fillStyle = ink.soft;
        c.font = boardFont(20, 600);
        c.fillText(`from ${boardNumber(reviews.count)} reviews`, W / 2, H * 0.83);
      } else {
        c.fillStyle = ink.soft;
        c.font = boardFont(26, 700);
        c.fillText('No reviews yet', W / 2, H * 0.7);
      }
    });
  };
  update();
  onTodayData(update);
  addThingInfo(group, 'review-wall', () => reviewWallCard(reviews));
  return group;
}
