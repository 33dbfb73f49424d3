// The sheet every sign of the street is painted on: one canvas with two signs a row, and the
// plates that each show one house's cell of it. A sign shows the store's logo, else its name.
import * as THREE from 'three';
import { isolate } from '../../ui/bidi';
import { makeCanvas, roundedRect, type Painter } from '../kit/canvas';
import { fitSignText } from './signText';
import type { StreetHouse } from './streetLabels';
import type { StreetParts } from './streetParts';

export const signFont = (size: number) => `700 ${size}px 'Plus Jakarta Sans', system-ui, sans-serif`;

export interface SignCell { x: number; y: number; w: number; h: number }

/** House i's cell of the sheet in canvas pixels: two cells a row, 3 px in from their slots. */
export function signCell(i: number, cellHeight: number): SignCell {
  return { x: 326 * (i % 2) + 3, y: (cellHeight + 6) * Math.floor(i / 2) + 3, w: 320, h: cellHeight };
}

/** The sheet for n houses: room for two cells a row, and at least one row. */
export function signSheetSize(n: number, cellHeight: number): { width: number; height: number } {
  return { width: 652, height: (cellHeight + 6) * Math.max(1, Math.ceil(n / 2)) };
}

export class SignSheet {
  readonly material: THREE.MeshBasicMaterial;
  private readonly canvas: ReturnType<typeof makeCanvas>;
  private readonly texture: THREE.CanvasTexture;

  /** `boards`: the signs hang as boards by model houses, else they run as pills along built fronts. */
  constructor(
    n: number,
    private readonly cellHeight: number,
    private readonly boards: boolean,
    private readonly lookId: string,
    private readonly parts: StreetParts,
  ) {
    const size = signSheetSize(n, cellHeight);
    this.canvas = makeCanvas(size.width, size.height);
    this.texture = new THREE.CanvasTexture(this.canvas.canvas as HTMLCanvasElement);
    this.texture.colorSpace = THREE.SRGBColorSpace;
    this.texture.anisotropy = 4;
    parts.keep(this.texture);
    this.material = new THREE.MeshBasicMaterial({ map: this.texture, alphaTest: 0.5 });
    parts.keep(this.material);
  }

  /** A w × h plate showing house i's cell of the sheet. */
  plate(i: number, w: number, h: number): THREE.Mesh {
    const geometry = new THREE.PlaneGeometry(w, h);
    const W = (this.canvas.canvas as HTMLCanvasElement).width, H = (this.canvas.canvas as HTMLCanvasElement).height;
    const c = signCell(i, this.cellHeight);
    const uv = geometry.getAttribute('uv') as THREE.BufferAttribute;
    for (let k = 0; k < uv.count; k++) {
      const u = uv.getX(k), v = uv.getY(k);
      uv.setXY(k, (c.x + u * c.w) / W, 1 - (c.y + (1 - v) * c.h) / H);
    }
    this.parts.keep(geometry);
    return new THREE.Mesh(geometry, this.material);
  }

  /** Paints house i's sign: its logo filling the sign when there is one, else its name. */
  draw(i: number, house: StreetHouse, logo: CanvasImageSource | null): void {
    const ctx: Painter = this.canvas.ctx;
    const c = signCell(i, this.cellHeight);
    const boards = this.boards;
    ctx.clearRect(c.x, c.y, c.w, c.h);
    ctx.fillStyle = this.lookId === 'village' ? '#fbf3e3' : '#ffffff';
    roundedRect(ctx, c.x, c.y, c.w, c.h, boards ? 10 : c.h / 2);
    ctx.fill();
    if (boards) {
      ctx.strokeStyle = 'rgba(94, 64, 48, 0.28)';
      ctx.lineWidth = 2;
      roundedRect(ctx, c.x + 7, c.y + 7, c.w - 14, c.h - 14, 6);
      ctx.stroke();
    }
    const areaW = 320 - (boards ? 48 : 72);
    const areaH = c.h - (boards ? 36 : 26);
    const midX = c.x + c.w / 2, midY = c.y + c.h / 2;
    if (logo) {
      const lw = (logo as { width: number }).width || 1, lh = (logo as { height: number }).height || 1;
      const k = Math.min(areaW / lw, areaH / lh);
      ctx.drawImage(logo, midX - (lw * k) / 2, midY - (lh * k) / 2, lw * k, lh * k);
    } else {
      const measure = (text: string, size: number) => {
        ctx.font = signFont(size);
        return ctx.measureText(text).width;
      };
      const { size, lines } = fitSignText(house.name, measure, areaW, areaH, boards ? 44 : 38);
      ctx.font = signFont(size);
      ctx.fillStyle = '#4a3f3c';
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      lines.forEach((line, k) => ctx.fillText(isolate(line), midX, midY + 2 + (k - (lines.length - 1) / 2) * 1.12 * size));
    }
    this.texture.needsUpdate = true;
  }
}
