// Contract tests over the generated models, loaded with three.js as the page loads them.
import { describe, it, expect, beforeAll } from 'vitest';
import { join, resolve } from 'node:path';
import * as THREE from 'three';
import * as M from '../../tools/assets/manifest.mjs';
import { generate } from '../../tools/assets/generate.mjs';
import { loadGlb, fitModel, meshesOf, triangles, smoothstep, srgbToLinear, sampleColour } from './load-glb';
import { pageMounts, topPieces, boneNames } from './contract';
import { palette } from '../../tools/assets/models/palette.mjs';
import { findShelfHeights } from '../../web/stage/things/stockLayout';
import { streetPanes } from '../../tools/assets/models/street.mjs';
import { windowLit as streetWindowLit, windowRuleOf } from '../../web/stage/street/windowRules';

const publicDir = resolve(__dirname, '../../web/public');
const file = (p: string) => join(publicDir, p);

beforeAll(async () => { await generate(publicDir, { log: () => {} }); }, 300_000);

async function fitted(look: string, name: string) {
  const [h, yaw = 0] = M.propTable[look]![name]!;
  const gltf = await loadGlb(file(`models/${look}/${name}.glb`));
  return { gltf, root: fitModel(gltf.scene, h, yaw), h, yaw };
}

function rayHit(root: THREE.Object3D, from: THREE.Vector3, dir: THREE.Vector3) {
  const rc = new THREE.Raycaster(from, dir.clone().normalize());
  return rc.intersectObject(root, true)[0] ?? null;
}

describe('every model file', () => {
  it('loads, holds textured matte meshes and no animation clips', async () => {
    for (const look of M.looks) {
      for (const f of M.modelFiles(look)) {
        const gltf = await loadGlb(file(f.path));
        const meshes = meshesOf(gltf.scene);
        expect(meshes.length, f.path).toBeGreaterThan(0);
        expect(gltf.animations, f.path).toHaveLength(0);
        for (const m of meshes) {
          const mat = m.material as THREE.MeshStandardMaterial;
          expect(mat.isMeshStandardMaterial, f.path).toBe(true);
          expect(mat.map, `${f.path} is textured`).toBeTruthy();
          expect(mat.metalness, f.path).toBe(0);
          expect(m.geometry.getAttribute('normal'), f.path).toBeTruthy();
        }
        const box = new THREE.Box3().setFromObject(gltf.scene);
        expect(box.isEmpty(), f.path).toBe(false);
      }
    }
  }, 240_000);

  it('is authored in the fitted frame, so fitting hardly moves it and its footprint is sane', async () => {
    for (const look of M.looks) {
      for (const name of Object.keys(M.propTable[look]!)) {
        if (M.absentProps[look]!.includes(name)) continue;
        const [h, yaw = 0] = M.propTable[look]![name]!;
        const gltf = await loadGlb(file(`models/${look}/${name}.glb`));
        gltf.scene.rotation.y = yaw;
        gltf.scene.updateMatrixWorld(true);
        const box = new THREE.Box3().setFromObject(gltf.scene);
        const size = box.getSize(new THREE.Vector3());
        expect(size.y, `${look}/${name} height`).toBeCloseTo(h, 3);
        expect(Math.abs(box.min.y), `${look}/${name} floor`).toBeLessThan(1e-3);
        expect(Math.abs(box.min.x + box.max.x) / 2, `${look}/${name} centred x`).toBeLessThan(1e-3);
        expect(Math.abs(box.min.z + box.max.z) / 2, `${look}/${name} centred z`).toBeLessThan(1e-3);
        // houses are fitted to one tile high and placed by the town at their own scale
        const limit = name.includes('house') ? 3.5 : name.includes('plot') ? 6 : 3.2;
        expect(Math.max(size.x, size.z) / h, `${look}/${name} footprint`).toBeLessThan(limit);
      }
    }
  }, 240_000);
});

