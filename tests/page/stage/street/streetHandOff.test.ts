// @vitest-environment happy-dom
// Stepping out onto the street and back: what ends in the shop, how the street is lit and
// where the camera goes as the store drawer opens and closes.
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { StageEvents } from '../../../../web/app/stage-events';
import { memoryStorage } from '../../../../web/settings/storage';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import type { Person } from '../../../../web/stage/people/person';
import type { StreetHouse } from '../../../../web/stage/street/streetLabels';
import { coveredWidth } from '../../../../web/stage/street/streetShot';
import { seeded } from '../../service/seeded';
import { fakeGraphics } from '../fixtures/fakeGraphics';
import { stubFigure } from '../people';
import { leaveDrawingWorld, useDrawingWorld } from '../fixtures/drawnStage';

const emptySet = (): ModelSet => ({ props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null });

function recordingEvents() {
  const calls: Array<[string, unknown[]]> = [];
  const events = new Proxy({}, { get: (_t, name) => (...args: unknown[]) => { calls.push([String(name), args]); } }) as unknown as StageEvents<Person>;
  return { events, calls };
}

const houses: StreetHouse[] = [
  { id: 'one', name: 'One', logo: null, color: null, visitors: 2, note: 'live', active: true },
  { id: 'two', name: 'Two', logo: null, color: '#7f2f53', visitors: 0, note: '4 min ago', active: false },
];

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

describe('entering the street without drawing', () => {
  it('ends arrange mode and hovering', async () => {
    const { events, calls } = recordingEvents();
    const stage = new Stage({} as HTMLElement, events, {
      headless: true, state: freshStageState(seeded(9)), makeFigure: () => stubFigure(),
      loadModels: async () => emptySet(), storage: memoryStorage(), reducedMotion: () => true,
    });
    await vi.advanceTimersByTimeAsync(0);
    stage.arrange(true);
    calls.length = 0;
    stage.showStreet(houses);
    expect(stage.street).toBe(true);
    expect(stage.arranging).toBe(false);
    expect(calls.some(([name, args]) => name === 'onHover' && args[0] === null)).toBe(true);
    // Arranging stays off on the street.
    stage.arrange(true);
    expect(stage.arranging).toBe(false);
    stage.stop();
  });
});

/** A drawing stage on a 1200 × 760 host in a 1200 px wide document, its shop built. */
async function drawingStage() {
  const { graphics, rendered } = fakeGraphics();
  const host = document.createElement('div');
  Object.defineProperty(host, 'clientWidth', { value: 1200 });
  Object.defineProperty(host, 'clientHeight', { value: 760 });
  Object.defineProperty(document.documentElement, 'clientWidth', { value: 1200, configurable: true });
  document.body.append(host);
  const { events, calls } = recordingEvents();
  const stage = new Stage(host, events, {
    graphics, state: freshStageState(seeded(3)), reducedMotion: () => true,
    loadModels: () => Promise.resolve(emptySet()), makeFigure: () => stubFigure(),
  });
  await vi.advanceTimersByTimeAsync(3000);
  expect(stage.ready && !stage.warming).toBe(true);
  return { stage, rendered, calls, host };
}

async function oneFrame(stage: Stage): Promise<void> {
  const frames = stage.frames;
  while (stage.frames === frames) await vi.advanceTimersByTimeAsync(5);
}

const lightsIn = (scene: THREE.Object3D) => {
  const found: { sky?: THREE.HemisphereLight; sun?: THREE.DirectionalLight } = {};
  scene.traverse((node) => {
    if ((node as THREE.HemisphereLight).isHemisphereLight) found.sky = node as THREE.HemisphereLight;
    if ((node as THREE.DirectionalLight).isDirectionalLight) found.sun = node as THREE.DirectionalLight;
  });
  return found;
};

