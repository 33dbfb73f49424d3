import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { shadowReach, streetBackground, streetDimming } from '../../../../web/stage/street/streetLight';

describe('the street at night', () => {
  it.each([
    [0, { sky: 1, sun: 1, environment: 1 }],
    [0.5, { sky: 0.775, sun: 0.725, environment: 0.75 }],
    [1, { sky: 0.55, sun: 0.45, environment: 0.5 }],
    [Number.NaN, { sky: 1, sun: 1, environment: 1 }],
  ])('night %f dims the lights', (n, kept) => {
    const dim = streetDimming(n);
    expect(dim.sky).toBeCloseTo(kept.sky, 9);
    expect(dim.sun).toBeCloseTo(kept.sun, 9);
    expect(dim.environment).toBeCloseTo(kept.environment, 9);
  });

  const hex = (c: THREE.Color) => `#${c.getHexString(THREE.SRGBColorSpace)}`;
  it.each([
    ['soft-clay', 0, '#ecdccb'],
    ['village', 0, '#e9dcc4'],
    // three quarters of the way to #2b3247, as the colours are written
    ['soft-clay', 1, `#${[0xec, 0xdc, 0xcb].map((v, i) => Math.round(v + ([0x2b, 0x32, 0x47][i]! - v) * 0.75).toString(16).padStart(2, '0')).join('')}`],
    ['village', 0.4, `#${[0xe9, 0xdc, 0xc4].map((v, i) => Math.round(v + ([0x2b, 0x32, 0x47][i]! - v) * 0.3).toString(16).padStart(2, '0')).join('')}`],
  ] as const)('%s background at night %f', (look, n, colour) => {
    expect(hex(streetBackground(look, n))).toBe(colour);
  });

  it.each([
    [true, 26, 26],
    [true, 9.4, 15],
    [false, 26, 15],
    [true, Number.NaN, 15],
  ])('shadows on the street %s with a row reaching %f reach %f', (street, row, reach) => {
    expect(shadowReach(street, row)).toBe(reach);
  });
});
