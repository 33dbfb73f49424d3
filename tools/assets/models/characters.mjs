// The people: nine shoppers and two shop assistants per look, each one skinned mesh in a
// T-pose facing +z, its left arm on +x. The looks table is shared with the face pictures.
import { Builder } from '../geometry/builder.mjs';
import { characterGender, characterHeight } from '../manifest.mjs';

export const boneNames = ['Hips', 'Spine', 'Head', 'LeftArm', 'LeftForeArm', 'LeftHand', 'RightArm', 'RightForeArm', 'RightHand', 'LeftUpLeg', 'RightUpLeg'];
const B = Object.fromEntries(boneNames.map((n, i) => [n, i]));

/** Bone places at the authored size (1.3 high); parents by index. */
export const skeleton = [
  { name: 'Hips', parent: -1, at: [0, 0.6, 0] },
  { name: 'Spine', parent: B.Hips, at: [0, 0.74, 0] },
  { name: 'Head', parent: B.Spine, at: [0, 0.97, 0] },
  { name: 'LeftArm', parent: B.Spine, at: [0.17, 0.9, 0] },
  { name: 'LeftForeArm', parent: B.LeftArm, at: [0.37, 0.9, 0] },
  { name: 'LeftHand', parent: B.LeftForeArm, at: [0.55, 0.9, 0] },
  { name: 'RightArm', parent: B.Spine, at: [-0.17, 0.9, 0] },
  { name: 'RightForeArm', parent: B.RightArm, at: [-0.37, 0.9, 0] },
  { name: 'RightHand', parent: B.RightForeArm, at: [-0.55, 0.9, 0] },
  { name: 'LeftUpLeg', parent: B.Hips, at: [0.085, 0.58, 0] },
  { name: 'RightUpLeg', parent: B.Hips, at: [-0.085, 0.58, 0] },
];

const women = [
  { hair: 'long', hairColour: '#6b4330', top: '#f0a3ad', bottom: '#5fb3ab', lower: 'skirt', skin: '#f2c7a5' },
  { hair: 'bob', hairColour: '#2e2624', top: '#f6d77e', bottom: '#6f8fc0', lower: 'trousers', skin: '#c68a64', glasses: true },
  { hair: 'bun', hairColour: '#c0673a', top: '#9cc59a', bottom: '#9cc59a', lower: 'dress', skin: '#f5d2b8' },
  { hair: 'long', hairColour: '#e3c07a', top: '#b9a2d8', bottom: '#4f5470', lower: 'trousers', skin: '#e8b896' },
  { hair: 'curls', hairColour: '#cfc8c2', top: '#e5806a', bottom: '#f4e6d4', lower: 'skirt', skin: '#a86b4a' },
  { hair: 'long', hairColour: '#3b2a22', top: '#8fb6e0', bottom: '#f0d6b4', lower: 'dress', skin: '#7a4a32' },
];
const men = [
  { hair: 'short', hairColour: '#5a3a28', top: '#5fb3ab', bottom: '#4f6a9a', lower: 'trousers', skin: '#f2c7a5' },
  { hair: 'short', hairColour: '#1f1b1a', top: '#f3a15a', bottom: '#b5a27a', lower: 'trousers', skin: '#a86b4a', beard: true },
  { hair: 'quiff', hairColour: '#e0b86a', top: '#8fb6e0', bottom: '#8a8580', lower: 'trousers', skin: '#f5d2b8' },
  { hair: 'beanie', hairColour: '#d2604a', top: '#7fb77a', bottom: '#5a6f9a', lower: 'trousers', skin: '#c68a64' },
  { hair: 'grey', hairColour: '#c9c4c0', top: '#e2b84a', bottom: '#8a6a55', lower: 'trousers', skin: '#e8b896', glasses: true, beard: true },
  { hair: 'curls', hairColour: '#2a211e', top: '#b9a2d8', bottom: '#3f4a5a', lower: 'trousers', skin: '#7a4a32' },
];

/** The appearance of a character in a look: gender, colours, hair and extras. */
export function appearance(look, name) {
  if (name === 'staff') return { gender: 'woman', ...women[5], top: '#fbf1e1', apron: look === 'village' ? '#4c857d' : '#3f8f8a', staff: true };
  if (name === 'staff-2') return { gender: 'man', ...men[5], top: '#fbf1e1', apron: look === 'village' ? '#c9573f' : '#e5806a', staff: true, beard: false };
  const genders = characterGender[look];
  const order = Object.keys(genders);
  const g = genders[name];
  const k = order.filter((n) => genders[n] === g).indexOf(name);
  const shift = look === 'village' ? 2 : 0; // each look dresses its people differently
  const pool = g === 'woman' ? women : men;
  return { gender: g, ...pool[(k + shift) % 5] };
}

