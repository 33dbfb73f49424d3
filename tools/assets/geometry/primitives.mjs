// Primitive shapes as indexed triangle lists: {pos, nrm, uv, idx} with plain number arrays.
// Every primitive is centred on its own origin (lathes stand on y = 0) and carries
// uvs in 0..1 so the builder can place them inside a texture swatch.

function prim() { return { pos: [], nrm: [], uv: [], idx: [] }; }

/** Axis samples for one rounded edge: from -a to a, bunching samples in the corner arcs. */
function roundedSamples(a, r, arcSteps) {
  const vals = [];
  if (r <= 1e-4) return [-a, a];
  for (let i = 0; i <= arcSteps; i++) vals.push(-a + r - r * Math.cos((i / arcSteps) * (Math.PI / 2)));
  for (let i = arcSteps; i >= 0; i--) vals.push(a - r + r * Math.cos((i / arcSteps) * (Math.PI / 2)));
  // the two middle samples coincide when the face is all corner; drop the duplicate
  if (Math.abs(vals[arcSteps] - vals[arcSteps + 1]) < 1e-9) vals.splice(arcSteps, 1);
  return vals;
}

/** A box w x h x d with rounded edges of radius r (clamped to fit). */
export function roundedBox(w, h, d, r = 0.04, arcSteps = null) {
  const g = prim();
  r = Math.max(0, Math.min(r, w / 2 - 1e-3, h / 2 - 1e-3, d / 2 - 1e-3));
  // small radii read as soft edges with fewer samples; tiny ones as plain corners
  if (r < 0.006) r = 0;
  if (arcSteps === null) arcSteps = r < 0.025 ? 1 : r < 0.07 ? 2 : 3;
  const hx = w / 2, hy = h / 2, hz = d / 2;
  const sx = roundedSamples(hx, r, arcSteps), sy = roundedSamples(hy, r, arcSteps), sz = roundedSamples(hz, r, arcSteps);
  // faces: axis of normal, sign, the two in-plane axes
  const faces = [
    [0, 1, 2, 1], [0, -1, 1, 2], [1, 1, 0, 2], [1, -1, 2, 0], [2, 1, 1, 0], [2, -1, 0, 1],
  ];
  const half = [hx, hy, hz], samp = [sx, sy, sz];
  for (const [ax, sign, ua, va] of faces) {
    const us = samp[ua], vs = samp[va];
    const base = g.pos.length / 3;
    for (let j = 0; j < vs.length; j++) {
      for (let i = 0; i < us.length; i++) {
        const p = [0, 0, 0];
        p[ax] = sign * half[ax]; p[ua] = us[i]; p[va] = vs[j];
        const inner = p.map((c, k) => Math.max(-(half[k] - r), Math.min(half[k] - r, c)));
        let n = p.map((c, k) => c - inner[k]);
        let len = Math.hypot(n[0], n[1], n[2]);
        if (len < 1e-9) { n = [0, 0, 0]; n[ax] = sign; len = 1; }
        n = n.map((c) => c / len);
        const q = r > 1e-4 ? inner.map((c, k) => c + n[k] * r) : p;
        g.pos.push(q[0], q[1], q[2]); g.nrm.push(n[0], n[1], n[2]);
        g.uv.push((us[i] + half[ua]) / (2 * half[ua]), (vs[j] + half[va]) / (2 * half[va]));
      }
    }
    const nu = us.length;
    for (let j = 0; j < vs.length - 1; j++) {
      for (let i = 0; i < nu - 1; i++) {
        const a = base + j * nu + i, b = a + 1, c = a + nu, e = c + 1;
        g.idx.push(a, b, e, a, e, c);
      }
    }
  }
  fixWinding(g);
  return g;
}

/** Makes every triangle wind counter-clockwise seen from its vertex normals' side. */
function fixWinding(g) {
  for (let t = 0; t < g.idx.length; t += 3) {
    const [a, b, c] = [g.idx[t], g.idx[t + 1], g.idx[t + 2]];
    const pa = g.pos.slice(a * 3, a * 3 + 3), pb = g.pos.slice(b * 3, b * 3 + 3), pc = g.pos.slice(c * 3, c * 3 + 3);
    const u = [pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]], v = [pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]];
    const fn = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]];
    const n = [0, 1, 2].map((k) => g.nrm[a * 3 + k] + g.nrm[b * 3 + k] + g.nrm[c * 3 + k]);
    if (fn[0] * n[0] + fn[1] * n[1] + fn[2] * n[2] < 0) { g.idx[t + 1] = c; g.idx[t + 2] = b; }
  }
}

/**
 * Turns a profile of [radius, y] points about the y axis. A point given twice makes a hard
 * edge there. `sweep` below 2 pi leaves an open wedge.
 */
