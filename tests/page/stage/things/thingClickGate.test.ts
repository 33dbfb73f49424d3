// @vitest-environment happy-dom
import * as THREE from 'three';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { beginDisplays, endDisplays } from '../../../../web/stage/things/displayPass';
import { addThingInfo, detachThingClicks, setThingClickGate } from '../../../../web/stage/things/thingCards';
import { setThingCardHandler } from '../../../../web/stage/things/thingCardHandler';

afterEach(() => setThingCardHandler(null));

/** A canvas showing one clickable board straight ahead of an orthographic camera. */
function shownBoard() {
  const canvas = document.createElement('canvas');
  canvas.getBoundingClientRect = () => ({ left: 0, top: 0, right: 100, bottom: 100, width: 100, height: 100, x: 0, y: 0, toJSON() {} }) as DOMRect;
  const scene = new THREE.Scene();
  const root = new THREE.Group();
  const mesh = new THREE.Mesh(new THREE.PlaneGeometry(2, 2), new THREE.MeshBasicMaterial());
  root.add(mesh);
  scene.add(root);
  scene.updateMatrixWorld(true);
  const camera = new THREE.OrthographicCamera(-2, 2, 2, -2, 0.1, 100);
  camera.position.set(0, 0, 10);
  camera.updateMatrixWorld(true);
  beginDisplays('soft-clay');
  addThingInfo(root, 'board', () => ({ title: 'Board', sub: '', rows: [] }));
  endDisplays();
  // The first draw on the canvas hooks the click handling to it.
  mesh.onBeforeRender({ domElement: canvas } as unknown as THREE.WebGLRenderer, scene, camera, mesh.geometry, mesh.material, null as never);
  const click = () => {
    canvas.dispatchEvent(new PointerEvent('pointerdown', { clientX: 50, clientY: 50 }));
    canvas.dispatchEvent(new MouseEvent('click', { clientX: 50, clientY: 50 }));
  };
  return { canvas, click };
}

describe('the things’ clicks follow their canvas’s owner', () => {
  it('shows a card while the gate is open, nothing while it is shut (the street is shown)', () => {
    const cards = vi.fn();
    setThingCardHandler(cards);
    const { canvas, click } = shownBoard();
    let shop = true;
    setThingClickGate(canvas, () => shop);
    click();
    expect(cards).toHaveBeenCalledTimes(1);
    shop = false;
    click();
    expect(cards).toHaveBeenCalledTimes(1);
    shop = true;
    click();
    expect(cards).toHaveBeenCalledTimes(2);
  });

  it('is taken off the canvas for good when its stage stops', () => {
    const cards = vi.fn();
    setThingCardHandler(cards);
    const { canvas, click } = shownBoard();
    const removed = vi.spyOn(canvas, 'removeEventListener');
    detachThingClicks(canvas);
    expect(removed.mock.calls.map(([type]) => type).sort()).toEqual(['click', 'pointerdown']);
    click();
    expect(cards).not.toHaveBeenCalled();
  });
});