/** opts.armsDown: draw the arms hanging (for pictures); the packaged models stay in a T-pose. */
export function buildCharacter(look, name, { armsDown = false } = {}) {
  const a = appearance(look, name);
  const v = look === 'village';
  const cloth = (hex) => (v ? `${hex}/fabric` : hex);
  const plain = (hex) => (v ? `${hex}/paint` : hex);
  const skin = plain(a.skin), hair = plain(a.hairColour), top = cloth(a.top), bottom = cloth(a.bottom);
  const ink = v ? '#3f3531/ink' : '#3a302e';
  const shoe = plain(a.gender === 'woman' ? '#8a4a3a' : '#4a3f3c');
  const b = new Builder();
  const woman = a.gender === 'woman';
  const shoulder = woman ? 0.15 : 0.17;

  // legs and shoes
  for (const s of [1, -1]) b.withBone(s > 0 ? B.LeftUpLeg : B.RightUpLeg, () => {
    const x = s * 0.085;
    b.cyl(0.06, 0.066, 0.56, a.lower === 'trousers' ? bottom : skin, { at: [x, 0.05, 0] }, 0.03, 14);
    b.ball(0.07, 0.05, 0.1, shoe, { at: [x, 0.045, 0.03] }, 12);
  });
  // hips, torso and the lower garment
  b.withBone(B.Hips, () => {
    b.ball(0.15, 0.1, 0.12, a.lower === 'trousers' ? bottom : top, { at: [0, 0.6, 0] }, 16);
    if (a.lower === 'skirt') b.lathe([[0, -0.24], [0.21, -0.24], [0.21, -0.24], [0.14, 0]], bottom, { at: [0, 0.62, 0] }, 20);
    if (a.lower === 'dress') b.lathe([[0, 0.3], [0.22, 0.3], [0.22, 0.3], [0.14, 0.62], [0, 0.62]], bottom, { scale: [1, 1, 0.85] }, 20);
  });
  b.withBone(B.Spine, () => {
    b.lathe([[0, 0.6], [0.14, 0.6], [0.15, 0.7], [shoulder, 0.86], [0.12, 0.93], [0.05, 0.96], [0, 0.96]], top, { scale: [1, 1, 0.78] }, 20);
    if (a.apron) {
      b.box(0.24, 0.34, 0.03, plain(a.apron), { at: [0, 0.66, 0.11] }, 0.012);
      b.box(0.17, 0.12, 0.03, plain(a.apron), { at: [0, 0.85, 0.115] }, 0.012);
      b.box(0.07, 0.03, 0.01, v ? '#fbf4e4/paint' : '#ffffff', { at: [0.045, 0.88, 0.132] }, 0.004);
      b.ring(0.12, 0.008, plain(a.apron), { at: [0, 0.93, 0], rot: [Math.PI / 2 - 0.2, 0, 0] }, Math.PI);
    }
    b.cyl(0.045, 0.045, 0.06, skin, { at: [0, 0.93, 0] }, 0.01, 12);
  });
  // arms along +x (left) and -x (right): sleeves, forearms, hands
  for (const s of [1, -1]) {
    const L = s > 0;
    const drop = armsDown ? -s * 1.25 : 0;
    b.group({ at: [s * 0.16, 0.9, 0], rot: [0, 0, drop] }, () => b.group({ at: [-s * 0.16, -0.9, 0] }, () => {
    b.withBone(L ? B.LeftArm : B.RightArm, () => {
      b.ball(0.055, 0.055, 0.055, top, { at: [s * 0.16, 0.9, 0] }, 12);
      b.cyl(0.05, 0.045, 0.21, top, { at: [s * 0.16, 0.9, 0], rot: [0, 0, -s * Math.PI / 2] }, 0.02, 12);
    });
    b.withBone(L ? B.LeftForeArm : B.RightForeArm, () => {
      b.cyl(0.043, 0.038, 0.19, a.staff ? skin : top, { at: [s * 0.36, 0.9, 0], rot: [0, 0, -s * Math.PI / 2] }, 0.015, 12);
    });
    b.withBone(L ? B.LeftHand : B.RightHand, () => b.ball(0.05, 0.045, 0.045, skin, { at: [s * 0.585, 0.9, 0] }, 10));
    }));
  }
  // head, face and hair
  b.withBone(B.Head, () => {
    const hc = [0, 1.1, 0], r = 0.165;
    b.ball(r, r * 1.02, r * 0.96, skin, { at: hc }, 20);
    for (const s of [-1, 1]) {
      b.ball(0.022, 0.028, 0.012, ink, { at: [s * 0.06, 1.115, r * 0.93] }, 8);
      b.ball(0.03, 0.02, 0.01, v ? '#e89a8a/paint' : '#f3a39a', { at: [s * 0.095, 1.06, r * 0.86] }, 8);
      b.ball(0.03, 0.04, 0.025, skin, { at: [s * r, 1.09, 0] }, 8);
    }
    b.ball(0.022, 0.02, 0.02, skin, { at: [0, 1.08, r * 0.98] }, 8);
    b.box(0.05, 0.012, 0.01, ink, { at: [0, 1.035, r * 0.93] }, 0.004);
    if (a.glasses) for (const s of [-1, 1]) b.ring(0.034, 0.007, ink, { at: [s * 0.06, 1.115, r * 0.98] });
    if (a.glasses) b.rod([[-0.026, 1.12, r * 0.99], [0.026, 1.12, r * 0.99]], 0.006, ink);
    if (a.beard) b.ball(0.12, 0.08, 0.08, hair, { at: [0, 1.0, 0.09] }, 14);
    hairStyle(b, a.hair, hair, hc, r, cloth);
  });

  const { scale, offset } = b.normalise(characterHeight, 0);
  const bones = skeleton.map((j) => ({ ...j, at: j.at.map((c, i) => (c - offset[i]) * scale) }));
  return { builder: b, skeleton: bones, appearance: a };
}