describe('characters', () => {
  const all = M.looks.flatMap((look) => M.characters.map((c) => [look, c] as const));

  it('are one skinned mesh in a T-pose facing +z with the nine named bones', async () => {
    for (const [look, name] of all) {
      const gltf = await loadGlb(file(`models/${look}/${name}.glb`));
      const skinned = meshesOf(gltf.scene).filter((m) => (m as THREE.SkinnedMesh).isSkinnedMesh) as THREE.SkinnedMesh[];
      expect(skinned, `${look}/${name}`).toHaveLength(1);
      const bones = skinned[0]!.skeleton.bones;
      const names = bones.map((b) => b.name);
      expect(new Set(names).size, 'unique bone names').toBe(names.length);
      for (const n of boneNames) expect(names, `${look}/${name} has ${n}`).toContain(n);
      const hips = bones.find((b) => !bones.includes(b.parent as THREE.Bone));
      expect(hips?.name).toBe('Hips');
      for (const n of boneNames) {
        let b: THREE.Object3D | null = bones.find((x) => x.name === n)!;
        while (b && b !== hips) b = b.parent;
        expect(b, `${n} under the hips root`).toBe(hips);
      }
      gltf.scene.updateMatrixWorld(true);
      const at = (n: string) => bones.find((b) => b.name === n)!.getWorldPosition(new THREE.Vector3());
      const la = at('LeftArm'), lf = at('LeftForeArm'), lh = at('LeftHand'), ra = at('RightArm'), rh = at('RightHand');
      expect(la.x, 'LeftArm on +x').toBeGreaterThan(0);
      expect(ra.x).toBeLessThan(0);
      expect(lh.x).toBeGreaterThan(lf.x);
      expect(lf.x).toBeGreaterThan(la.x);
      for (const [p, q] of [[la, lh], [ra, rh], [la, ra]] as const) expect(Math.abs(p.y - q.y), 'arms level').toBeLessThan(0.02);
      expect(at('Head').y).toBeGreaterThan(la.y);
      expect(at('LeftUpLeg').y).toBeLessThan(at('Head').y);
      // the toes point +z: the shoes reach further forward than back
      const box = new THREE.Box3().setFromObject(gltf.scene);
      expect(box.max.y - box.min.y).toBeCloseTo(M.characterHeight, 2);
      const feet = triangles(gltf.scene).filter((t) => t.a.y < 0.06 && t.b.y < 0.06);
      const zs = feet.flatMap((t) => [t.a.z, t.b.z, t.c.z]);
      expect(Math.max(...zs), `${look}/${name} toes forward`).toBeGreaterThan(-Math.min(...zs));
    }
  }, 120_000);

  it('are distinct people in each look: no two share both shape and paint', async () => {
    for (const look of M.looks) {
      const shapes = new Set<string>(), people = new Set<string>();
      for (const name of M.characters) {
        const gltf = await loadGlb(file(`models/${look}/${name}.glb`));
        const mesh = meshesOf(gltf.scene)[0]!;
        const pos = mesh.geometry.getAttribute('position');
        const shape = `${pos.count}:${Array.from({ length: 40 }, (_, i) => pos.getY(Math.floor((i * pos.count) / 40)).toFixed(3)).join(',')}`;
        const px = ((mesh.material as THREE.MeshStandardMaterial).map!.image as { pixels: { data: Uint8ClampedArray } }).pixels.data;
        let sum = 0;
        for (let i = 0; i < px.length; i += 7) sum = (sum * 31 + px[i]!) >>> 0;
        shapes.add(shape);
        people.add(`${shape}|${sum}`);
      }
      expect(people.size, `${look} people`).toBe(M.characters.length);
      expect(shapes.size, `${look} body shapes`).toBeGreaterThanOrEqual(8);
    }
  }, 60_000);
});

describe('mounted faces', () => {
  const cases = Object.entries(pageMounts).flatMap(([look, ms]) => Object.entries(ms).map(([name, m]) => ({ look, name, m })));
  it.each(cases)('$look $name: a ray from in front meets the face at the mount', async ({ look, name, m }) => {
    const { root } = await fitted(look, m.model ?? name);
    const n = new THREE.Vector3(0, -m.dzdy, 1).normalize();
    for (const [dx, dy] of [[0, 0], [-0.3, -0.3], [0.3, 0.3], [-0.3, 0.3], [0.3, -0.3]] as const) {
      const p = new THREE.Vector3(m.at[0] + dx * m.w, m.at[1] + dy * m.h, m.at[2] + m.dzdy * dy * m.h);
      const hit = rayHit(root, p.clone().addScaledVector(n, 0.6), n.clone().negate());
      expect(hit, `${look}/${name} hit at ${dx},${dy}`).toBeTruthy();
      expect(hit!.distance, `${look}/${name} face depth at ${dx},${dy}`).toBeGreaterThan(0.6 - m.out - 0.02);
      expect(hit!.distance).toBeLessThan(0.6 + 0.02);
      const fn = hit!.face!.normal.clone().transformDirection(hit!.object.matrixWorld);
      expect(fn.dot(n), `${look}/${name} face turned to the front`).toBeGreaterThan(0.9);
    }
  }, 30_000);
});

