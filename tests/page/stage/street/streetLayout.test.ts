// @vitest-environment happy-dom
// Where the street's pieces stand: the lots in their row with the add plot last, the furniture
// on the pavement in the gaps between houses, the walkers spread round their loop, the signs'
// cells on their sheet, and the drawn street standing where its layout says.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { RoundedBoxGeometry } from 'three/examples/jsm/geometries/RoundedBoxGeometry.js';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { signCell, signSheetSize } from '../../../../web/stage/street/signSheet';
import { arcRadius, pavement, streetShape, streetSpan } from '../../../../web/stage/street/streetArc';
import type { StreetHouse } from '../../../../web/stage/street/streetLabels';
import {
  groundSpan, lotPlaces, markPlace, pavingJoints, roadDashes, streetFurniture, walkerCount, walkerStart,
} from '../../../../web/stage/street/streetLayout';
import { StreetOfShops } from '../../../../web/stage/street/streetOfShops';

const shapes = [['built fronts', false], ['house models', true]] as const;
const rows = [0, 1, 2, 5, 9];
const cases = shapes.flatMap(([name, models]) => rows.map((n) => [name, models, n] as const));
const cx = 7, cz = -3;

describe('the lots of the street', () => {
  it.each(cases)('with %s and %i stores: the houses in order, evenly spaced, centred, the add plot last', (_name, models, n) => {
    const shape = streetShape(models);
    const lots = lotPlaces(n, shape, cx, cz);
    expect(lots.map((l) => l.house)).toEqual([...Array.from({ length: n }, (_, i) => i), null]);
    // one pitch along the street from each lot to the next, all the same distance apart on the ground
    const chord = 2 * arcRadius * Math.sin(shape.pitch / (2 * arcRadius));
    for (let i = 1; i < lots.length; i++) {
      expect(lots[i - 1]!.s - lots[i]!.s).toBeCloseTo(shape.pitch, 9);
      expect(Math.hypot(lots[i]!.x - lots[i - 1]!.x, lots[i]!.z - lots[i - 1]!.z)).toBeCloseTo(chord, 9);
    }
    // the row with its add plot is centred on the street's middle
    expect(lots[0]!.s + lots[n]!.s).toBeCloseTo(0, 9);
    expect(lots[n]!.s).toBeCloseTo(-streetSpan(n, shape).half, 9);
  });

  it('without a store, the add plot stands alone at the street\'s middle, facing along it', () => {
    const [plot] = lotPlaces(0, streetShape(false), cx, cz);
    expect(plot).toMatchObject({ house: null, s: 0 });
    expect(plot!.x).toBeCloseTo(cx, 9);
    expect(plot!.z).toBeCloseTo(cz, 9);
    expect(plot!.yaw).toBeCloseTo(Math.PI / 2, 9);
  });

  it('puts the active store\'s mark just in front of its lot, towards the road', () => {
    const shape = streetShape(true);
    const { half } = streetSpan(4, shape);
    lotPlaces(4, shape, cx, cz).slice(0, 4).forEach((lot, i) => {
      const mark = markPlace(i, half, shape.pitch, cx, cz);
      expect(Math.hypot(mark.x - lot.x, mark.z - lot.z)).toBeCloseTo(0.38, 9);
      // nearer the arc's centre, where the road runs
      expect(Math.hypot(mark.x - (cx + arcRadius), mark.z - cz)).toBeLessThan(Math.hypot(lot.x - (cx + arcRadius), lot.z - cz));
    });
  });
});

