import * as THREE from 'three';
import { createCanvas } from '@napi-rs/canvas';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { StaffAprons } from '../../../../web/stage/character/staffAprons';

const wearer = (id: string) => ({ visitor: { id }, root: new THREE.Group() });
const apronOf = (w: { root: THREE.Object3D }) => w.root.getObjectByName('apron');
const colourOf = (w: { root: THREE.Object3D }) => ((apronOf(w)!.children[0] as THREE.Mesh).material as THREE.MeshStandardMaterial).color.getHexString();

beforeEach(() => {
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
});
afterEach(() => vi.unstubAllGlobals());

describe('the assistants’ aprons', () => {
  it('go on every assistant while a coat stand is built, with a badge each and one colour', () => {
    const staff = [wearer('staff-1'), wearer('staff-2'), wearer('staff-3')];
    const aprons = new StaffAprons();
    aprons.dress(staff, true, 0, '#aa3355');
    expect(staff.map((w) => apronOf(w)?.userData.badge)).toEqual(['Sam', 'Alex', 'Robin']);
    expect(staff.map(colourOf)).toEqual(['aa3355', 'aa3355', 'aa3355']);
  });

  it('change with the outfit, follow a new assistant, and come off without a coat stand', () => {
    const staff = [wearer('staff-1'), wearer('staff-2')];
    const aprons = new StaffAprons();
    aprons.dress(staff, true, 0, null);
    aprons.dress(staff, true, 2, null);
    expect(staff.map((w) => apronOf(w)?.userData.badge)).toEqual(['Robin', 'Jo']);
    expect(colourOf(staff[0]!)).toBe('cc6a4b');
    expect(staff[0]!.root.children.filter((c) => c.name === 'apron')).toHaveLength(1);
    const newcomer = wearer('staff-3');
    aprons.dress([...staff, newcomer], true, 2, null);
    expect(apronOf(newcomer)?.userData.badge).toBe('Kit');
    aprons.dress([...staff, newcomer], false, 0, null);
    expect([...staff, newcomer].every((w) => apronOf(w) === undefined)).toBe(true);
  });
});
