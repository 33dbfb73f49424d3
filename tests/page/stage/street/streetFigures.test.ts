// @vitest-environment happy-dom
// The street's walkers: shoppers' figures when the street has house models and the look has
// shopper characters, else clay figures with legs and arms.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { fitCharacter } from '../../../../web/stage/models/modelSet';
import { StreetOfShops } from '../../../../web/stage/street/streetOfShops';
import type { StreetHouse } from '../../../../web/stage/street/streetLabels';
import { rig } from '../fixtures/rig';

beforeEach(() => {
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
});
afterEach(() => vi.unstubAllGlobals());

const houses = (n: number): StreetHouse[] => Array.from({ length: n }, (_, i) => ({ id: `s${i}`, name: `S${i}`, logo: null, color: null, visitors: i, note: null, active: i === 0 }));
const houseModel = () => new Map<string, THREE.Object3D>([['street-house-1', new THREE.Mesh(new THREE.BoxGeometry(2, 3, 2))]]);

describe('the street\'s walkers', () => {
  it.each([
    ['two stores', 2, 4],
    ['five stores, at most six walkers', 5, 6],
  ])('with house models and characters, %s make shoppers\' figures', (_name, n, count) => {
    const cache = freshStageState().cache;
    const characters = [fitCharacter(cache, rig(), 'soft-clay', 'a'), fitCharacter(cache, rig(), 'soft-clay', 'b')];
    const street = new StreetOfShops(document.createElement('div'), 0, 0, () => {}, 'soft-clay', houseModel(), cache, characters);
    street.show(houses(n));
    const figures = street.walkerFigures;
    expect(figures).toHaveLength(count);
    expect(figures.every((f) => f.root.scale.x === 1.05)).toBe(true);
    const before = figures.map((f) => f.root.position.clone());
    street.step(0.5);
    // each walked 0.85 × 0.5 along its lane
    figures.forEach((f, i) => expect(f.root.position.distanceTo(before[i]!)).toBeGreaterThan(0.3));
    street.dispose();
  });

  it('without characters are clay figures with two legs and two arms each', () => {
    const cache = freshStageState().cache;
    const street = new StreetOfShops(document.createElement('div'), 0, 0, () => {}, 'soft-clay', houseModel(), cache, []);
    street.show(houses(2));
    expect(street.walkerFigures).toEqual([]);
    const instanced: number[] = [];
    street.root.traverse((node) => { if ((node as THREE.InstancedMesh).isInstancedMesh) instanced.push((node as THREE.InstancedMesh).count); });
    // body, head, hair, legs, arms for four walkers
    expect(instanced.sort((a, b) => a - b)).toEqual([4, 4, 4, 8, 8]);
    street.dispose();
  });
});