export function lathe(profile, segments = 24, sweep = Math.PI * 2) {
  const g = prim();
  // tangents per profile point, one-sided at repeated points
  const n2 = profile.map((p, i) => {
    const prevSame = i > 0 && dist2(profile[i - 1], p) < 1e-12;
    const nextSame = i < profile.length - 1 && dist2(profile[i + 1], p) < 1e-12;
    const a = prevSame || i === 0 ? p : profile[i - 1];
    const b = nextSame || i === profile.length - 1 ? p : profile[i + 1];
    let tx = b[0] - a[0], ty = b[1] - a[1];
    if (Math.hypot(tx, ty) < 1e-12) { tx = 0; ty = 1; }
    const l = Math.hypot(tx, ty);
    return [ty / l, -tx / l]; // outward normal in (r, y) for a profile going upwards
  });
  let total = 0; const acc = [0];
  for (let i = 1; i < profile.length; i++) { total += Math.sqrt(dist2(profile[i], profile[i - 1])); acc.push(total); }
  for (let s = 0; s <= segments; s++) {
    const th = (s / segments) * sweep;
    const c = Math.cos(th), sn = Math.sin(th);
    profile.forEach((p, i) => {
      g.pos.push(p[0] * sn, p[1], p[0] * c);
      g.nrm.push(n2[i][0] * sn, n2[i][1], n2[i][0] * c);
      g.uv.push(s / segments, total > 0 ? acc[i] / total : 0);
    });
  }
  const np = profile.length;
  for (let s = 0; s < segments; s++) {
    for (let i = 0; i < np - 1; i++) {
      if (dist2(profile[i], profile[i + 1]) < 1e-12) continue;
      const a = s * np + i, b = a + np, c = a + 1, d = b + 1;
      g.idx.push(a, b, d, a, d, c);
    }
  }
  normaliseNormals(g);
  fixWinding(g);
  return g;
}

function dist2(a, b) { return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2; }
function normaliseNormals(g) {
  for (let i = 0; i < g.nrm.length; i += 3) {
    const l = Math.hypot(g.nrm[i], g.nrm[i + 1], g.nrm[i + 2]) || 1;
    g.nrm[i] /= l; g.nrm[i + 1] /= l; g.nrm[i + 2] /= l;
  }
}

/** Quarter-circle points from `from` angle to `to` angle around (cx, cy). */
export function arc(cx, cy, r, from, to, steps = 4) {
  const pts = [];
  for (let i = 0; i <= steps; i++) {
    const a = from + (to - from) * (i / steps);
    pts.push([Math.max(0, cx + r * Math.cos(a)), cy + r * Math.sin(a)]);
  }
  return pts;
}

/** A cylinder standing on y = 0 with rounded rims (radius e), top radius rt, bottom radius rb. */
export function roundedCylinder(rb, rt, h, e = 0.03, segments = 24) {
  e = Math.max(0.001, Math.min(e, rb * 0.9, rt * 0.9, h / 2 - 1e-3));
  const prof = [[0, 0], ...arc(rb - e, e, e, -Math.PI / 2, 0, 2), ...arc(rt - e, h - e, e, 0, Math.PI / 2, 2), [0, h]];
  return lathe(prof, segments);
}

/** A plain cylinder or cone standing on y = 0 (hard rims, capped). */
export function cylinder(rb, rt, h, segments = 20) {
  return lathe([[0, 0], [rb, 0], [rb, 0], [rt, h], [rt, h], [0, h]], segments);
}

/** A sphere of radius 1 centred on the origin, to be scaled into an ellipsoid. */
export function sphere(segments = 20, rings = 12) {
  const prof = [];
  for (let i = 0; i <= rings; i++) {
    const a = -Math.PI / 2 + (i / rings) * Math.PI;
    prof.push([Math.cos(a), Math.sin(a)]);
  }
  prof[0][0] = 0; prof[rings][0] = 0;
  return lathe(prof, segments);
}

/** A ring of tube radius r around a circle of radius R in the xy plane (faces +z). */
export function torus(R, r, segments = 28, tube = 10, sweep = Math.PI * 2) {
  const g = prim();
  for (let s = 0; s <= segments; s++) {
    const u = (s / segments) * sweep;
    for (let t = 0; t <= tube; t++) {
      const v = (t / tube) * Math.PI * 2;
      const cx = Math.cos(u), cy = Math.sin(u);
      const n = [Math.cos(v) * cx, Math.cos(v) * cy, Math.sin(v)];
      g.pos.push(R * cx + r * n[0], R * cy + r * n[1], r * n[2]);
      g.nrm.push(n[0], n[1], n[2]);
      g.uv.push(s / segments, t / tube);
    }
  }
  for (let s = 0; s < segments; s++) {
    for (let t = 0; t < tube; t++) {
      const a = s * (tube + 1) + t, b = a + tube + 1;
      g.idx.push(a, b, b + 1, a, b + 1, a + 1);
    }
  }
  fixWinding(g);
  return g;
}

/**
 * Extrudes a star-shaped 2D outline (points [x, y] around its centre, any winding) by depth
 * along z, centred on z = 0; the front faces +z. Edges get a small bevel when bevel > 0.
 */
