// The pose table: one pure function from a pose name and the person's clock to joint angles.
// Both figure kinds take their angles from here.

export interface PoseAngles {
  armPlusX: number;
  armPlusZ: number;
  armMinusX: number;
  armMinusZ: number;
  elbowPlus: number;
  elbowMinus: number;
  legPlus: number;
  legMinus: number;
  headX: number;
  headZ: number;
  /** The body raised, in tiles. */
  y: number;
  /** Body tilt about z. */
  lean: number;
}

export const poseNames = [
  'walk', 'reach', 'hold', 'tap', 'pay', 'phone', 'look', 'confused', 'shrug', 'wave', 'celebrate', 'sit', 'clasp',
  'drum', 'sway', 'stretch', 'whistle', 'tidy', 'wipe', 'idle',
] as const;

// Poses where a basket carrier still raises the arm.
const armFree = new Set(['celebrate', 'reach', 'confused', 'wave', 'pay']);

const zero = (): PoseAngles => ({
  armPlusX: 0, armPlusZ: 0, armMinusX: 0, armMinusZ: 0, elbowPlus: 0, elbowMinus: 0,
  legPlus: 0, legMinus: 0, headX: 0, headZ: 0, y: 0, lean: 0,
});

const { sin, cos, abs, max, min } = Math;

function tableAngles(pose: string, t: number): Partial<PoseAngles> {
  switch (pose) {
    case 'walk': {
      const s = sin(9 * t);
      return { legMinus: 0.6 * s, legPlus: -0.6 * s, armMinusX: -0.45 * s, armPlusX: 0.45 * s, y: 0.035 * abs(cos(9 * t)) };
    }
    case 'reach':
      return { armPlusX: -1.5 + 0.16 * sin(4 * t), elbowPlus: 0.3, headX: -0.08 };
    case 'hold':
      return { armMinusX: -0.9, armPlusX: -0.9 + 0.06 * sin(2 * t), elbowPlus: 0.7, elbowMinus: 0.7, headX: 0.14 };
    case 'tap':
      return { armPlusX: -1.15 + 0.08 * sin(7 * t), elbowPlus: 0.35, headX: 0.1 };
    case 'pay':
      return { armPlusX: -1.1, elbowPlus: 0.3 };
    case 'phone':
      return { armMinusX: -0.75, elbowMinus: 1.2, headX: 0.3 };
    case 'look':
      return { headX: 0.22 * sin(1.6 * t), headZ: 0.07 * sin(0.9 * t) };
    case 'confused':
      return { armPlusX: -2.3, armPlusZ: -0.35, elbowPlus: 1.3, headZ: 0.15 * sin(3 * t) };
    case 'shrug':
      return { armMinusZ: -0.6, armPlusZ: 0.6, elbowMinus: 0.9, elbowPlus: 0.9, headZ: 0.12 };
    case 'wave':
      return { armPlusZ: 2.3 + 0.28 * sin(10 * t) };
    case 'celebrate':
      return { armMinusX: -2.9, armPlusX: -2.9, armMinusZ: -0.25, armPlusZ: 0.25, y: 0.15 * abs(sin(8 * t)) };
    case 'sit':
      return {
        legMinus: -1.38, legPlus: -1.38, armMinusX: -0.62, armPlusX: -0.62, elbowMinus: 0.35, elbowPlus: 0.35,
        headZ: 0.08 * sin(0.7 * t), headX: 0.06,
      };
    case 'clasp': {
      const w = 0.05 * sin(6 * t) * max(0, sin(0.9 * t));
      return {
        armPlusX: -0.55, armMinusX: -0.55, armPlusZ: -0.48 + w, armMinusZ: 0.48 + w, elbowPlus: 1.15, elbowMinus: 1.15,
        headX: 0.05, headZ: 0.05 * sin(0.8 * t), y: 0.004 * sin(2 * t),
      };
    }
    case 'drum':
      return {
        armPlusX: -0.85 - 0.07 * max(0, sin(15 * t)), armMinusX: -0.85 - 0.07 * max(0, sin(15 * t + 1.6)),
        armPlusZ: -0.08, armMinusZ: 0.08, elbowPlus: 0.5, elbowMinus: 0.5, headX: 0.08, headZ: 0.06 * sin(1.3 * t),
      };
    case 'sway': {
      const s = sin(0.9 * t);
      return { lean: 0.045 * s, headZ: -0.07 * s, armPlusX: 0.06 * s, armMinusX: -0.06 * s, legPlus: 0.04 * s, legMinus: -0.04 * s };
    }
    case 'stretch':
      return {
        armPlusX: -0.35, armMinusX: -0.35, armPlusZ: 2.35, armMinusZ: -2.35, elbowPlus: 0.15, elbowMinus: 0.15,
        headX: -0.22, y: 0.02, lean: 0.05 * sin(1.1 * t),
      };
    case 'whistle':
      return {
        headX: -0.1 + 0.06 * sin(4.5 * t), headZ: 0.1 * sin(2.25 * t), legPlus: -0.1 * max(0, sin(4.5 * t)),
        armPlusX: 0.12, armMinusX: 0.12, armPlusZ: -0.04, armMinusZ: 0.04, y: 0.008 * abs(sin(4.5 * t)),
      };
    case 'tidy':
      return {
        armPlusX: -1.25 + 0.12 * sin(3 * t), armPlusZ: 0.2 * sin(1.7 * t), elbowPlus: 0.45,
        armMinusX: -1 + 0.1 * sin(3 * t + 1.5), armMinusZ: -0.15 * sin(1.7 * t), elbowMinus: 0.5,
        headX: 0.18, headZ: 0.08 * sin(1.7 * t), y: 0.004 * sin(3 * t),
      };
    case 'wipe':
      return {
        armPlusX: -0.95 + 0.12 * sin(5 * t), armPlusZ: -0.15 + 0.2 * cos(5 * t), elbowPlus: 0.55,
        armMinusX: -0.6, armMinusZ: 0.05, elbowMinus: 0.4, headX: 0.22, lean: 0.012 * sin(5 * t),
      };
    default: {
      const arm = 0.04 * sin(1.5 * t);
      return { armMinusX: arm, armPlusX: -arm, y: 0.004 * sin(2 * t) };
    }
  }
}

/** Joint angles of a pose at clock t; a basket carrier keeps the plus arm lowered. */
export function poseAngles(pose: string, clock: number, carrying: boolean): PoseAngles {
  const angles = { ...zero(), ...tableAngles(pose, clock) };
  if (carrying && !armFree.has(pose)) {
    angles.armPlusX = min(angles.armPlusX, 0) * 0.3 - 0.2;
    angles.elbowPlus = 0.25;
    angles.armPlusZ = 0.12;
  }
  return angles;
}
