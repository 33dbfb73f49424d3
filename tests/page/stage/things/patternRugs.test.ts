import { beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { createCanvas } from '@napi-rs/canvas';
import type { Painter } from '../../../../web/stage/kit/canvas';
import {
  buildCheckedRug, buildHeartRug, checkColours, heartColours, paintChecks, paintHeart,
} from '../../../../web/stage/character/patternRugs';
import type { BuildKit } from '../../../../web/stage/character/liveThing';
import { thingEntry, type ThingSite } from '../../../../web/stage/things/thingCatalogue';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);

function painted(paint: (ctx: Painter) => void) {
  const canvas = createCanvas(256, 256);
  const ctx = canvas.getContext('2d');
  paint(ctx as unknown as Painter);
  const data = ctx.getImageData(0, 0, 256, 256).data;
  return (x: number, y: number) => {
    const i = 4 * (y * 256 + x);
    return `#${[data[i]!, data[i + 1]!, data[i + 2]!].map((c) => c.toString(16).padStart(2, '0')).join('')}`;
  };
}

describe('the checked rug', () => {
  const c = checkColours['soft-clay'];
  const at = painted((ctx) => paintChecks(ctx, c));
  const step = (256 - 44) / 6;
  const middle = (k: number) => Math.round(22 + (k + 0.5) * step);

  it.each([
    [0, 0, c.dark], [1, 0, c.light], [0, 1, c.light], [5, 5, c.dark], [5, 0, c.light], [2, 3, c.light], [3, 3, c.dark],
  ])('check (%i, %i) is %s', (col, row, colour) => {
    expect(at(middle(col), middle(row))).toBe(colour);
  });

  it.each([[5, 128], [128, 5], [250, 128], [128, 250]])('the border shows at (%i, %i)', (x, y) => {
    expect(at(x, y)).toBe(c.border);
  });
});

describe('the heart rug', () => {
  const c = heartColours.village;
  const at = painted((ctx) => paintHeart(ctx, c));

  it.each([
    ['the middle', 128, 128, c.heart],
    ['the left lobe', 90, 95, c.heart],
    ['the right lobe', 166, 95, c.heart],
    ['near the point', 128, 190, c.heart],
    ['the dip between the lobes', 128, 75, c.ground],
    ['beside the point', 70, 190, c.ground],
    ['the border', 8, 128, c.border],
  ])('%s is painted %s', (_name, x, y, colour) => {
    expect(at(x, y)).toBe(colour);
  });
});

describe('both rugs as placed pieces', () => {
  const kit = (look: string) => ({ cache: {} as BuildKit['cache'], props: new Map(), reads: { look } as BuildKit['reads'] }) as BuildKit;

  it.each([
    ['checked', buildCheckedRug, 2.6],
    ['heart', buildHeartRug, 2.4],
  ] as const)('the %s rug lies flat, %f square, just above the floor', (_name, build, size) => {
    const rug = build(kit('soft-clay')).object as THREE.Mesh;
    const box = new THREE.Box3().setFromObject(rug);
    expect(box.max.x - box.min.x).toBeCloseTo(size);
    expect(box.max.z - box.min.z).toBeCloseTo(size);
    expect(rug.position.y).toBeCloseTo(0.019);
    expect((rug.material as THREE.MeshStandardMaterial).map).toBeInstanceOf(THREE.CanvasTexture);
  });

  it.each([['rug-check', 'Checked rug'], ['rug-heart', 'Heart rug']])('%s is built as a painted rug, not a placeholder board', (id, name) => {
    const entry = thingEntry(id)!;
    expect(entry.name).toBe(name);
    expect(entry.kind).toBe('floor');
    const built = entry.build(new Map(), { cache: freshStageState().cache, look: 'village' } as ThingSite) as THREE.Mesh;
    expect((built.material as THREE.MeshStandardMaterial).map).toBeInstanceOf(THREE.CanvasTexture);
  });
});
