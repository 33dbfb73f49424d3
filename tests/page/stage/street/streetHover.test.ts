// @vitest-environment happy-dom
// A house under the pointer rises a little; hiding the street ends the hover and drops it.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { StreetOfShops } from '../../../../web/stage/street/streetOfShops';

beforeEach(() => {
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
});
afterEach(() => vi.unstubAllGlobals());

describe('hovering a house', () => {
  it('lifts it towards 0.07, and hiding the street drops it for good', () => {
    const street = new StreetOfShops(document.createElement('div'), 0, 0, () => {}, 'soft-clay', new Map(), freshStageState().cache);
    street.show([{ id: 'a', name: 'A', logo: null, color: null, visitors: 1, note: null, active: true }]);
    const house = street.root.getObjectByProperty('type', 'Group')!.children[0]!;
    const middle = house.getWorldPosition(new THREE.Vector3()).add(new THREE.Vector3(0, 1.5, 0));
    const ray = new THREE.Ray(middle.clone().add(new THREE.Vector3(30, 10, 0)), new THREE.Vector3(-30, -10, 0).normalize());
    expect(street.hover(ray)).toBe(true);
    for (let i = 0; i < 30; i++) street.step(0.05);
    expect(house.position.y).toBeCloseTo(0.07, 6);
    street.hide();
    for (let i = 0; i < 30; i++) street.step(0.05);
    expect(house.position.y).toBe(0);
    street.dispose();
  });
});
