import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { coveredWidth, restsOnShot, screenLeft, slidePose, streetShot, uncoveredWidth, type StreetWindow } from '../../../../web/stage/street/streetShot';
import type { CameraPose } from '../../../../web/stage/view/cameraPose';

const look = { target: [3, 1.5, 7] as [number, number, number], radius: 60, phi: Math.PI / 2 - 0.56, theta: Math.PI / 2, view: 5, wide: 12 };
const win = (over: Partial<StreetWindow> = {}): StreetWindow => ({ hostWidth: 1200, hostHeight: 760, docWidth: 1200, streetLeft: 0, ...over });

describe('the width the store drawer leaves free', () => {
  it.each([
    ['no drawer', {}, 1200, 0],
    ['a drawer of 368 px', { streetLeft: 368 }, 832, 368],
    ['a drawer wider than 55 % keeps 45 %', { streetLeft: 900 }, 540, 660],
    ['a host wider than the document counts the document', { hostWidth: 1420, docWidth: 1200, streetLeft: 368 }, 832, 368],
    ['a host narrower than the document counts the host', { hostWidth: 1000, docWidth: 1200, streetLeft: 200 }, 800, 200],
    ['a negative drawer counts as none', { streetLeft: -50 }, 1200, 0],
  ] as const)('%s', (_name, over, free, covered) => {
    expect(uncoveredWidth(win(over))).toBeCloseTo(free, 9);
    expect(coveredWidth(win(over))).toBeCloseTo(covered, 9);
  });
});

describe('the street shot', () => {
  it('without a drawer is the row\'s own look at zoom 1', () => {
    expect(streetShot(look, win())).toEqual({ ...look, target: [3, 1.5, 7], zoom: 1 });
  });

  it('widens by the host over the free width', () => {
    expect(streetShot(look, win({ streetLeft: 368 })).wide).toBeCloseTo((12 * 1200) / 832, 9);
    expect(streetShot(look, win({ hostWidth: 1420, docWidth: 1200 })).wide).toBeCloseTo((12 * 1420) / 1200, 9);
  });

  it('moves the target sideways by half the covered width, so the row sits in the middle of the free part', () => {
    const shot = streetShot(look, win({ streetLeft: 368 }));
    // world units per pixel of a camera fitted to the shot
    const aspect = 1200 / 760;
    const half = Math.max(shot.view, shot.wide / aspect);
    const perPixel = (2 * half * aspect) / 1200;
    const moved = new THREE.Vector3(...shot.target).sub(new THREE.Vector3(...look.target));
    expect(moved.length()).toBeCloseTo(184 * perPixel, 9);
    // Seen from the camera, the old target now lies right of the middle, in the free part.
    const camera = new THREE.OrthographicCamera(-half * aspect, half * aspect, half, -half, 0.1, 200);
    camera.position.setFromSpherical(new THREE.Spherical(shot.radius, shot.phi, shot.theta)).add(new THREE.Vector3(...shot.target));
    camera.lookAt(new THREE.Vector3(...shot.target));
    camera.updateMatrixWorld();
    const seen = new THREE.Vector3(...look.target).project(camera);
    const px = ((seen.x + 1) / 2) * 1200;
    expect(px).toBeCloseTo(368 + 832 / 2, 6);
  });
});

describe('sliding sideways', () => {
  it.each([0, Math.PI / 2, 1.2, -0.4])('moves the target left on screen at azimuth %f', (theta) => {
    const pose: CameraPose = { target: [1, 2, 3], radius: 60, phi: 1, theta, zoom: 1.4, view: 5, wide: 9 };
    const slid = slidePose(pose, 2);
    expect(slid.target[1]).toBe(2);
    expect(Math.hypot(slid.target[0] - 1, slid.target[2] - 3)).toBeCloseTo(2, 9);
    const camera = new THREE.OrthographicCamera(-10, 10, 10, -10, 0.1, 200);
    camera.position.setFromSpherical(new THREE.Spherical(60, 1, theta)).add(new THREE.Vector3(1, 2, 3));
    camera.lookAt(1, 2, 3);
    camera.updateMatrixWorld();
    const seen = new THREE.Vector3(...slid.target).project(camera);
    expect(seen.x).toBeLessThan(0);
    expect(seen.y).toBeCloseTo(0, 9);
    expect({ ...slid, target: pose.target }).toEqual(pose);
    expect(screenLeft(theta)[1]).toBe(0);
  });
});

describe('resting on the street shot', () => {
  const shot: CameraPose = { target: [3, 1.5, 7], radius: 60, phi: 1, theta: 1.57, zoom: 1, view: 5, wide: 12 };
  it.each([
    ['the shot itself', {}, false, true],
    ['0.05 away along the target', { target: [3.03, 1.5, 7.04] }, false, true],
    ['more than 0.05 away', { target: [3.06, 1.5, 7] }, false, false],
    ['angles within 0.01', { phi: 1.009, theta: 1.561 }, false, true],
    ['turned a little more', { theta: 1.585 }, false, false],
    ['zoomed in', { zoom: 1.02 }, false, false],
    ['zoomed in while a flight runs', { zoom: 1.5 }, true, true],
  ] as const)('%s', (_name, over, flying, rests) => {
    expect(restsOnShot({ ...shot, ...over } as CameraPose, shot, flying)).toBe(rests);
  });

  it('never, before a shot was flown to', () => {
    expect(restsOnShot(shot, null, false)).toBe(false);
  });
});