export function extrude(outline, depth, bevel = 0) {
  const g = prim();
  let cx = 0, cy = 0;
  for (const [x, y] of outline) { cx += x; cy += y; }
  cx /= outline.length; cy /= outline.length;
  let minx = Infinity, maxx = -Infinity, miny = Infinity, maxy = -Infinity;
  for (const [x, y] of outline) { minx = Math.min(minx, x); maxx = Math.max(maxx, x); miny = Math.min(miny, y); maxy = Math.max(maxy, y); }
  const uvOf = (x, y) => [(x - minx) / (maxx - minx || 1), (y - miny) / (maxy - miny || 1)];
  const shrink = (x, y, k) => [cx + (x - cx) * k, cy + (y - cy) * k];
  const size = Math.max(maxx - minx, maxy - miny);
  const k = bevel > 0 ? Math.max(0.5, 1 - (2 * bevel) / size) : 1;
  const hz = depth / 2;
  for (const side of [1, -1]) {
    const base = g.pos.length / 3;
    g.pos.push(cx, cy, side * hz); g.nrm.push(0, 0, side); g.uv.push(...uvOf(cx, cy));
    for (const [x, y] of outline) {
      const [sx, sy] = shrink(x, y, k);
      g.pos.push(sx, sy, side * hz); g.nrm.push(0, 0, side); g.uv.push(...uvOf(sx, sy));
    }
    for (let i = 0; i < outline.length; i++) g.idx.push(base, base + 1 + i, base + 1 + ((i + 1) % outline.length));
  }
  // sides: with a bevel, a ring from the shrunk front edge out to the full outline and back
  const rings = bevel > 0
    ? [[k, hz], [1, hz - bevel], [1, -hz + bevel], [k, -hz]]
    : [[1, hz], [1, -hz]];
  const n = outline.length;
  for (let i = 0; i < n; i++) {
    const p0 = outline[i], p1 = outline[(i + 1) % n];
    let ex = p1[0] - p0[0], ey = p1[1] - p0[1];
    const l = Math.hypot(ex, ey) || 1;
    let nx = ey / l, ny = -ex / l;
    const mx = (p0[0] + p1[0]) / 2 - cx, my = (p0[1] + p1[1]) / 2 - cy;
    if (nx * mx + ny * my < 0) { nx = -nx; ny = -ny; }
    for (let r = 0; r < rings.length - 1; r++) {
      const base = g.pos.length / 3;
      const [ka, za] = rings[r], [kb, zb] = rings[r + 1];
      const nz = bevel > 0 ? (r === 0 ? 0.6 : r === rings.length - 2 ? -0.6 : 0) : 0;
      const nl = Math.hypot(nx, ny, nz);
      for (const [kk, zz] of [[ka, za], [kb, zb]]) {
        for (const p of [p0, p1]) {
          const [sx, sy] = shrink(p[0], p[1], kk);
          g.pos.push(sx, sy, zz); g.nrm.push(nx / nl, ny / nl, nz / nl);
          g.uv.push(p === p0 ? 0 : 1, (zz + hz) / depth);
        }
      }
      g.idx.push(base, base + 1, base + 3, base, base + 3, base + 2);
    }
  }
  fixWinding(g);
  return g;
}

/** A flat quad w x h facing +z (for painted faces and panes). */
export function plane(w, h) {
  const g = prim();
  g.pos.push(-w / 2, -h / 2, 0, w / 2, -h / 2, 0, w / 2, h / 2, 0, -w / 2, h / 2, 0);
  g.nrm.push(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1);
  g.uv.push(0, 0, 1, 0, 1, 1, 0, 1);
  g.idx.push(0, 1, 2, 0, 2, 3);
  return g;
}

/** A tube along a list of 3D points (for rails, handles, stems), radius r, open ends. */
export function tube(points, r, sides = 8) {
  const g = prim();
  points = points.filter((q, i) => i === 0 || Math.hypot(q[0] - points[i - 1][0], q[1] - points[i - 1][1], q[2] - points[i - 1][2]) > 1e-6);
  const n = points.length;
  for (let i = 0; i < n; i++) {
    const a = points[Math.max(0, i - 1)], b = points[Math.min(n - 1, i + 1)];
    let t = [b[0] - a[0], b[1] - a[1], b[2] - a[2]];
    const tl = Math.hypot(...t) || 1; t = t.map((c) => c / tl);
    const up = Math.abs(t[1]) < 0.9 ? [0, 1, 0] : [1, 0, 0];
    let u = cross(t, up); const ul = Math.hypot(...u); u = u.map((c) => c / ul);
    const v = cross(t, u);
    for (let s = 0; s <= sides; s++) {
      const th = (s / sides) * Math.PI * 2;
      const nn = [0, 1, 2].map((k) => Math.cos(th) * u[k] + Math.sin(th) * v[k]);
      g.pos.push(points[i][0] + nn[0] * r, points[i][1] + nn[1] * r, points[i][2] + nn[2] * r);
      g.nrm.push(...nn); g.uv.push(s / sides, i / (n - 1));
    }
  }
  for (let i = 0; i < n - 1; i++) {
    for (let s = 0; s < sides; s++) {
      const a = i * (sides + 1) + s, b = a + sides + 1;
      g.idx.push(a, b, b + 1, a, b + 1, a + 1);
    }
  }
  fixWinding(g);
  return g;
}

export function cross(a, b) { return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]; }
