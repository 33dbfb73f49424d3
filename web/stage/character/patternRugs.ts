// The Shop's two patterned rugs, painted like the brand rug: a checked rug of 6 × 6 checks in a
// border, and a rug with one big heart. Both are rounded squares on the 256 px rug canvas.
import type { Painter } from '../kit/canvas';
import type { BuildKit, LiveThing } from './liveThing';
import { paintedRug } from './paintedRug';

export interface CheckColours { border: string; light: string; dark: string }
export interface HeartColours { ground: string; border: string; heart: string }

export const checkColours: Readonly<Record<'village' | 'soft-clay', CheckColours>> = {
  village: { border: '#c46a4a', light: '#f0dcc0', dark: '#3f8f8a' },
  'soft-clay': { border: '#c9705a', light: '#f0dcc0', dark: '#7fa39a' },
};

export const heartColours: Readonly<Record<'village' | 'soft-clay', HeartColours>> = {
  village: { ground: '#f3e6cf', border: '#b5657a', heart: '#c44a5a' },
  'soft-clay': { ground: '#f8eeda', border: '#dc8795', heart: '#d9715f' },
};

/** The border band's width on the canvas, and the field inside it. */
const border = 22;
const field = 256 - 2 * border;

/** Six by six checks inside a border; the top-left check is dark. */
export function paintChecks(ctx: Painter, colours: CheckColours): void {
  ctx.fillStyle = colours.border;
  ctx.fillRect(0, 0, 256, 256);
  const step = field / 6;
  for (let row = 0; row < 6; row++) {
    for (let col = 0; col < 6; col++) {
      ctx.fillStyle = (row + col) % 2 === 0 ? colours.dark : colours.light;
      ctx.fillRect(border + col * step, border + row * step, step, step);
    }
  }
}

/** A heart in the middle of a plain ground, inside a border. */
export function paintHeart(ctx: Painter, colours: HeartColours): void {
  ctx.fillStyle = colours.border;
  ctx.fillRect(0, 0, 256, 256);
  ctx.fillStyle = colours.ground;
  ctx.fillRect(border, border, field, field);
  // two lobes and a point, drawn as one path
  ctx.fillStyle = colours.heart;
  ctx.beginPath();
  ctx.moveTo(128, 200);
  ctx.bezierCurveTo(60, 150, 46, 112, 62, 86);
  ctx.bezierCurveTo(80, 58, 118, 62, 128, 92);
  ctx.bezierCurveTo(138, 62, 176, 58, 194, 86);
  ctx.bezierCurveTo(210, 112, 196, 150, 128, 200);
  ctx.closePath();
  ctx.fill();
}

const lookOf = (look: string) => (look === 'village' ? 'village' : 'soft-clay');

export function buildCheckedRug({ reads }: BuildKit): LiveThing {
  const rug = paintedRug(2.6, 2.6, (ctx) => paintChecks(ctx, checkColours[lookOf(reads.look)]), false, reads.look === 'village');
  return { object: rug.object, trash: rug.trash };
}

export function buildHeartRug({ reads }: BuildKit): LiveThing {
  const rug = paintedRug(2.4, 2.4, (ctx) => paintHeart(ctx, heartColours[lookOf(reads.look)]), false, reads.look === 'village');
  return { object: rug.object, trash: rug.trash };
}