describe('tops that things stand on', () => {
  const cases = M.looks.flatMap((look) => topPieces.map((name) => ({ look, name })));
  it.each(cases)('$look $name has a flat top found by rays straight down', async ({ look, name }) => {
    const { root } = await fitted(look, name);
    const box = new THREE.Box3().setFromObject(root);
    const size = box.getSize(new THREE.Vector3());
    // the page's table-top probe: 29 x 29 rays, the median height of the central hits
    const hits: THREE.Vector3[] = [];
    for (let i = 0; i <= 28; i++) for (let j = 0; j <= 28; j++) {
      const x = box.min.x + (size.x * i) / 28, z = box.min.z + (size.z * j) / 28;
      const h = rayHit(root, new THREE.Vector3(x, box.max.y + 1, z), new THREE.Vector3(0, -1, 0));
      if (h) hits.push(h.point);
    }
    const mid = box.getCenter(new THREE.Vector3());
    const central = hits.filter((p) => Math.abs(p.x - mid.x) <= 0.15 * size.x && Math.abs(p.z - mid.z) <= 0.15 * size.z).map((p) => p.y).sort((a, b) => a - b);
    const topY = central.length ? central[Math.floor(central.length / 2)]! : size.y;
    const top = hits.filter((p) => Math.abs(p.y - topY) <= 0.03);
    const width = Math.min(Math.max(...top.map((p) => p.x)) - Math.min(...top.map((p) => p.x)), Math.max(...top.map((p) => p.z)) - Math.min(...top.map((p) => p.z)));
    expect(topY, `${look}/${name} top height`).toBeGreaterThan(0.35 * size.y);
    expect(width, `${look}/${name} top width`).toBeGreaterThan(0.35);
  }, 30_000);

  it('the village table has a clear top at its full height (no card stands on it)', async () => {
    const { root, h } = await fitted('village', 'table');
    const box = new THREE.Box3().setFromObject(root);
    for (const [x, z] of [[0, 0], [0.3, 0.2], [-0.35, -0.1]] as const) {
      const hit = rayHit(root, new THREE.Vector3(x, box.max.y + 1, z), new THREE.Vector3(0, -1, 0));
      expect(hit!.point.y).toBeCloseTo(h, 2);
    }
  });

  it('the counter is probed at 0.6 of its half-width either side and finds its top', async () => {
    for (const look of M.looks) {
      const { root } = await fitted(look, 'counter');
      const box = new THREE.Box3().setFromObject(root);
      const mid = box.getCenter(new THREE.Vector3()), half = (box.max.x - box.min.x) / 2;
      for (const s of [-1, 1]) {
        const hit = rayHit(root, new THREE.Vector3(mid.x + s * 0.6 * half, box.max.y + 1, mid.z), new THREE.Vector3(0, -1, 0));
        expect(hit, `${look} counter side ${s}`).toBeTruthy();
        expect(hit!.point.y, `${look} counter side ${s}`).toBeGreaterThan(0.7);
      }
    }
  });
});

describe('stock room shelves', () => {
  it.each(M.looks)('%s: the page finds empty levels with room for stock', async (look) => {
    const { root } = await fitted(look, 'stock-shelves');
    const box = new THREE.Box3().setFromObject(root);
    const mid = box.getCenter(new THREE.Vector3());
    const down = (x: number) => (fromY: number) => rayHit(root, new THREE.Vector3(x, fromY, mid.z), new THREE.Vector3(0, -1, 0))?.point.y ?? null;
    const shelves = findShelfHeights(down(mid.x), box.max.y);
    expect(shelves.length, `${look} shelves`).toBeGreaterThanOrEqual(3);
    shelves.slice(1).forEach((y, i) => expect(y - shelves[i]!, `${look} room above shelf ${i + 1}`).toBeGreaterThan(0.3));
    // the same levels across the usable width: nothing stands on them
    const width = box.max.x - box.min.x;
    for (const f of [0.16, 0.3, 0.45, 0.6, 0.75, 0.84]) {
      const seen = findShelfHeights(down(box.min.x + f * width), box.max.y);
      expect(seen.map((y) => y.toFixed(3)), `${look} at ${f} of the width`).toEqual(shelves.map((y) => y.toFixed(3)));
    }
  });
});

