// Collects primitives into one mesh: a transform stack for composing parts, a paint per
// part (its texture swatch), and optionally a bone per part for skinned characters.
import * as P from './primitives.mjs';

function ident() { return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]; }
/** Column-major 4x4 multiply a * b. */
function mul(a, b) {
  const o = new Array(16).fill(0);
  for (let c = 0; c < 4; c++) for (let r = 0; r < 4; r++) {
    let s = 0; for (let k = 0; k < 4; k++) s += a[k * 4 + r] * b[c * 4 + k]; o[c * 4 + r] = s;
  }
  return o;
}
function rotX(a) { const c = Math.cos(a), s = Math.sin(a); return [1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1]; }
function rotY(a) { const c = Math.cos(a), s = Math.sin(a); return [c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1]; }
function rotZ(a) { const c = Math.cos(a), s = Math.sin(a); return [c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]; }
function trans(x, y, z) { return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]; }
function scl(x, y, z) { return [x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1]; }

/** Local matrix: translate . rotY . rotX . rotZ . scale. */
export function compose({ at = [0, 0, 0], rot = [0, 0, 0], scale = [1, 1, 1] } = {}) {
  const s = typeof scale === 'number' ? [scale, scale, scale] : scale;
  return mul(trans(...at), mul(rotY(rot[1]), mul(rotX(rot[0]), mul(rotZ(rot[2]), scl(...s)))));
}

export class Builder {
  constructor() {
    this.pos = []; this.nrm = []; this.uv = []; this.idx = []; this.bones = [];
    this.paints = []; this.paintIndex = new Map(); this.swatch = [];
    this.stack = [ident()];
    this.bone = 0;
  }

  paintId(paint) {
    if (!this.paintIndex.has(paint)) { this.paintIndex.set(paint, this.paints.length); this.paints.push(paint); }
    return this.paintIndex.get(paint);
  }

  /** Runs fn with an extra transform pushed on the stack. */
  group(tf, fn) { this.stack.push(mul(this.top(), compose(tf))); try { fn(); } finally { this.stack.pop(); } }
  top() { return this.stack[this.stack.length - 1]; }
  /** Runs fn with every part weighted to bone index b. */
  withBone(b, fn) { const old = this.bone; this.bone = b; try { fn(); } finally { this.bone = old; } }

  add(g, paint, tf = {}) {
    const m = mul(this.top(), compose(tf));
    // normal matrix: inverse transpose of the upper 3x3
    const a = [m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]];
    const det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[3] * (a[1] * a[8] - a[2] * a[7]) + a[6] * (a[1] * a[5] - a[2] * a[4]);
    const inv = [
      (a[4] * a[8] - a[5] * a[7]) / det, (a[2] * a[7] - a[1] * a[8]) / det, (a[1] * a[5] - a[2] * a[4]) / det,
      (a[5] * a[6] - a[3] * a[8]) / det, (a[0] * a[8] - a[2] * a[6]) / det, (a[2] * a[3] - a[0] * a[5]) / det,
      (a[3] * a[7] - a[4] * a[6]) / det, (a[1] * a[6] - a[0] * a[7]) / det, (a[0] * a[4] - a[1] * a[3]) / det,
    ];
    const pid = this.paintId(paint);
    const base = this.pos.length / 3;
    for (let i = 0; i < g.pos.length; i += 3) {
      const x = g.pos[i], y = g.pos[i + 1], z = g.pos[i + 2];
      this.pos.push(m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13], m[2] * x + m[6] * y + m[10] * z + m[14]);
      const nx = g.nrm[i], ny = g.nrm[i + 1], nz = g.nrm[i + 2];
      // transpose(inv) * n
      let tx = inv[0] * nx + inv[1] * ny + inv[2] * nz, ty = inv[3] * nx + inv[4] * ny + inv[5] * nz, tz = inv[6] * nx + inv[7] * ny + inv[8] * nz;
      const l = Math.hypot(tx, ty, tz) || 1; this.nrm.push(tx / l, ty / l, tz / l);
      this.bones.push(this.bone);
      this.swatch.push(pid);
    }
    for (let i = 0; i < g.uv.length; i++) this.uv.push(g.uv[i]);
    const flip = det < 0;
    for (let i = 0; i < g.idx.length; i += 3) {
      if (flip) this.idx.push(base + g.idx[i], base + g.idx[i + 2], base + g.idx[i + 1]);
      else this.idx.push(base + g.idx[i], base + g.idx[i + 1], base + g.idx[i + 2]);
    }
    return this;
  }

  // Shortcuts. Boxes and balls are centred on `at`; cylinders and lathes stand on `at`.
  box(w, h, d, paint, tf = {}, r = 0.035) { return this.add(P.roundedBox(w, h, d, r), paint, tf); }
  ball(rx, ry, rz, paint, tf = {}, seg = 14) {
    seg = Math.max(6, Math.round(seg * 0.8));
    const s = tf.scale ?? 1; const sv = typeof s === 'number' ? [s, s, s] : s;
    return this.add(P.sphere(seg, Math.max(5, Math.round(seg * 0.55))), paint, { ...tf, scale: [rx * sv[0], ry * sv[1], rz * sv[2]] });
  }
  cyl(rb, rt, h, paint, tf = {}, e = 0.02, seg = 16) { return this.add(P.roundedCylinder(rb, rt, h, e, Math.max(6, Math.round(seg * 0.75))), paint, tf); }
  hardCyl(rb, rt, h, paint, tf = {}, seg = 18) { return this.add(P.cylinder(rb, rt, h, seg), paint, tf); }
  lathe(profile, paint, tf = {}, seg = 18) { return this.add(P.lathe(profile, seg < 8 ? seg : Math.round(seg * 0.75)), paint, tf); }
  ring(R, r, paint, tf = {}, sweep = Math.PI * 2) { return this.add(P.torus(R, r, 20, 7, sweep), paint, tf); }
  shape(outline, depth, paint, tf = {}, bevel = 0) { return this.add(P.extrude(outline, depth, bevel), paint, tf); }
  quad(w, h, paint, tf = {}) { return this.add(P.plane(w, h), paint, tf); }
  rod(points, r, paint, tf = {}) { return this.add(P.tube(points, r, 6), paint, tf); }

  bounds() {
    const min = [Infinity, Infinity, Infinity], max = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i < this.pos.length; i += 3) for (let k = 0; k < 3; k++) {
      min[k] = Math.min(min[k], this.pos[i + k]); max[k] = Math.max(max[k], this.pos[i + k]);
    }
    return { min, max };
  }

  /**
   * Puts the model as the page fits it: footprint centred, lowest point at 0, height h,
   * then turned back by -yaw so that the page's own turn by yaw faces it to +z again.
   */
  normalise(h, yaw = 0) {
    const { min, max } = this.bounds();
    const k = h / (max[1] - min[1]);
    const cx = (min[0] + max[0]) / 2, cz = (min[2] + max[2]) / 2;
    const c = Math.cos(-yaw), s = Math.sin(-yaw);
    for (let i = 0; i < this.pos.length; i += 3) {
      const x = (this.pos[i] - cx) * k, y = (this.pos[i + 1] - min[1]) * k, z = (this.pos[i + 2] - cz) * k;
      this.pos[i] = c * x + s * z; this.pos[i + 1] = y; this.pos[i + 2] = -s * x + c * z;
      const nx = this.nrm[i], nz = this.nrm[i + 2];
      this.nrm[i] = c * nx + s * nz; this.nrm[i + 2] = -s * nx + c * nz;
    }
    return { scale: k, offset: [cx, min[1], cz] };
  }
}
