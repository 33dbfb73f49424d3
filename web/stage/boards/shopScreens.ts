// The painted screens on the village look's pieces: the 404 board on the broken kiosk, the
// search screen, the offer banner and the "New in" cards. Each redraws only when what it
// shows changed.
import * as THREE from 'three';
import { roundedRect, type Painter } from '../kit/canvas';
import { tickDisplays } from '../things/displayPass';
import type { BrandPalette } from './brandPalette';
import { brokenBoardFrame, glitchSlices, shopperCountText } from './brokenBoardSchedule';
import { canvasMaterial, font, type CanvasMaterial, type Trash } from './paintKit';
import { wrapLines } from './wrapLines';

export interface ScreenMount {
  at: readonly [number, number, number];
  w: number;
  h: number;
  dzdx: number;
  dzdy: number;
  out: number;
  px: readonly [number, number];
  lit: boolean;
}

export const screenMounts: Readonly<Record<string, ScreenMount>> = {
  cone: { at: [-0.012, 1.065, -0.12], w: 0.47, h: 0.61, dzdx: 0, dzdy: -0.394, out: 0.014, px: [192, 248], lit: true },
  kiosk: { at: [0.3525, 0.9068, -0.1471], w: 0.396, h: 0.25, dzdx: 0, dzdy: -0.34, out: 0.012, px: [256, 168], lit: true },
  banner: { at: [0, 0.86, 0.04], w: 0.84, h: 0.74, dzdx: 0, dzdy: 0, out: 0.04, px: [256, 224], lit: false },
  'feature-table': { at: [0, 0.905, -0.004], w: 0.17, h: 0.19, dzdx: 0, dzdy: -0.317, out: 0.01, px: [128, 144], lit: false },
};

const tealDark = '#35655f';

function screenMesh(mount: ScreenMount, board: CanvasMaterial, trash: Trash): THREE.Mesh {
  const geometry = new THREE.PlaneGeometry(mount.w, mount.h);
  trash.push(geometry);
  const mesh = new THREE.Mesh(geometry, board.mat);
  const normal = new THREE.Vector3(-mount.dzdx, -mount.dzdy, 1).normalize();
  mesh.quaternion.setFromUnitVectors(new THREE.Vector3(0, 0, 1), normal);
  mesh.position.set(...mount.at).addScaledVector(normal, mount.out);
  mesh.userData.noShadow = true;
  if (!mount.lit) mesh.renderOrder = 1;
  return mesh;
}

function paintNewIn(c: Painter, W: number, H: number): void {
  c.clearRect(0, 0, W, H);
  c.fillStyle = tealDark;
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  c.font = font(46, 800);
  c.fillText('New', W / 2, H * 0.36);
  c.fillText('in', W / 2, H * 0.68);
  c.fillStyle = '#d9aa4a';
  c.fillRect(W * 0.25, H * 0.84, W * 0.5, 5);
}

export class ShopScreens {
  private broken: CanvasMaterial | null = null;
  private search: CanvasMaterial | null = null;
  private offer: CanvasMaterial | null = null;
  private path: string | null = null;
  private count = 0;
  private brokenKey = '\u0000';
  private searchKey = '\u0000';
  private offerKey = '\u0000';
  private words: string | null = null;
  private results: number | null = null;
  private offerText: string | null = null;
  private branded = false;
  private seconds = 0;

  /** Adds the piece's screen (the first cone, kiosk and banner; every feature table); null for others. */
  add(piece: string, trash: Trash): THREE.Mesh | null {
    const mount = screenMounts[piece];
    if (!mount) return null;
    const make = () => canvasMaterial(mount.px[0], mount.px[1], trash, !mount.lit && piece === 'banner', mount.lit);
    if (piece === 'cone') {
      if (this.broken) return null;
      this.broken = make();
      this.drawBroken(0, -1);
      return screenMesh(mount, this.broken, trash);
    }
    if (piece === 'kiosk') {
      if (this.search) return null;
      this.search = make();
      this.drawSearch();
      return screenMesh(mount, this.search, trash);
    }
    if (piece === 'banner') {
      if (this.offer) return null;
      this.offer = make();
      const mat = this.offer.mat as THREE.MeshStandardMaterial;
      mat.transparent = true;
      mat.depthWrite = false;
      mat.polygonOffset = true;
      mat.polygonOffsetFactor = -1;
      this.drawOffer();
      return screenMesh(mount, this.offer, trash);
    }
    const card = make();
    const mat = card.mat as THREE.MeshStandardMaterial;
    mat.transparent = true;
    mat.depthWrite = false;
    paintNewIn(card.c, card.W, card.H);
    card.tex.needsUpdate = true;
    return screenMesh(mount, card, trash);
  }

