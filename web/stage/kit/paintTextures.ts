// The village look's painted surfaces. Each texture draws from its own seeded generator in a
// fixed order, so it comes out the same on every run. Strokes near an edge are drawn again a
// tile away, so the textures repeat without seams.
import { palette } from './palette';
import { roundedRect, type Painter } from './canvas';
import { seededRandom } from './seededRandom';

export type TextureKind = 'timber' | 'plaster' | 'flags' | 'planks';

export const textureSeeds: Record<TextureKind, number> = { timber: 41, plaster: 17, planks: 29, flags: 53 };
export const textureSizes: Record<TextureKind, number> = { timber: 256, plaster: 256, planks: 256, flags: 512 };

/** Calls draw at (x, y) and again a tile away on each side the element reaches past. */
function wrapped(size: number, x: number, y: number, reach: number, draw: (x: number, y: number) => void): void {
  const xs = [0];
  const ys = [0];
  if (x - reach < 0) xs.push(size);
  if (x + reach > size) xs.push(-size);
  if (y - reach < 0) ys.push(size);
  if (y + reach > size) ys.push(-size);
  for (const dx of xs) for (const dy of ys) draw(x + dx, y + dy);
}

export function paintTimber(ctx: Painter): void {
  const r = seededRandom(textureSeeds.timber);
  const size = 256;
  ctx.fillStyle = '#c88c53';
  ctx.fillRect(0, 0, size, size);
  for (let i = 0; i < 9; i++) {
    const y = r() * size;
    const h = 14 + 34 * r();
    ctx.fillStyle = r() < 0.5 ? 'rgba(255, 214, 150, 0.10)' : 'rgba(120, 66, 28, 0.09)';
    wrapped(size, size / 2, y + h / 2, h / 2, (_x, cy) => ctx.fillRect(0, cy - h / 2, size, h));
  }
  for (let i = 0; i < 90; i++) {
    const baseY = r() * size;
    const waves = r() < 0.5 ? 1 : 2;
    const amplitude = 1 + 3.5 * r();
    const phase = r() * Math.PI * 2;
    const dark = r() < 0.62;
    const alpha = dark ? 0.07 + 0.15 * r() : 0.06 + 0.12 * r();
    ctx.strokeStyle = dark ? `rgba(112, 62, 26, ${alpha})` : `rgba(255, 226, 170, ${alpha})`;
    ctx.lineWidth = 0.7 + 1.5 * r();
    wrapped(size, size / 2, baseY, amplitude + 2, (_x, y0) => {
      ctx.beginPath();
      for (let x = 0; x <= size; x += 8) {
        const y = y0 + amplitude * Math.sin((x / size) * waves * Math.PI * 2 + phase);
        if (x === 0) ctx.moveTo(x, y);
        else ctx.lineTo(x, y);
      }
      ctx.stroke();
    });
  }
  for (const [kx, ky] of [[70, 86], [190, 196]] as const) {
    for (let k = 0; k < 4; k++) {
      ctx.strokeStyle = `rgba(96, 52, 22, ${0.34 - 0.07 * k})`;
      ctx.lineWidth = 1.4;
      ctx.beginPath();
      ctx.ellipse(kx, ky, 4 + 3.4 * k, 2 + 1.8 * k, 0, 0, Math.PI * 2);
      ctx.stroke();
    }
    ctx.fillStyle = 'rgba(92, 50, 22, 0.5)';
    ctx.beginPath();
    ctx.ellipse(kx, ky, 3, 1.8, 0, 0, Math.PI * 2);
    ctx.fill();
  }
}

export function paintPlaster(ctx: Painter): void {
  const r = seededRandom(textureSeeds.plaster);
  const size = 256;
  ctx.fillStyle = palette.plaster;
  ctx.fillRect(0, 0, size, size);
  for (let i = 0; i < 70; i++) {
    const x = r() * size;
    const y = r() * size;
    const radius = 18 + 44 * r();
    const rgb = r() < 0.55 ? '255, 251, 240' : '206, 178, 140';
    const alpha = 0.05 + 0.06 * r();
    wrapped(size, x, y, radius, (cx, cy) => {
      const g = ctx.createRadialGradient(cx, cy, 0, cx, cy, radius);
      g.addColorStop(0, `rgba(${rgb}, ${alpha})`);
      g.addColorStop(1, `rgba(${rgb}, 0)`);
      ctx.fillStyle = g;
      ctx.fillRect(cx - radius, cy - radius, radius * 2, radius * 2);
    });
  }
  for (let i = 0; i < 900; i++) {
    const x = r() * size;
    const y = r() * size;
    ctx.fillStyle = r() < 0.5 ? 'rgba(255, 255, 250, 0.16)' : 'rgba(170, 140, 104, 0.10)';
    wrapped(size, x, y, 1.4, (cx, cy) => ctx.fillRect(cx, cy, 1.4, 1.4));
  }
}