describe('night colours', () => {
  const windowLit = ([r, g, b]: number[], ny: number) => {
    const mx = Math.max(r!, g!, b!), chroma = mx - Math.min(r!, g!, b!);
    return (1 - smoothstep(0.02, 0.06, b! - r!)) * (1 - smoothstep(0.07, 0.13, chroma)) * (1 - smoothstep(0.42, 0.5, mx))
      * smoothstep(0.08, 0.16, mx) * (1 - smoothstep(0.3, 0.5, Math.abs(ny)));
  };

  // the town's houses are the plain ones; the detailed ones stand on the street (below)
  it('village town houses have painted panes that light at night, and only a share of the walls', async () => {
    for (let n = 1; n <= 6; n++) for (const hd of ['']) {
      const { root } = await fitted('village', `house-${n}${hd}`);
      const tris = triangles(root);
      const upright = tris.filter((t) => Math.abs(t.normal.y) < 0.3);
      const uprightArea = upright.reduce((s, t) => s + t.area, 0);
      const lit = tris.reduce((s, t) => s + t.area * windowLit(t.colour, t.normal.y), 0);
      const front = tris.filter((t) => t.normal.z > 0.9).reduce((s, t) => s + t.area * windowLit(t.colour, t.normal.y), 0);
      const side = tris.filter((t) => t.normal.x > 0.9).reduce((s, t) => s + t.area * windowLit(t.colour, t.normal.y), 0);
      expect(lit / uprightArea, `house-${n}${hd} lit share`).toBeGreaterThan(0.02);
      expect(lit / uprightArea, `house-${n}${hd} lit share`).toBeLessThan(0.3);
      expect(front, `house-${n}${hd} front windows`).toBeGreaterThan(0);
      expect(side, `house-${n}${hd} side windows`).toBeGreaterThan(0);
    }
  }, 60_000);

  // The street lights model houses by its own rule per look; the panes must be what lights,
  // on both street-facing sides, and little else (door knobs, flowers) may.
  const streetHouses = [
    ...[1, 2, 3, 4, 5, 6].map((n) => ({ look: 'village', name: `house-${n}-hd` })),
    ...[1, 2, 3, 4, 5, 6].flatMap((n) => ['', '-hd'].map((hd) => ({ look: 'soft-clay', name: `street-house-${n}${hd}` }))),
  ];
  it.each(streetHouses)('$look $name: its panes follow the street window rule', async ({ look, name }) => {
    const rule = windowRuleOf(look);
    const pane = new THREE.Color(streetPanes[look as keyof typeof streetPanes].split('/')[0]).getRGB(new THREE.Color(), THREE.SRGBColorSpace);
    const isPane = (c: number[]) => Math.abs(c[0]! - pane.r) + Math.abs(c[1]! - pane.g) + Math.abs(c[2]! - pane.b) < 0.1;
    const tris = triangles((await fitted(look, name)).root);
    const lit = (t: (typeof tris)[number]) => t.area * streetWindowLit(rule, t.colour as [number, number, number], t.normal.y);
    const sum = (list: typeof tris) => list.reduce((s, t) => s + lit(t), 0);
    const upright = tris.filter((t) => Math.abs(t.normal.y) < 0.3).reduce((s, t) => s + t.area, 0);
    const all = sum(tris);
    expect(all / upright, 'lit share of the upright faces').toBeGreaterThan(0.02);
    expect(all / upright, 'lit share of the upright faces').toBeLessThan(0.3);
    expect(sum(tris.filter((t) => t.normal.z > 0.9 && isPane(t.colour))), 'front panes').toBeGreaterThan(0);
    expect(sum(tris.filter((t) => t.normal.x > 0.9 && isPane(t.colour))), 'side panes').toBeGreaterThan(0);
    expect(sum(tris.filter((t) => !isPane(t.colour))), 'lit paint that is not a pane').toBeLessThan(0.1 * all);
  });

  // lamp glass: light colours at the top of the lamp's mesh glow (village rule from 0.78 of
  // the height with the smallest channel 0.22..0.4; soft clay from 0.6 with 0.5..0.66)
  it.each([
    { look: 'village', name: 'lamp', from: 0.78, lo: 0.22, hi: 0.4 },
    { look: 'soft-clay', name: 'street-lamp', from: 0.6, lo: 0.5, hi: 0.66 },
  ])('$look $name glass glows at its top and the post stays dark', async ({ look, name, from, lo, hi }) => {
    const { root } = await fitted(look, name);
    const tris = triangles(root);
    let glowTop = 0, glowLow = 0;
    for (const mesh of meshesOf(root)) {
      const box = new THREE.Box3().setFromObject(mesh);
      const cut = box.min.y + (box.max.y - box.min.y) * from;
      for (const t of tris.filter((x) => x.mesh === mesh)) {
        const lit = smoothstep(lo, hi, Math.min(...t.colour.map(srgbToLinear)));
        const y = (t.a.y + t.b.y + t.c.y) / 3;
        if (y >= cut) glowTop += lit * t.area; else glowLow += lit * t.area;
      }
    }
    expect(glowTop, `${look}/${name} glass`).toBeGreaterThan(0.05);
    expect(glowLow, `${look}/${name} light paint below the lantern`).toBeLessThan(glowTop * 0.1);
  });
});