  setBroken(path: string | null, count: number): void {
    if (path === this.path && count === this.count) return;
    this.path = path;
    this.count = count;
    this.brokenKey = '\u0000';
  }

  setSearch(words: string | null, results: number | null): void {
    const key = JSON.stringify([words, results]);
    if (key === this.searchKey) return;
    this.searchKey = key;
    this.words = words;
    this.results = results;
    this.drawSearch();
  }

  setOffer(text: string | null): void {
    if ((text ?? '') === this.offerKey) return;
    this.offerKey = text ?? '';
    this.offerText = text;
    this.drawOffer();
  }

  setBrand(palette: BrandPalette | null): void {
    const branded = !!palette;
    if (branded === this.branded && this.offerKey !== '\u0000') return;
    this.branded = branded;
    this.offerKey = '\u0000';
    this.setOffer(this.offerText);
  }

  /** Every frame: the display pass's hooks, then the 404 board's cycle. */
  tick(seconds: number, calm: boolean): void {
    tickDisplays(seconds, calm);
    if (!this.broken) return;
    this.seconds += seconds;
    const frame = brokenBoardFrame(this.seconds, !!this.path, calm);
    this.drawBroken(frame.face, frame.glitch);
  }

  private drawBroken(face: 0 | 1, glitch: number): void {
    const board = this.broken;
    if (!board) return;
    const key = `${face}|${glitch}|${this.path}|${this.count}`;
    if (key === this.brokenKey) return;
    this.brokenKey = key;
    const { c, W, H } = board;
    const g = c.createLinearGradient(0, 0, 0, H);
    g.addColorStop(0, '#2c2434');
    g.addColorStop(1, '#3c3044');
    c.fillStyle = g;
    c.fillRect(0, 0, W, H);
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    if (face === 0 || !this.path) {
      c.save();
      c.shadowColor = '#ff9483';
      c.shadowBlur = 14;
      c.fillStyle = '#ff9483';
      c.font = font(82, 800);
      c.fillText('404', W / 2, H * 0.42);
      c.restore();
      c.fillStyle = '#cbbdd6';
      c.font = font(15, 600);
      c.fillText('page not found', W / 2, H * 0.67);
      c.fillStyle = '#cbbdd6';
      for (const dx of [-9, 9]) {
        c.beginPath();
        c.arc(W / 2 + dx, H * 0.8, 2.5, 0, Math.PI * 2);
        c.fill();
      }
      c.strokeStyle = '#cbbdd6';
      c.lineWidth = 2;
      c.beginPath();
      c.arc(W / 2, H * 0.87, 8, Math.PI * 1.15, Math.PI * 1.85);
      c.stroke();
    } else {
      c.fillStyle = '#ff9483';
      c.font = font(24, 800);
      c.fillText('404', W / 2, 24);
      c.fillStyle = '#ffe9c9';
      c.font = font(19, 700);
      const lines = wrapLines((t) => c.measureText(t).width, this.path, W - 24, 3, true);
      const top = H * 0.42 - ((lines.length - 1) * 25) / 2;
      lines.forEach((line, i) => c.fillText(line, W / 2, top + i * 25));
      const { n, tail } = shopperCountText(this.count);
      c.font = font(22, 800);
      const nw = c.measureText(n).width;
      c.font = font(14, 600);
      const tw = c.measureText(tail).width;
      const bw = Math.min(W - 12, nw + tw + 20);
      roundedRect(c, (W - bw) / 2, H * 0.78 - 17, bw, 34, 8);
      c.fillStyle = '#4a3c54';
      c.fill();
      const x0 = (W - nw - tw) / 2;
      c.textAlign = 'left';
      c.fillStyle = '#ffffff';
      c.font = font(22, 800);
      c.fillText(n, x0, H * 0.78 + 1);
      c.fillStyle = '#cbbdd6';
      c.font = font(14, 600);
      c.fillText(tail, x0 + nw, H * 0.78 + 2);
      c.textAlign = 'center';
    }
    c.fillStyle = 'rgba(0, 0, 0, 0.1)';
    for (let y = 0; y < H; y += 4) c.fillRect(0, y, W, 1);
    if (glitch >= 0) {
      const cv = board.canvas as CanvasImageSource;
      glitchSlices(glitch, H).forEach((s, k) => {
        c.drawImage(cv, 0, s.y * 2, W * 2, s.h * 2, s.dx, s.y, W, s.h);
        if (k === 0) {
          c.fillStyle = 'rgba(120, 220, 210, 0.35)';
          c.fillRect(0, s.y, W, 1);
        }
      });
    }
    board.tex.needsUpdate = true;
  }