describe('the street on a drawing stage', () => {
  it('lends the street the shop\'s sky and sun, dimmed by the night for its frames only, over a darkened background', async () => {
    const { stage, rendered } = await drawingStage();
    stage.setDaylight(23);
    stage.night = stage.nightTo;
    const n = stage.night;
    expect(n).toBeGreaterThan(0.5);
    // What each draw saw: the scene, its lights and background at that moment.
    const seen: Array<{ street: boolean; sky: number; sun: number; env: number; bg: string | null }> = [];
    rendered.mockImplementation((scene: THREE.Scene) => {
      const { sky, sun } = lightsIn(scene);
      seen.push({
        street: scene === stage.streetView?.root, sky: sky?.intensity ?? -1, sun: sun?.intensity ?? -1,
        env: scene.environmentIntensity, bg: scene.background instanceof THREE.Color ? `#${scene.background.getHexString(THREE.SRGBColorSpace)}` : null,
      });
    });
    await oneFrame(stage);
    const shop = seen.filter((s) => !s.street).at(-1)!;
    stage.showStreet(houses);
    seen.length = 0;
    await oneFrame(stage);
    const street = seen.find((s) => s.street)!;
    expect(street).toBeDefined();
    expect(street.sky).toBeCloseTo(shop.sky * (1 - 0.45 * n), 6);
    expect(street.sun).toBeCloseTo(shop.sun * (1 - 0.55 * n), 6);
    expect(street.env).toBeCloseTo(shop.env * (1 - 0.5 * n), 6);
    const mixed = [0xec, 0xdc, 0xcb].map((v, i) => Math.round(v + ([0x2b, 0x32, 0x47][i]! - v) * 0.75 * n).toString(16).padStart(2, '0')).join('');
    expect(street.bg).toBe(`#${mixed}`);
    // Only for that frame: the lights are back at full strength after it.
    const { sky, sun } = lightsIn(stage.streetView!.root);
    expect(sky!.intensity).toBeCloseTo(shop.sky, 6);
    expect(sun!.intensity).toBeCloseTo(shop.sun, 6);
    // The sun's shadows reach the whole row; back in the shop, 15 again, and the lights go home.
    expect(sun!.shadow.camera.right).toBe(Math.max(15, stage.streetView!.reach));
    stage.showStreet(null);
    expect(sun!.shadow.camera.right).toBe(15);
    expect(sun!.parent).not.toBe(stage.streetView!.root);
    stage.stop();
  });

  it('ends the order\'s flash and coins on entering', async () => {
    const { stage } = await drawingStage();
    // An order this very moment: the shop's lights flash for a second and a half.
    stage.liftAt = stage.now;
    await oneFrame(stage);
    expect(stage.lift).toBeGreaterThan(0);
    stage.showStreet(houses);
    await oneFrame(stage);
    expect(stage.lift).toBe(0);
    stage.stop();
  });

  it('makes room for the store drawer: re-aims while resting on the shot, else slides sideways', async () => {
    const { stage, host } = await drawingStage();
    stage.showStreet(houses);
    await oneFrame(stage);
    const look = stage.streetView!.look;
    const first = stage.pose();
    expect(host.dataset.view).toBe('street');
    expect(first.wide).toBeCloseTo(look.wide, 6);
    expect(first.target[2]).toBeCloseTo(look.target[2], 6);

    // Resting on the shot: the drawer's 368 px widen the shot and move it sideways.
    stage.streetRoom = 368;
    const aimed = stage.pose();
    expect(aimed.wide).toBeCloseTo((look.wide * 1200) / 832, 6);
    expect(aimed.target[2]).toBeGreaterThan(look.target[2]);

    // The merchant zooms in; closing the drawer only slides the view back by the same half width.
    stage.flyTo({ ...aimed, zoom: 1.5 });
    const zoomed = stage.pose();
    const win = { hostWidth: 1200, hostHeight: 760, docWidth: 1200 };
    const half = (coveredWidth({ ...win, streetLeft: 368 }) - coveredWidth({ ...win, streetLeft: 0 })) / 2;
    const frustumWidth = (2 * Math.max(zoomed.view, zoomed.wide / (1200 / 760)) * (1200 / 760)) / 1.5;
    stage.streetRoom = 0;
    const slid = stage.pose();
    expect(slid.zoom).toBeCloseTo(1.5, 6);
    expect(slid.wide).toBeCloseTo(zoomed.wide, 6);
    expect(zoomed.target[2] - slid.target[2]).toBeCloseTo((half * frustumWidth) / 1200, 6);
    stage.stop();
  });

  it('does not fly again when the counts change but the row does not', async () => {
    const { stage } = await drawingStage();
    stage.showStreet(houses);
    await oneFrame(stage);
    stage.flyTo({ ...stage.pose(), zoom: 1.4 });
    stage.showStreet(houses.map((h) => ({ ...h, visitors: 5 })));
    expect(stage.pose().zoom).toBeCloseTo(1.4, 6);
    // A new store changes the row: the camera re-aims.
    stage.showStreet([...houses, { ...houses[1]!, id: 'three', name: 'Three' }]);
    expect(stage.pose().zoom).toBeCloseTo(1, 6);
    stage.stop();
  });
});
