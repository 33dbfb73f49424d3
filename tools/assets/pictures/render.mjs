// A small software renderer for the look previews: draws built models (textured, Lambert
// lit, z-buffered) through an orthographic camera into RGBA pixels. Pure arithmetic, so the
// pictures come out the same on every machine.
import { paintAtlas, atlasLayout, swatchRect } from '../paint/atlas.mjs';

/** Prepares a built model for drawing: its texture pixels and atlas uvs. */
export function prepare(builder, look, seed) {
  const cv = paintAtlas(builder.paints, look, seed);
  const { grid } = atlasLayout(builder.paints.length, look);
  const tex = cv.getContext('2d').getImageData(0, 0, cv.width, cv.height);
  const uv = new Float32Array(builder.uv.length);
  for (let v = 0; v < builder.swatch.length; v++) {
    const [u0, v0, u1, v1] = swatchRect(builder.swatch[v], grid);
    uv[v * 2] = u0 + (u1 - u0) * Math.min(1, Math.max(0, builder.uv[v * 2]));
    uv[v * 2 + 1] = v0 + (v1 - v0) * Math.min(1, Math.max(0, builder.uv[v * 2 + 1]));
  }
  return { pos: builder.pos, nrm: builder.nrm, idx: builder.idx, uv, tex };
}

/**
 * Renders placed models. Each item: {model (from prepare), at [x,y,z], yaw, scale}.
 * view: {w, h, centre [x,y,z], zoom (pixels per unit), azimuth, elevation, sky [r,g,b]}.
 */
export function render(items, view, base = null) {
  const { w, h } = view;
  // drawing over a base picture (with its depths) lets moving things be added frame by frame
  const rgba = base ? new Uint8ClampedArray(base.rgba) : new Uint8ClampedArray(w * h * 4);
  const depth = base ? new Float32Array(base.depth) : new Float32Array(w * h).fill(Infinity);
  if (!base) {
    const [skyTop, skyBottom] = view.sky;
    for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
      const t = y / h, i = (y * w + x) * 4;
      for (let k = 0; k < 3; k++) rgba[i + k] = skyTop[k] + (skyBottom[k] - skyTop[k]) * t;
      rgba[i + 3] = 255;
    }
  }
  const ca = Math.cos(view.azimuth), sa = Math.sin(view.azimuth), ce = Math.cos(view.elevation), se = Math.sin(view.elevation);
  // camera basis: right, up, forward (towards the scene)
  const fwd = [-sa * ce, -se, -ca * ce], right = [ca, 0, -sa];
  const upv = [-sa * se, ce, -ca * se]; // right x forward
  const light = norm([0.45, 0.8, 0.55]);
  const project = (p) => {
    const d = [p[0] - view.centre[0], p[1] - view.centre[1], p[2] - view.centre[2]];
    return [w / 2 + dot(d, right) * view.zoom, h / 2 - dot(d, upv) * view.zoom, dot(d, fwd)];
  };
  for (const item of items) {
    const { pos, nrm, idx, uv, tex } = item.model;
    const c = Math.cos(item.yaw ?? 0), s = Math.sin(item.yaw ?? 0), k = item.scale ?? 1;
    const n = pos.length / 3;
    const sp = new Float32Array(n * 3), shade = new Float32Array(n);
    for (let v = 0; v < n; v++) {
      const x = pos[v * 3] * k, y = pos[v * 3 + 1] * k, z = pos[v * 3 + 2] * k;
      const wp = [item.at[0] + c * x + s * z, item.at[1] + y, item.at[2] - s * x + c * z];
      const q = project(wp);
      sp[v * 3] = q[0]; sp[v * 3 + 1] = q[1]; sp[v * 3 + 2] = q[2];
      const nx = nrm[v * 3], ny = nrm[v * 3 + 1], nz = nrm[v * 3 + 2];
      const wn = [c * nx + s * nz, ny, -s * nx + c * nz];
      const lam = Math.max(0, dot(wn, light));
      shade[v] = 0.52 + 0.22 * (wn[1] * 0.5 + 0.5) + 0.42 * lam;
    }
    for (let t = 0; t < idx.length; t += 3) {
      const a = idx[t], b = idx[t + 1], d = idx[t + 2];
      const ax = sp[a * 3], ay = sp[a * 3 + 1], bx = sp[b * 3], by = sp[b * 3 + 1], dx = sp[d * 3], dy = sp[d * 3 + 1];
      const area = (bx - ax) * (dy - ay) - (by - ay) * (dx - ax);
      if (Math.abs(area) < 1e-9) continue; // the depth test sorts front from back
      const minX = Math.max(0, Math.floor(Math.min(ax, bx, dx))), maxX = Math.min(w - 1, Math.ceil(Math.max(ax, bx, dx)));
      const minY = Math.max(0, Math.floor(Math.min(ay, by, dy))), maxY = Math.min(h - 1, Math.ceil(Math.max(ay, by, dy)));
      for (let py = minY; py <= maxY; py++) for (let px = minX; px <= maxX; px++) {
        const fx = px + 0.5, fy = py + 0.5;
        const w0 = ((bx - fx) * (dy - fy) - (by - fy) * (dx - fx)) / area;
        const w1 = ((dx - fx) * (ay - fy) - (dy - fy) * (ax - fx)) / area;
        const w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const z = w0 * sp[a * 3 + 2] + w1 * sp[b * 3 + 2] + w2 * sp[d * 3 + 2];
        const o = py * w + px;
        if (z >= depth[o]) continue;
        depth[o] = z;
        const u = w0 * uv[a * 2] + w1 * uv[b * 2] + w2 * uv[d * 2], vv = w0 * uv[a * 2 + 1] + w1 * uv[b * 2 + 1] + w2 * uv[d * 2 + 1];
        const tx = Math.min(tex.width - 1, Math.max(0, Math.floor(u * tex.width)));
        const ty = Math.min(tex.height - 1, Math.max(0, Math.floor(vv * tex.height)));
        const ti = (ty * tex.width + tx) * 4;
        const l = w0 * shade[a] + w1 * shade[b] + w2 * shade[d];
        rgba[o * 4] = tex.data[ti] * l; rgba[o * 4 + 1] = tex.data[ti + 1] * l; rgba[o * 4 + 2] = tex.data[ti + 2] * l;
      }
    }
  }
  return { rgba, depth };
}

function dot(a, b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
function norm(v) { const l = Math.hypot(...v); return v.map((c) => c / l); }