describe('the street\'s furniture', () => {
  it.each(cases)('with %s and %i stores stands on the pavement, the row\'s lamps and trees in the gaps between houses', (_name, models, n) => {
    const shape = streetShape(models);
    const { half } = streetSpan(n, shape);
    const pieces = streetFurniture(n, half, shape.pitch, models);
    const span = groundSpan(half, shape.end);
    for (const piece of pieces) {
      expect(piece.s).toBeGreaterThan(span.pavement[0]);
      expect(piece.s).toBeLessThan(span.pavement[1]);
      expect(piece.t).toBeGreaterThan(pavement.from);
      expect(piece.t).toBeLessThan(pavement.to);
    }
    const lots = lotPlaces(n, shape, 0, 0).map((l) => l.s);
    const gap = (s: number) => Math.min(...lots.map((l) => Math.abs(l - s)));
    const inRow = (s: number) => Math.abs(s) < half;
    const lamps = pieces.filter((p) => p.kind === 'lamp');
    const rowTrees = pieces.filter((p) => p.kind === 'tree' && inRow(p.s));
    expect(lamps.length).toBeGreaterThanOrEqual(1);
    expect(lamps.length).toBeLessThanOrEqual(4);
    expect(rowTrees.length).toBeLessThanOrEqual(4);
    for (const piece of [...lamps, ...rowTrees].filter((p) => inRow(p.s))) expect(gap(piece.s)).toBeCloseTo(shape.pitch / 2, 9);
    // lamps and trees take turns along the row, so no gap holds both
    const lampGaps = new Set(lamps.map((p) => p.s.toFixed(6)));
    for (const tree of rowTrees) expect(lampGaps.has(tree.s.toFixed(6))).toBe(false);
    // two trees past each end of the row, mirrored
    const endTrees = pieces.filter((p) => p.kind === 'tree' && !inRow(p.s));
    expect(endTrees).toHaveLength(4);
    for (const tree of endTrees) {
      expect(Math.abs(tree.s)).toBeGreaterThan(half);
      expect(endTrees.some((o) => o.s === -tree.s && o.t === tree.t && o.scale === tree.scale)).toBe(true);
    }
    // benches by the first and last trees of the row, else one beyond the first house
    const benches = pieces.filter((p) => p.kind === 'bench').map((p) => p.s);
    if (rowTrees.length > 1) expect(benches).toEqual([rowTrees[0]!.s, rowTrees[rowTrees.length - 1]!.s]);
    else if (rowTrees.length === 1) expect(benches).toEqual([rowTrees[0]!.s]);
    else expect(benches).toEqual([half + 2.1]);
    expect(pieces.filter((p) => p.kind === 'postbox').map((p) => p.s)).toEqual([-half - 1.9]);
  });

  it('has the joints across the pavement and the dashes down the road within their ends', () => {
    const shape = streetShape(false);
    const { half } = streetSpan(5, shape);
    const span = groundSpan(half, shape.end);
    const joints = pavingJoints(half, shape.end), dashes = roadDashes(half, shape.end);
    expect(joints.length).toBeGreaterThan(10);
    for (const s of joints) expect(s > span.pavement[0] && s < span.pavement[1]).toBe(true);
    for (const s of dashes) expect(s >= span.road[0] && s < span.road[1]).toBe(true);
  });
});

describe('the walkers on the street', () => {
  it.each([[0, 2], [1, 3], [4, 6], [9, 6]])('with %i stores are %i, spread round their loop', (n, count) => {
    expect(walkerCount(n)).toBe(count);
    const loop = 50;
    const starts = Array.from({ length: count }, (_, e) => walkerStart(e, count, loop));
    starts.forEach((d, e) => {
      expect(d).toBeGreaterThanOrEqual(0);
      expect(d).toBeLessThan(loop);
      // near its even share of the loop, so none walk in a bunch
      expect(Math.abs((d / loop) * count - e)).toBeLessThan(0.3);
    });
  });
});

describe('the signs\' sheet', () => {
  it.each([[80, 1], [80, 7], [125, 2], [125, 12]])('with cells %i px high holds %i signs, none overlapping', (cellHeight, n) => {
    const sheet = signSheetSize(n, cellHeight);
    const cells = Array.from({ length: n }, (_, i) => signCell(i, cellHeight));
    for (const c of cells) {
      expect(c.x >= 0 && c.y >= 0 && c.x + c.w <= sheet.width && c.y + c.h <= sheet.height).toBe(true);
      expect(c.h).toBe(cellHeight);
    }
    cells.forEach((a, i) => cells.slice(i + 1).forEach((b) => {
      const apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      expect(apart).toBe(true);
    }));
  });
});

describe('the drawn street', () => {
  beforeEach(() => {
    vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
      return createCanvas(w, h);
    });
  });
  afterEach(() => vi.unstubAllGlobals());

  it('stands its houses and the empty lot\'s slab where the layout puts them', () => {
    const houses: StreetHouse[] = ['a', 'b', 'c'].map((id) => ({ id, name: id.toUpperCase(), logo: null, color: null, visitors: 1, note: null, active: false }));
    const street = new StreetOfShops(document.createElement('div'), cx, cz, () => {}, 'soft-clay', new Map(), freshStageState().cache);
    street.show(houses);
    const lots = lotPlaces(3, streetShape(false), cx, cz);
    const row = street.root.getObjectByProperty('type', 'Group')!;
    lots.forEach((lot, i) => {
      const drawn = row.children[i]!;
      expect(drawn.position.x).toBeCloseTo(lot.x, 9);
      expect(drawn.position.z).toBeCloseTo(lot.z, 9);
      expect(drawn.rotation.y).toBeCloseTo(lot.yaw, 9);
    });
    const slabs: THREE.Vector3[] = [];
    street.root.traverse((node) => {
      const mesh = node as THREE.Mesh;
      if (mesh.isMesh && mesh.geometry instanceof RoundedBoxGeometry && mesh.geometry.parameters.width === 2.6) slabs.push(mesh.getWorldPosition(new THREE.Vector3()));
    });
    const plot = lots[3]!;
    expect(slabs).toHaveLength(1);
    expect(slabs[0]!.x).toBeCloseTo(plot.x, 6);
    expect(slabs[0]!.z).toBeCloseTo(plot.z, 6);
    street.dispose();
  });
});
