// Weather and sky: a vane turning slowly above the back wall and a small board. No weather
// reaches the page, so the board always says so.
import * as THREE from 'three';
import { framedBoard } from '../canvasBoard';
import { boardFont, boardInk, clearBoard } from '../boardKit';
import { onDisplayTick } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { weatherCard } from './storeThingTexts';
import { block, paint, post, shape } from './storeThingKit';

export function buildWeather(look: string): THREE.Object3D {
  const root = new THREE.Group();
  const metal = look === 'village' ? '#d9aa4a' : '#8d8f96';
  root.add(post(0.018, 1.25, metal, 0, 3.2, 0.12));
  const vane = new THREE.Group();
  vane.position.set(0, 4.45, 0.12);
  vane.add(block(0.62, 0.025, 0.025, metal));
  vane.add(shape(new THREE.ConeGeometry(0.06, 0.14, 8), paint(metal), 0.36, 0, 0).rotateZ(-Math.PI / 2));
  vane.add(block(0.02, 0.16, 0.2, '#d2604a', -0.3, 0, 0).rotateY(Math.PI / 2));
  root.add(vane);
  const { group, board } = framedBoard(0.62, 0.3, 248, { look });
  group.position.y = 2.2;
  root.add(group);
  const ink = boardInk(look);
  clearBoard(board.c, board.W, board.H, ink);
  board.c.fillStyle = ink.soft;
  board.c.font = boardFont(22, 700);
  board.c.fillText('Weather not known', board.W / 2, board.H / 2 + 1);
  board.tex.needsUpdate = true;
  let t = 0;
  onDisplayTick((seconds, calm) => {
    if (calm) return;
    t += seconds;
    vane.rotation.y = Math.sin(t * 0.13) * 1.2 + t * 0.02;
  });
  addThingInfo(root, 'weather', () => weatherCard);
  return root;
}