function hairStyle(b, style, hair, [x, y, z], r, cloth) {
  const cap = (k = 1.06, drop = 0.2) => b.ball(r * k, r * 0.8 * k, r * k, hair, { at: [x, y + r * drop, z - r * 0.08] }, 18);
  switch (style) {
    case 'long':
      cap(1.08, 0.22);
      b.box(r * 2.1, r * 1.9, r * 0.9, hair, { at: [x, y - r * 0.35, z - r * 0.55] }, r * 0.4);
      break;
    case 'bob':
      cap(1.1, 0.18);
      b.ball(r * 1.12, r * 0.75, r * 1.02, hair, { at: [x, y - r * 0.05, z - r * 0.2] }, 16);
      break;
    case 'bun':
      cap(1.06, 0.2);
      b.ball(r * 0.42, r * 0.42, r * 0.42, hair, { at: [x, y + r * 1.05, z - r * 0.45] }, 12);
      break;
    case 'ponytail':
      cap(1.07, 0.2);
      b.rod([[x, y + r * 0.5, z - r * 0.9], [x, y + r * 0.1, z - r * 1.25], [x, y - r * 0.7, z - r * 1.2]], r * 0.22, hair);
      break;
    case 'curls':
      for (let i = 0; i < 9; i++) { const a = (i / 9) * Math.PI * 2; b.ball(r * 0.38, r * 0.38, r * 0.38, hair, { at: [x + Math.cos(a) * r * 0.75, y + r * 0.55 + Math.sin(i) * r * 0.12, z + Math.sin(a) * r * 0.75 - r * 0.1] }, 10); }
      cap(1.02, 0.3);
      break;
    case 'quiff':
      cap(1.04, 0.22);
      b.ball(r * 0.6, r * 0.35, r * 0.45, hair, { at: [x, y + r * 0.92, z + r * 0.45] }, 12);
      break;
    case 'beanie':
      b.ball(r * 1.08, r * 0.9, r * 1.08, cloth(hair.split('/')[0]), { at: [x, y + r * 0.28, z - r * 0.02] }, 18);
      b.ring(r * 0.98, r * 0.12, cloth('#fbf1e1'), { at: [x, y + r * 0.12, z], rot: [Math.PI / 2, 0, 0] });
      b.ball(r * 0.25, r * 0.25, r * 0.25, cloth('#fbf1e1'), { at: [x, y + r * 1.18, z] }, 10);
      break;
    case 'grey':
      b.ball(r * 1.04, r * 0.55, r * 1.04, hair, { at: [x, y + r * 0.05, z - r * 0.15] }, 16);
      break;
    default:
      cap(1.05, 0.24);
  }
}