export function paintPlanks(ctx: Painter, h: number, s: number, l: number): void {
  const r = seededRandom(textureSeeds.planks);
  const size = 256;
  const boardWidth = size / 6;
  for (let b = 0; b < 6; b++) {
    const x0 = b * boardWidth;
    ctx.fillStyle = `hsl(${h + 7 * r()}, ${s + 8 * r()}%, ${l + 7 * r()}%)`;
    ctx.fillRect(x0, 0, boardWidth, size);
    for (let i = 0; i < 9; i++) {
      const x = x0 + 3 + r() * (boardWidth - 6);
      const bend = (r() - 0.5) * 6;
      const pale = r() >= 0.6;
      const alpha = pale ? 0.07 + 0.1 * r() : 0.08 + 0.12 * r();
      ctx.strokeStyle = pale ? `hsla(${h}, 50%, 93%, ${alpha})` : `hsla(${h}, 39%, 22%, ${alpha})`;
      ctx.lineWidth = 0.8 + 1.2 * r();
      ctx.beginPath();
      ctx.moveTo(x, 0);
      ctx.quadraticCurveTo(x + bend, size / 2, x, size);
      ctx.stroke();
    }
    for (let k = 0; k < 3; k++) {
      ctx.fillStyle = `rgba(232, 240, 226, ${0.1 + 0.12 * r()})`;
      const rx = 2 + 3 * r();
      const ry = 8 + 16 * r();
      const kx = x0 + boardWidth * (0.3 + 0.4 * r());
      const ky = r() * size;
      wrapped(size, kx, ky, ry, (cx, cy) => {
        ctx.beginPath();
        ctx.ellipse(cx, cy, rx, ry, 0, 0, Math.PI * 2);
        ctx.fill();
      });
    }
    ctx.fillStyle = `hsla(${h}, 38%, 18%, 0.5)`;
    ctx.fillRect(x0, 0, 2, size);
    ctx.fillStyle = `hsla(${h}, 55%, 92%, 0.32)`;
    ctx.fillRect(x0 + 2, 0, 1.4, size);
    ctx.fillStyle = `hsla(${h}, 38%, 18%, 0.14)`;
    ctx.fillRect(x0 + boardWidth - 3, 0, 3, size);
    for (const ny of [16, 234]) {
      const nx = x0 + boardWidth / 2;
      ctx.fillStyle = '#b98a34';
      ctx.beginPath();
      ctx.arc(nx, ny, 2.6, 0, Math.PI * 2);
      ctx.fill();
      ctx.fillStyle = 'rgba(255, 236, 170, 0.8)';
      ctx.beginPath();
      ctx.arc(nx - 0.8, ny - 0.8, 1, 0, Math.PI * 2);
      ctx.fill();
    }
  }
  const foot = ctx.createLinearGradient(0, 199.68, 0, size);
  foot.addColorStop(0, 'rgba(60, 44, 30, 0)');
  foot.addColorStop(1, 'rgba(60, 44, 30, 0.22)');
  ctx.fillStyle = foot;
  ctx.fillRect(0, 199.68, size, size - 199.68);
  const head = ctx.createLinearGradient(0, 0, 0, 18);
  head.addColorStop(0, `hsla(${h}, 37%, 13%, 0.3)`);
  head.addColorStop(1, `hsla(${h}, 37%, 13%, 0)`);
  ctx.fillStyle = head;
  ctx.fillRect(0, 0, size, 18);
}

export function paintFlags(ctx: Painter): void {
  const r = seededRandom(textureSeeds.flags);
  const size = 512;
  const rowHeight = 128;
  ctx.fillStyle = '#8f8472';
  ctx.fillRect(0, 0, size, size);
  for (let row = 0; row < 4; row++) {
    const y = row * rowHeight;
    let x = -90 * r();
    while (x < size) {
      const w = 104 + 96 * r();
      const fill = `hsl(${30 + 12 * r()}, ${9 + 8 * r()}%, ${64 + 9 * r()}%)`;
      const specks: Array<[number, number, boolean]> = [];
      for (let k = 0; k < 26; k++) specks.push([r(), r(), r() < 0.5]);
      const drawStone = (sx: number) => {
        const left = sx + 3;
        const top = y + 3;
        const sw = w - 6;
        const sh = 122;
        roundedRect(ctx, left, top, sw, sh, 9);
        ctx.fillStyle = fill;
        ctx.fill();
        const wash = ctx.createLinearGradient(left, top, left + sw, top + sh);
        wash.addColorStop(0, 'rgba(255, 248, 232, 0.2)');
        wash.addColorStop(1, 'rgba(70, 54, 40, 0.14)');
        ctx.fillStyle = wash;
        ctx.fill();
        for (const [fx, fy, pale] of specks) {
          ctx.fillStyle = pale ? 'rgba(255, 252, 244, 0.2)' : 'rgba(84, 68, 54, 0.15)';
          ctx.fillRect(left + fx * (sw - 2.4), top + fy * (sh - 2.4), 2.4, 2.4);
        }
        ctx.lineWidth = 4;
        roundedRect(ctx, left + 2, top + 2, sw, sh, 9);
        ctx.strokeStyle = 'rgba(255, 250, 238, 0.36)';
        ctx.stroke();
        roundedRect(ctx, left - 2, top - 2, sw, sh, 9);
        ctx.strokeStyle = 'rgba(60, 46, 34, 0.26)';
        ctx.stroke();
      };
      drawStone(x);
      if (x + w > size) drawStone(x - size);
      if (x < 0) drawStone(x + size);
      x += w;
    }
  }
}