  private drawSearch(): void {
    const board = this.search;
    if (!board) return;
    const { c, W, H } = board;
    c.fillStyle = '#eef7f3';
    c.fillRect(0, 0, W, H);
    const bar = (y: number, w: number) => {
      roundedRect(c, (W - w) / 2, y, w, 9, 4.5);
      c.fillStyle = '#d3e6e0';
      c.fill();
    };
    const glass = (x: number, y: number, r: number, width: number) => {
      c.strokeStyle = tealDark;
      c.lineWidth = width;
      c.lineCap = 'round';
      c.beginPath();
      c.arc(x, y, r, 0, Math.PI * 2);
      c.stroke();
      c.beginPath();
      c.moveTo(x + r * 0.7, y + r * 0.7);
      c.lineTo(x + r * 1.5, y + r * 1.5);
      c.stroke();
    };
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    if (!this.words) {
      glass(W / 2 - 6, H * 0.38, 26, 8);
      bar(H * 0.76, W * 0.5);
    } else {
      roundedRect(c, 12, 12, W - 24, 48, 12);
      c.fillStyle = '#ffffff';
      c.fill();
      c.strokeStyle = '#3f8f8a';
      c.lineWidth = 3;
      c.stroke();
      glass(32, 34, 8, 3);
      c.fillStyle = '#4a3f3c';
      c.textAlign = 'left';
      const room = W - 24 - 56;
      let size = 30;
      c.font = font(size, 700);
      while (size > 17 && c.measureText(this.words).width > room) c.font = font(--size, 700);
      let words = this.words;
      if (c.measureText(words).width > room) {
        while (words.length > 1 && c.measureText(`${words}…`).width > room) words = words.slice(0, -1);
        words = `${words.trimEnd()}…`;
      }
      c.fillText(words, 52, 37);
      c.textAlign = 'center';
      if (this.results === 0) {
        c.fillStyle = '#d2604a';
        c.font = font(23, 700);
        c.fillText('No results', W / 2, 92);
        bar(124, W * 0.6);
      } else if (typeof this.results === 'number') {
        c.fillStyle = tealDark;
        c.font = font(21, 700);
        c.fillText(`${this.results.toLocaleString('en-US')} ${this.results === 1 ? 'result' : 'results'}`, W / 2, 88);
        bar(114, W * 0.7);
        bar(134, W * 0.5);
      } else {
        bar(84, W * 0.7);
        bar(104, W * 0.6);
        bar(124, W * 0.5);
      }
    }
    board.tex.needsUpdate = true;
  }

  private drawOffer(): void {
    const board = this.offer;
    if (!board) return;
    const { c, W, H } = board;
    c.clearRect(0, 0, W, H);
    const colour = this.branded ? '#fffaf0' : '#c9573f';
    roundedRect(c, 10, 10, W - 20, H - 20, 14);
    c.save();
    c.globalAlpha = 0.55;
    c.setLineDash([9, 8]);
    c.strokeStyle = colour;
    c.lineWidth = 3;
    c.stroke();
    c.restore();
    c.fillStyle = colour;
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    if (!this.offerText) {
      c.font = font(150, 800);
      c.fillText('%', W / 2, H / 2 + 6);
    } else {
      const text = this.offerText;
      for (let size = 54; size >= 22; size -= 4) {
        c.font = font(size, 800);
        const lines = wrapLines((t) => c.measureText(t).width, text, W - 44, 4);
        const fits = lines.length * size * 1.12 <= H - 50 && !lines.some((l) => l.endsWith('…') && !text.endsWith('…'));
        if (fits || size <= 22) {
          const top = H / 2 - ((lines.length - 1) * size * 1.12) / 2;
          lines.forEach((l, i) => c.fillText(l, W / 2, top + i * size * 1.12));
          break;
        }
      }
    }
    board.tex.needsUpdate = true;
  }
}