describe('cloth that takes the store colour (village)', () => {
  // the page tints light, near-neutral paint inside these boxes of the fitted models
  it.each([
    { name: 'counter', min: [-0.3, 0.3, -1], max: [0.36, 2, 1] },
    { name: 'banner', min: [-2, 0, -1], max: [2, 3, 1] },
  ])('$name has cloth inside its cloth box', async ({ name, min, max }) => {
    const { root } = await fitted('village', name);
    let cloth = 0;
    for (const t of triangles(root)) {
      const c = new THREE.Vector3().add(t.a).add(t.b).add(t.c).divideScalar(3);
      if (c.x < min[0]! || c.y < min[1]! || c.z < min[2]! || c.x > max[0]! || c.y > max[1]! || c.z > max[2]!) continue;
      const lin = t.colour.map(srgbToLinear);
      const lo = Math.min(...lin), hi = Math.max(...lin);
      cloth += t.area * smoothstep(0.16, 0.3, lo) * (1 - smoothstep(0.1, 0.17, hi - lo));
    }
    expect(cloth, `${name} cloth area`).toBeGreaterThan(0.05);
  });
});

describe('cats', () => {
  it.each(M.looks)('%s cat sits on a cushion the page can cut away', async (look) => {
    const { root } = await fitted(look, 'cat');
    const tris = triangles(root);
    const pts = tris.flatMap((t) => [t.a, t.b, t.c]);
    const box = new THREE.Box3().setFromObject(root);
    const mid = box.getCenter(new THREE.Vector3());
    const h = box.max.y - box.min.y;
    const bands = Array.from({ length: 40 }, () => 0);
    for (const p of pts) {
      const k = Math.min(39, Math.floor(((p.y - box.min.y) / h) * 40));
      bands[k] = Math.max(bands[k]!, Math.hypot(p.x - mid.x, p.z - mid.z));
    }
    const cushion = Math.max(...bands.slice(0, 8));
    const topBand = bands.slice(2, 18).findIndex((w) => w < 0.86 * cushion);
    expect(topBand, `${look} cushion top found`).toBeGreaterThanOrEqual(0);
  });

  it.each(M.looks)('%s walking cat: four legs with a gap, head at -z', async (look) => {
    const { root } = await fitted(look, 'cat-walk');
    const verts: THREE.Vector3[] = [];
    for (const mesh of meshesOf(root)) {
      const pos = mesh.geometry.getAttribute('position');
      for (let i = 0; i < pos.count; i++) verts.push(new THREE.Vector3().fromBufferAttribute(pos, i).applyMatrix4(mesh.matrixWorld));
    }
    const box = new THREE.Box3().setFromPoints(verts);
    const h = box.max.y - box.min.y, l = box.max.z - box.min.z, b = box.min.y;
    const cx = (box.min.x + box.max.x) / 2;
    expect(verts.filter((v) => v.y < b + 0.25 * h).length, 'leg vertices').toBeGreaterThanOrEqual(40);
    for (const side of [-1, 1]) {
      const zs = verts.filter((v) => v.y < b + 0.15 * h && Math.sign(v.x - cx) === side).map((v) => v.z).sort((p, q) => p - q);
      expect(zs.length, 'vertices a side').toBeGreaterThanOrEqual(10);
      let gap = 0;
      for (let i = 1; i < zs.length; i++) gap = Math.max(gap, zs[i]! - zs[i - 1]!);
      expect(gap, 'gap between front and back legs').toBeGreaterThanOrEqual(0.04 * l);
    }
    const above = verts.filter((v) => v.y > b + 0.6 * h);
    const meanZ = above.reduce((s, v) => s + v.z, 0) / above.length;
    expect(meanZ, 'the head is the high end, at -z').toBeLessThan((box.min.z + box.max.z) / 2);
  });
});

