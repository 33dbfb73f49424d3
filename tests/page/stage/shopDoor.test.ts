import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { ShopDoor } from '../../../web/stage/core/shopDoor';
import type { Point } from '../../../web/stage/layout/layoutTables';
import type { ShopBuild } from '../../../web/stage/room/buildShop';

/** A shop with only a door and a bell, recording how far the door was opened. */
function doorShop(): { shop: ShopBuild; opened: number[] } {
  const opened: number[] = [];
  const shop = { openDoor: (amount: number) => opened.push(amount), bell: new THREE.Object3D() } as unknown as ShopBuild;
  return { shop, opened };
}

/** Steps the door for a number of seconds in 1/30 s steps with people standing at fixed points. */
function run(door: ShopDoor, seconds: number, at: Point[], shop: ShopBuild | null = null): void {
  const people = at.map((pos) => ({ pos }));
  for (let t = 0; t < seconds; t += 1 / 30) door.step(1 / 30, people, shop);
}

describe('the shop door', () => {
  it.each([
    ['on the pavement before it', [-1.5, 9.5], true],
    ['just inside it', [1.2, 9] , true],
    ['deep in the shop', [7, 5], false],
    ['beside the shop, along the street', [-1.5, 6], false],
  ] as Array<[string, Point, boolean]>)('with someone %s is %s', (_where, pos, opens) => {
    const door = new ShopDoor();
    run(door, 1, [pos]);
    if (opens) expect(door.open).toBeGreaterThan(0.95);
    else expect(door.open).toBe(0);
  });

  it('stays open while held with nobody near, and closes after', () => {
    const door = new ShopDoor();
    door.held = 0.9;
    run(door, 0.6, []);
    expect(door.open).toBeGreaterThan(0.9);
    run(door, 2, []);
    expect(door.held).toBe(0);
    expect(door.open).toBeLessThan(0.01);
  });

  it('swings the bell after a ring until the swing has run out, and opens the drawn door', () => {
    const { shop, opened } = doorShop();
    const door = new ShopDoor();
    door.ring();
    run(door, 0.3, [[-1, 9.5]], shop);
    expect(door.bellSwing).toBeGreaterThan(0);
    expect(shop.bell.rotation.x).not.toBe(0);
    run(door, 1.2, [[-1, 9.5]], shop);
    expect(door.bellSwing).toBe(0);
    expect(shop.bell.rotation.x).toBe(0);
    expect(opened.at(-1)).toBeCloseTo(door.open);
    expect(opened.at(-1)).toBeGreaterThan(0.95);
  });
});
