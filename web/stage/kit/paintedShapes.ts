// Village shapes in painted materials. Their texture coordinates keep world scale, so a long
// beam and a short post show the same grain size, and timber grain runs along the length.
import * as THREE from 'three';
import { paintedMaterial, type PaintedKind } from './materials';
import { boxRadius, roundedOrPlainBox } from './primitives';
import type { StageCache } from './stageCache';

function textureScale(kind: PaintedKind): number {
  if (kind === 'plaster') return 3.2;
  if (kind === 'stone' || kind === 'stoneDark') return 3;
  return 1.3;
}

const isTimber = (kind: PaintedKind) => kind === 'timber' || kind === 'timberDark' || kind === 'timberPale';

/**
 * Rewrites the box's texture coordinates from its vertex positions: each face maps the two
 * axes it spans, scaled to world size and shifted by an offset drawn from the box's size.
 */
export function rewritePaintedUvs(geometry: THREE.BufferGeometry, w: number, h: number, d: number, scale: number, grain: boolean): void {
  const position = geometry.getAttribute('position');
  const normal = geometry.getAttribute('normal');
  const size = [w, h, d];
  const longest = Math.max(w, h, d);
  const frac = (n: number) => n - Math.floor(n);
  const offset = frac(7.3 * w + 3.1 * h + 5.7 * d) + 0.13;
  const uv = new Float32Array(position.count * 2);
  for (let i = 0; i < position.count; i++) {
    const nx = Math.abs(normal.getX(i));
    const ny = Math.abs(normal.getY(i));
    const nz = Math.abs(normal.getZ(i));
    let axes: [number, number];
    if (nx >= ny && nx >= nz) axes = [2, 1];
    else if (ny >= nz) axes = [0, 2];
    else axes = [0, 1];
    if (grain && size[axes[1]] === longest && size[axes[0]] !== longest) axes = [axes[1], axes[0]];
    const coord = (axis: number) => (axis === 0 ? position.getX(i) : axis === 1 ? position.getY(i) : position.getZ(i));
    uv[i * 2] = (coord(axes[0]) + size[axes[0]]! / 2) / scale + offset;
    uv[i * 2 + 1] = (coord(axes[1]) + size[axes[1]]! / 2) / scale + offset * 0.7;
  }
  geometry.setAttribute('uv', new THREE.BufferAttribute(uv, 2));
}

export function paintedBox(cache: StageCache, w: number, h: number, d: number, kind: PaintedKind, radius = 0.04): THREE.Mesh {
  const r = boxRadius(w, h, d, radius);
  const scale = textureScale(kind);
  const grain = isTimber(kind);
  const key = `${w}/${h}/${d}/${r}/${scale}/${grain}`;
  // Kept with the painted materials, for the stage's whole life.
  const geometry = cache.keep(`painted-box/${key}`, () => {
    const made = roundedOrPlainBox(w, h, d, r);
    rewritePaintedUvs(made, w, h, d, scale, grain);
    return made;
  });
  return new THREE.Mesh(geometry, paintedMaterial(cache, kind));
}