describe('mirrors', () => {
  const colourOf = (paint: string) => [1, 3, 5].map((i) => parseInt(paint.slice(i, i + 2), 16) / 255);
  const lum = ([r, g, b]: number[]) => 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
  const near = (a: number[], b: number[]) => Math.abs(a[0]! - b[0]!) + Math.abs(a[1]! - b[1]!) + Math.abs(a[2]! - b[2]!) < 0.2;

  it.each(M.looks)('%s mirror: a glass pane with light streaks in a frame that stands in front of the glass', async (look) => {
    const { root } = await fitted(look, 'mirror');
    root.updateMatrixWorld(true);
    const glass = colourOf(palette(look).mirror!);
    const box = new THREE.Box3().setFromObject(root);
    let streaks = 0;
    for (const f of [0.4, 0.55, 0.7]) {
      const y = box.min.y + f * (box.max.y - box.min.y);
      const hits: Array<{ x: number; z: number; colour: number[] }> = [];
      for (let i = 0; i <= 80; i++) {
        const x = box.min.x + (i / 80) * (box.max.x - box.min.x);
        const hit = rayHit(root, new THREE.Vector3(x, y, box.max.z + 1), new THREE.Vector3(0, 0, -1));
        if (hit?.uv) hits.push({ x, z: hit.point.z, colour: sampleColour(hit.object as THREE.Mesh, hit.uv.x, hit.uv.y) });
      }
      const pane = hits.filter((h) => near(h.colour, glass));
      const label = `${look} mirror at ${f} of its height`;
      expect(pane.length, `${label}: the glass is seen`).toBeGreaterThan(0.3 * hits.length);
      const [first, last] = [hits[0]!, hits[hits.length - 1]!];
      expect(near(first.colour, glass) || near(last.colour, glass), `${label}: a frame at both sides`).toBe(false);
      const paneFront = Math.max(...pane.map((h) => h.z));
      const frameFront = (side: typeof hits) => Math.max(...side.filter((h) => !near(h.colour, glass)).map((h) => h.z));
      const minX = Math.min(...pane.map((h) => h.x)), maxX = Math.max(...pane.map((h) => h.x));
      expect(frameFront(hits.filter((h) => h.x < minX)), `${label}: the left frame stands in front of the glass`).toBeGreaterThan(paneFront);
      expect(frameFront(hits.filter((h) => h.x > maxX)), `${label}: the right frame stands in front of the glass`).toBeGreaterThan(paneFront);
      streaks += hits.filter((h) => h.x > minX && h.x < maxX && lum(h.colour) > lum(glass) + 0.05).length;
    }
    expect(streaks, `${look} mirror: light streaks across the glass`).toBeGreaterThan(0);
  });
});

describe('type models', () => {
  it('every store type other than fashion has a bay, a fixture and a hero in both looks', async () => {
    for (const look of M.looks) for (const type of M.modelTypes) for (const piece of M.typePieces) {
      const gltf = await loadGlb(file(`models/${look}/types/${type}/${piece}.glb`));
      const size = new THREE.Box3().setFromObject(gltf.scene).getSize(new THREE.Vector3());
      expect(size.y, `${look}/${type}/${piece}`).toBeGreaterThan(0.1);
      if (piece === 'bay') expect(size.x / size.y, `${look}/${type} bay is a wide shelf unit`).toBeGreaterThan(0.8);
    }
  }, 60_000);
});
