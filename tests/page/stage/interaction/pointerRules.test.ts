import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { arrangeTarget } from '../../../../web/stage/interaction/arrangeTarget';
import { nearestPerson } from '../../../../web/stage/interaction/personHit';

// A level ray along -z at height y and side x, starting at z = 10.
const rayAt = (y: number, x = 0) => new THREE.Ray(new THREE.Vector3(x, y, 10), new THREE.Vector3(0, 0, -1));

describe('where a click reaches a person', () => {
  const feet = new THREE.Vector3(0, 0, 2);
  it.each([
    ['through the chest', 0.8, 0, 8],
    ['just above the feet', 0.16, 0, 8],
    ['just under the top of the head', 1.24, 0, 8],
    ['0.29 to the side', 0.8, 0.29, 8],
    ['0.31 to the side', 0.8, 0.31, null],
    ['0.31 above the head line', 1.56, 0, null],
    ['at the feet, under the body line, within reach of its end', 0, 0, 8],
    ['0.2 under the ground, beyond reach', -0.2, 0, null],
  ])('a ray %s', (_name, y, x, distance) => {
    const hit = nearestPerson(rayAt(y, x), [feet], (f) => f);
    if (distance === null) expect(hit).toBeNull();
    else expect(hit?.distance).toBeCloseTo(distance);
  });

  it('answers the person nearest along the ray, standing on any floor', () => {
    const people = [new THREE.Vector3(0, 0, 1), new THREE.Vector3(0.1, 0, 4), new THREE.Vector3(3, 0, 6), new THREE.Vector3(0, 3, 8)];
    expect(nearestPerson(rayAt(0.8), people, (p) => p)?.person).toBe(people[1]);
    expect(nearestPerson(rayAt(3.8), people, (p) => p)?.person).toBe(people[3]);
    expect(nearestPerson(rayAt(2), people, (p) => p)).toBeNull();
  });
});

describe('what a press takes hold of while arranging', () => {
  const staff = (distance: number) => ({ index: 1, distance });
  const piece = (distance: number) => ({ index: 7, distance });
  const thing = (distance: number) => ({ id: 'acc-2', distance });
  it.each([
    ['nothing under the pointer', null, null, null, null],
    ['an assistant alone', staff(5), null, null, { kind: 'staff', index: 1 }],
    ['an assistant before a piece and a thing', staff(3), piece(4), thing(5), { kind: 'staff', index: 1 }],
    ['an assistant behind a piece', staff(5), piece(4), null, { kind: 'piece', index: 7 }],
    ['an assistant behind a thing', staff(5), null, thing(4), { kind: 'loose', id: 'acc-2' }],
    ['an assistant as far as a piece', staff(4), piece(4), null, { kind: 'piece', index: 7 }],
    ['a thing on a piece, nearer', null, piece(4), thing(3), { kind: 'loose', id: 'acc-2' }],
    ['a thing behind a piece', null, piece(3), thing(4), { kind: 'piece', index: 7 }],
    ['a thing as far as a piece', null, piece(4), thing(4), { kind: 'piece', index: 7 }],
  ])('%s', (_name, s, p, t, pick) => {
    expect(arrangeTarget({ staff: s, piece: p, thing: t })).toEqual(pick);
  });
});
