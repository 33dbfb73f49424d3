import { beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { ModelFigure } from '../../../web/stage/figures/modelFigure';
import { BlockFigure, hair } from '../../../web/stage/figures/blockFigure';
import { phoneColours, phoneFor, vipCrown } from '../../../web/stage/figures/accessories';
import { poseAngles } from '../../../web/stage/figures/poseAngles';
import { fitCharacter } from '../../../web/stage/models/modelSet';
import { visitorLookFor, type Visitor } from '../../../web/service/events';
import { freshStageState } from '../../../web/stage/core/stageState';
import { installCanvas } from './fixtures/canvasShim';
import { rig } from './fixtures/rig';

beforeAll(installCanvas);

// One stage's cache for the figures and accessories made here.
const cache = freshStageState().cache;

function visitor(over: Partial<Visitor> = {}): Visitor {
  return {
    id: 'v1', name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false,
    lifetimeSpend: 0, orders: 0, look: visitorLookFor('v1'), ...over,
  };
}

const basketModel = () => new THREE.Mesh(new THREE.BoxGeometry(0.3, 0.2, 0.2), new THREE.MeshStandardMaterial());

function worldOf(figure: ModelFigure, name: string): THREE.Vector3 {
  figure.root.updateMatrixWorld(true);
  return figure.body.getObjectByName(name)!.getWorldPosition(new THREE.Vector3());
}

describe('ModelFigure', () => {
  it('finds its plus side, hip and joints', () => {
    const figure = new ModelFigure(cache, fitCharacter(cache, rig(), 'soft-clay', 'shopper'), visitor(), false, null);
    expect(figure.plus).toBe('Left');
    expect(figure.joints.size).toBe(9);
    expect(figure.hip).toBeCloseTo((1.3 / 2) * 0.9);
  });

  it('takes Left as the plus side without a LeftArm, and 0.4 of its height as hip without a LeftUpLeg', () => {
    const figure = new ModelFigure(cache, fitCharacter(cache, rig({ noLeftArm: true, noUpLeg: true }), 'soft-clay', 's2'), visitor(), false, null);
    expect(figure.plus).toBe('Left');
    expect(figure.hip).toBeCloseTo(0.52);
  });

  it('turns a character that faces away round', () => {
    const character = fitCharacter(cache, rig({ facingAway: true }), 'soft-clay', 's3');
    const figure = new ModelFigure(cache, character, visitor(), false, null);
    expect(worldOf(figure, 'LeftArm').x).toBeGreaterThan(0);
  });

  it('hangs the arms at the sides when idle and raises the plus arm to wave', () => {
    const figure = new ModelFigure(cache, fitCharacter(cache, rig(), 'soft-clay', 'shopper'), visitor(), false, null);
    const shoulder = worldOf(figure, 'LeftArm');
    const hand = worldOf(figure, 'LeftHand');
    expect(hand.y).toBeLessThan(shoulder.y - 0.15);
    figure.pose('wave', 0, 1 / 12);
    const t = 0;
    const expected = new THREE.Vector3(1, 0, 0).applyAxisAngle(new THREE.Vector3(0, 0, 1), -1.32 + 2.3 + 0.28 * Math.sin(10 * t));
    const raised = worldOf(figure, 'LeftHand').sub(worldOf(figure, 'LeftArm')).normalize();
    expect(raised.x).toBeCloseTo(expected.x, 5);
    expect(raised.y).toBeCloseTo(expected.y, 5);
  });

  it('does not move with dt 0 and jumps straight to the pose with dt of 1/12 s', () => {
    const figure = new ModelFigure(cache, fitCharacter(cache, rig(), 'soft-clay', 'shopper'), visitor(), false, null);
    const before = worldOf(figure, 'LeftHand');
    figure.pose('celebrate', 0.3, 0);
    expect(worldOf(figure, 'LeftHand').distanceTo(before)).toBe(0);
    figure.pose('celebrate', 0.3, 1 / 12);
    const once = worldOf(figure, 'LeftHand');
    figure.pose('celebrate', 0.3, 1);
    expect(worldOf(figure, 'LeftHand').distanceTo(once)).toBeLessThan(1e-6);
  });

  it('hangs the basket under the plus hand, and drops the carrying override once the bag shows', () => {
    const figure = new ModelFigure(cache, fitCharacter(cache, rig(), 'soft-clay', 'shopper'), visitor(), false, basketModel());
    figure.carry('basket', true);
    figure.pose('hold', 0, 1);
    const hand = worldOf(figure, 'LeftHand');
    expect(figure.basket!.visible).toBe(true);
    expect(figure.basket!.position.y).toBeCloseTo(hand.y - 0.3);
    const lowered = hand.y;
    figure.carry('bag', true);
    figure.pose('hold', 0, 1);
    expect(worldOf(figure, 'LeftHand').y).toBeGreaterThan(lowered);
    expect(figure.bag.position.y).toBeCloseTo(worldOf(figure, 'LeftHand').y - 0.04);
  });

  it('gives a mobile shopper a phone and a VIP a crown, and a shop assistant neither', () => {
    const v = visitor({ device: 'mobile', vip: true });
    const shopper = new ModelFigure(cache, fitCharacter(cache, rig(), 'soft-clay', 'shopper'), v, false, null);
    expect(shopper.phone).not.toBeNull();
    expect(shopper.root.children.length).toBe(5); // body, bag, phone, crown, shadow
    const staff = new ModelFigure(cache, fitCharacter(cache, rig(), 'soft-clay', 'staff'), v, true, null);
    expect(staff.phone).toBeNull();
    expect(staff.root.children.length).toBe(3); // body, bag, shadow
  });
});

describe('BlockFigure', () => {
  const countMeshes = (o: THREE.Object3D) => {
    let n = 0;
    o.traverse((c) => { if ((c as THREE.Mesh).isMesh) n++; });
    return n;
  };

  it('dresses shoppers by device, return and VIP, and a shop assistant in an apron only', () => {
    const plain = countMeshes(new BlockFigure(cache, visitor(), false).root);
    const dressed = countMeshes(new BlockFigure(cache, visitor({ returning: true, device: 'mobile', vip: true }), false).root);
    const staff = countMeshes(new BlockFigure(cache, visitor({ returning: true, device: 'mobile', vip: true }), true).root);
    // badge + phone + crown (band, 5 spikes, 5 tips) instead of the desktop bag.
    expect(dressed - plain).toBe(1 + 1 + 11 - 1);
    // apron, and no desktop bag.
    expect(staff - plain).toBe(1 - 1);
  });

  it('moves its joints towards the pose, not at all with dt 0', () => {
    const figure = new BlockFigure(cache, visitor(), false);
    figure.pose('wave', 0, 0);
    expect(figure.armPlus.rotation.z).toBeCloseTo(0);
    figure.pose('wave', 0, 1 / 24);
    expect(figure.armPlus.rotation.z).toBeCloseTo(2.3 / 2);
    figure.pose('wave', 0, 1);
    expect(figure.armPlus.rotation.z).toBeCloseTo(2.3);
  });

  it('lowers the plus arm while the basket shows', () => {
    const figure = new BlockFigure(cache, visitor(), false);
    figure.carry('basket', true);
    figure.pose('hold', 0, 1);
    expect(figure.armPlus.rotation.x).toBeCloseTo(poseAngles('hold', 0, true).armPlusX);
    expect(figure.armPlus.rotation.z).toBeCloseTo(0.12);
  });

  it.each([0, 1, 2, 3, 4, 5, 6, -1])('builds hair style %s', (style) => {
    const expectedParts = [1, 2, 2, 2, 1, 2][((style % 6) + 6) % 6];
    expect(hair(cache, style, '#000000').children.length).toBe(expectedParts);
  });
});

describe('accessories', () => {
  it('picks the phone case by the id hash', () => {
    // h("a") = 97, 97 % 6 = 1.
    const phone = phoneFor(cache, 'a');
    const body = phone.children[0] as THREE.Mesh;
    expect((body.material as THREE.MeshStandardMaterial).color.getHexString()).toBe(new THREE.Color(phoneColours[1]).getHexString());
  });

  it('crowns only VIPs, at their height', () => {
    expect(vipCrown(cache, { vip: false }, 1.3)).toEqual([]);
    const [crown] = vipCrown(cache, { vip: true }, 1.3, 2);
    expect(crown!.position.y).toBeCloseTo(1.335);
    expect(crown!.scale.x).toBe(2);
  });
});
