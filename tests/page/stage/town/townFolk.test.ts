import { beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { planFolk, stepFolk, townsperson, type Folk } from '../../../../web/stage/town/townFolk';
import { clearSpots, planTown, type PlanInput } from '../../../../web/stage/town/townPlan';
import { townFolkLayer, VoduBackdrop } from '../../../../web/stage/town/voduBackdrop';
import { fitCharacter, type Character } from '../../../../web/stage/models/modelSet';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { streetLevel } from '../../../../web/stage/layout/outdoor';
import { installCanvas } from '../fixtures/canvasShim';
import { rig } from '../fixtures/rig';

const softClay: PlanInput = { village: false, houseModels: [], tree: false, lamp: false, characters: true };
const village: PlanInput = { village: true, houseModels: ['house-1', 'house-2'], tree: true, lamp: true, characters: true };

const folk = (over: Partial<Folk>): Folk => ({
  id: 'townsperson-0', character: 0, scale: 1, from: [0, 0], to: null, speed: 0, at: 0, clock: 0, pose: 'idle', y: streetLevel, yaw: null, ...over,
});

describe('who lives in the town', () => {
  it('nobody without shopper characters', () => {
    expect(planFolk(planTown(softClay), 0)).toEqual([]);
    expect(planFolk(planTown(village), 0)).toEqual([]);
  });

  it.each([
    [1, [0, 0, 0, 0]],
    [5, [1, 4, 2, 0]],
    [12, [1, 4, 7, 10]],
  ])('model houses: four fixed figures among %i characters', (n, characters) => {
    const people = planFolk(planTown(village), n);
    expect(people.map((p) => p.character)).toEqual(characters);
    expect(people.map((p) => [p.id, p.from, p.to, p.speed, p.pose, p.scale])).toEqual([
      ['townsperson-0', [12.8, -3.3], [19.2, -3.3], 0.62, 'walk', 1.05],
      ['townsperson-1', [-5.85, 12.4], [-5.85, 3], 0.55, 'walk', 1.05],
      ['townsperson-2', [24.6, -4.6], null, 0, 'look', 1.05],
      ['townsperson-3', [-6.9, 9.6], null, 0, 'phone', 1.05],
    ]);
    people.forEach((p, i) => {
      expect(p.at).toBeCloseTo(0.7 * i);
      expect(p.clock).toBeCloseTo(1.3 * i);
    });
  });

  it('built houses: a standing figure on each clear shop-front spot, nearest first', () => {
    const plan = planTown(softClay);
    const spots = clearSpots(plan);
    const people = planFolk(plan, 4);
    expect(people.length).toBe(spots.length);
    people.forEach((p, e) => {
      expect(p).toMatchObject({ id: `townsperson-${e}`, character: (3 * e + 2) % 4, to: null, pose: spots[e]!.pose, y: spots[e]!.y, yaw: spots[e]!.yaw });
      expect(p.from).toEqual([spots[e]!.x, spots[e]!.z]);
      expect(p.clock).toBeCloseTo(1.3 * e);
    });
  });

  it('a townsperson is a plain desktop visitor with the set look', () => {
    expect(townsperson('townsperson-2')).toEqual({
      id: 'townsperson-2', name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0,
      look: { skin: '#f0c9a8', hair: '#5a4038', hairStyle: 0, top: '#3f8f8a', bottom: '#4a5a78' },
    });
  });
});

describe('stepping a townsperson', () => {
  // A walker from (0, 0) to (4, 0) at 1 tile a second: one phase unit is 4 s.
  it.each([
    ['starts at its first point facing the second', 0, 0, 0, Math.PI / 2, 0],
    ['halfway out', 0, 2, 2, Math.PI / 2, 0.5],
    ['at the far end it turns back', 0.9, 0.8, 3.6, -Math.PI / 2, 1.1],
    ['halfway back', 1.25, 1, 2, -Math.PI / 2, 1.5],
    ['past the start it goes out again', 1.9, 0.8, 0.4, Math.PI / 2, 0.1],
  ])('a walker %s', (_name, at, dt, x, yaw, after) => {
    const one = folk({ from: [0, 0], to: [4, 0], speed: 1, at, pose: 'walk' });
    const place = stepFolk(one, dt);
    expect(place.x).toBeCloseTo(x);
    expect(place.z).toBeCloseTo(0);
    expect(place.yaw).toBeCloseTo(yaw);
    expect(place.pose).toBe('walk');
    expect(one.at).toBeCloseTo(after);
  });

  it('a walker along z faces +z or −z', () => {
    const one = folk({ from: [-5.85, 12.4], to: [-5.85, 3], speed: 0.55, pose: 'walk' });
    expect(stepFolk(one, 0).yaw).toBeCloseTo(Math.PI);
    expect(stepFolk(one, 9.4 / 0.55 + 1).yaw).toBeCloseTo(0);
  });

  it.each([
    ['look', null, Math.PI],
    ['phone', null, 0.4],
    ['idle', null, 0.4],
    ['phone', 2.1, 2.1],
  ] as const)('someone standing with the pose %s and yaw %s faces %f', (pose, yaw, facing) => {
    const one = folk({ from: [3, -2], pose, yaw, y: -0.5 });
    const place = stepFolk(one, 0.5);
    expect(place).toEqual({ x: 3, y: -0.49, z: -2, yaw: facing, pose });
    expect(one.clock).toBeCloseTo(0.5);
  });
});

describe('the backdrop’s townspeople', () => {
  beforeAll(installCanvas);
  const cache = freshStageState().cache;
  const characters = (): Character[] => [fitCharacter(cache, rig(), 'soft-clay', 'a'), fitCharacter(cache, rig(), 'soft-clay', 'b')];

  it('are figures on their own layer, placed at build, and walkers move with step', () => {
    const backdrop = new VoduBackdrop();
    const houses = new Map<string, THREE.Object3D>([['house-1', new THREE.Mesh(new THREE.BoxGeometry(4, 6, 4))]]);
    backdrop.build(cache, '#b7aba2', '#ecdccb', houses, true, [7, 5], characters());
    expect(backdrop.folk).toHaveLength(4);
    expect(backdrop.folkRoot.children).toHaveLength(4);
    const meshes: THREE.Object3D[] = [];
    backdrop.folkRoot.traverse((n) => { if ((n as THREE.Mesh).isMesh) meshes.push(n); });
    expect(meshes.length).toBeGreaterThan(0);
    expect(meshes.every((m) => m.layers.mask === 1 << townFolkLayer)).toBe(true);
    const walker = backdrop.folk[0]!.figure.root;
    expect(walker.position.x).toBeCloseTo(12.8);
    expect(walker.position.y).toBeCloseTo(streetLevel + 0.01);
    expect(walker.scale.x).toBeCloseTo(1.05);
    backdrop.step(2);
    expect(walker.position.x).toBeCloseTo(12.8 + 2 * 0.62);
    const standing = backdrop.folk[2]!.figure.root;
    expect([standing.position.x, standing.position.z, standing.rotation.y]).toEqual([24.6, -4.6, Math.PI]);
  });

  it('a rebuild replaces them; without characters the town has none', () => {
    const backdrop = new VoduBackdrop();
    backdrop.build(cache, '#b7aba2', '#ecdccb', null, false, [7, 5], characters());
    const first = backdrop.folk.map((f) => f.figure.root);
    expect(first.length).toBeGreaterThan(0);
    backdrop.build(cache, '#b7aba2', '#ecdccb', null, false, [7, 5], characters());
    expect(backdrop.folkRoot.children).toHaveLength(first.length);
    expect(first.some((root) => root.parent)).toBe(false);
    backdrop.build(cache, '#b7aba2', '#ecdccb', null, false, [7, 5], null);
    expect(backdrop.folk).toEqual([]);
    expect(backdrop.folkRoot.children).toHaveLength(0);
    expect(backdrop.plan!.blockPeople).toBeGreaterThan(0);
  });
});
