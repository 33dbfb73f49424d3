import { describe, expect, it } from 'vitest';
import { poseAngles, poseNames } from '../../../web/stage/figures/poseAngles';

const t = 0.37;
const { sin, cos, abs, max } = Math;

describe('poseAngles', () => {
  it.each<[string, Record<string, number>]>([
    ['walk', { legMinus: 0.6 * sin(9 * t), legPlus: -0.6 * sin(9 * t), armMinusX: -0.45 * sin(9 * t), armPlusX: 0.45 * sin(9 * t), y: 0.035 * abs(cos(9 * t)) }],
    ['reach', { armPlusX: -1.5 + 0.16 * sin(4 * t), elbowPlus: 0.3, headX: -0.08 }],
    ['hold', { armMinusX: -0.9, armPlusX: -0.9 + 0.06 * sin(2 * t), elbowPlus: 0.7, elbowMinus: 0.7, headX: 0.14 }],
    ['tap', { armPlusX: -1.15 + 0.08 * sin(7 * t), elbowPlus: 0.35, headX: 0.1 }],
    ['pay', { armPlusX: -1.1, elbowPlus: 0.3 }],
    ['phone', { armMinusX: -0.75, elbowMinus: 1.2, headX: 0.3 }],
    ['look', { headX: 0.22 * sin(1.6 * t), headZ: 0.07 * sin(0.9 * t) }],
    ['confused', { armPlusX: -2.3, armPlusZ: -0.35, elbowPlus: 1.3, headZ: 0.15 * sin(3 * t) }],
    ['shrug', { armMinusZ: -0.6, armPlusZ: 0.6, elbowMinus: 0.9, elbowPlus: 0.9, headZ: 0.12 }],
    ['wave', { armPlusZ: 2.3 + 0.28 * sin(10 * t) }],
    ['celebrate', { armMinusX: -2.9, armPlusX: -2.9, armMinusZ: -0.25, armPlusZ: 0.25, y: 0.15 * abs(sin(8 * t)) }],
    ['sit', { legMinus: -1.38, legPlus: -1.38, armMinusX: -0.62, armPlusX: -0.62, elbowMinus: 0.35, elbowPlus: 0.35, headZ: 0.08 * sin(0.7 * t), headX: 0.06 }],
    ['clasp', {
      armPlusX: -0.55, armMinusX: -0.55, armPlusZ: -0.48 + 0.05 * sin(6 * t) * max(0, sin(0.9 * t)),
      armMinusZ: 0.48 + 0.05 * sin(6 * t) * max(0, sin(0.9 * t)), elbowPlus: 1.15, elbowMinus: 1.15, headX: 0.05,
      headZ: 0.05 * sin(0.8 * t), y: 0.004 * sin(2 * t),
    }],
    ['drum', {
      armPlusX: -0.85 - 0.07 * max(0, sin(15 * t)), armMinusX: -0.85 - 0.07 * max(0, sin(15 * t + 1.6)), armPlusZ: -0.08,
      armMinusZ: 0.08, elbowPlus: 0.5, elbowMinus: 0.5, headX: 0.08, headZ: 0.06 * sin(1.3 * t),
    }],
    ['sway', { lean: 0.045 * sin(0.9 * t), headZ: -0.07 * sin(0.9 * t), armPlusX: 0.06 * sin(0.9 * t), armMinusX: -0.06 * sin(0.9 * t), legPlus: 0.04 * sin(0.9 * t), legMinus: -0.04 * sin(0.9 * t) }],
    ['stretch', { armPlusX: -0.35, armMinusX: -0.35, armPlusZ: 2.35, armMinusZ: -2.35, elbowPlus: 0.15, elbowMinus: 0.15, headX: -0.22, y: 0.02, lean: 0.05 * sin(1.1 * t) }],
    ['whistle', { headX: -0.1 + 0.06 * sin(4.5 * t), headZ: 0.1 * sin(2.25 * t), legPlus: -0.1 * max(0, sin(4.5 * t)), armPlusX: 0.12, armMinusX: 0.12, armPlusZ: -0.04, armMinusZ: 0.04, y: 0.008 * abs(sin(4.5 * t)) }],
    ['tidy', {
      armPlusX: -1.25 + 0.12 * sin(3 * t), armPlusZ: 0.2 * sin(1.7 * t), elbowPlus: 0.45, armMinusX: -1 + 0.1 * sin(3 * t + 1.5),
      armMinusZ: -0.15 * sin(1.7 * t), elbowMinus: 0.5, headX: 0.18, headZ: 0.08 * sin(1.7 * t), y: 0.004 * sin(3 * t),
    }],
    ['wipe', { armPlusX: -0.95 + 0.12 * sin(5 * t), armPlusZ: -0.15 + 0.2 * cos(5 * t), elbowPlus: 0.55, armMinusX: -0.6, armMinusZ: 0.05, elbowMinus: 0.4, headX: 0.22, lean: 0.012 * sin(5 * t) }],
    ['idle', { armMinusX: 0.04 * sin(1.5 * t), armPlusX: -0.04 * sin(1.5 * t), y: 0.004 * sin(2 * t) }],
    ['no-such-pose', { armMinusX: 0.04 * sin(1.5 * t), armPlusX: -0.04 * sin(1.5 * t), y: 0.004 * sin(2 * t) }],
  ])('%s', (pose, set) => {
    const angles = poseAngles(pose, t, false);
    for (const [key, value] of Object.entries(angles)) expect(value, key).toBeCloseTo(set[key] ?? 0, 10);
  });

  it('covers all twenty poses', () => {
    expect(new Set(poseNames).size).toBe(20);
  });

  it.each(['walk', 'idle', 'look', 'hold', 'tap', 'sit'])('a basket carrier keeps the plus arm lowered in %s', (pose) => {
    const free = poseAngles(pose, t, false);
    const carried = poseAngles(pose, t, true);
    expect(carried.armPlusX).toBeCloseTo(Math.min(free.armPlusX, 0) * 0.3 - 0.2, 10);
    expect(carried.elbowPlus).toBe(0.25);
    expect(carried.armPlusZ).toBe(0.12);
    expect(carried.armMinusX).toBe(free.armMinusX);
  });

  it.each(['celebrate', 'reach', 'confused', 'wave', 'pay'])('a basket carrier still raises the arm in %s', (pose) => {
    expect(poseAngles(pose, t, true)).toEqual(poseAngles(pose, t, false));
  });
});
