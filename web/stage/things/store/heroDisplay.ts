// The hero display: the store type's hero piece on a plinth, with a card beside it showing
// today's best seller.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import { PictureSlot } from '../../boards/pictureSlot';
import { canvasBoard, repaint } from '../canvasBoard';
import { boardFont, boardInk, clearBoard } from '../boardKit';
import { keepForDisposal, onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { todaySnapshot } from '../thingViews';
import { heroDisplayCard } from './storeThingTexts';
import { batched, modelOf, post } from './storeThingKit';

function fitHeight(object: THREE.Object3D, height: number): THREE.Object3D {
  const box = new THREE.Box3().setFromObject(object);
  const size = box.getSize(new THREE.Vector3());
  if (size.y > 0) object.scale.multiplyScalar(height / size.y);
  return object;
}

/** A simple dress form for a shop without a mannequin model. */
function builtMannequin(): THREE.Object3D {
  const g = new THREE.Group();
  g.add(batched((b) => {
    b.cyl(0.02, 0.02, 0.9, '#8a6a58', { at: [0, 0.45, 0] }, 10);
    b.cyl(0.16, 0.2, 0.55, '#efe2d2', { at: [0, 1.15, 0] }, 16);
    b.ball(0.1, '#efe2d2', { at: [0, 1.5, 0] }, 14);
    b.cyl(0.2, 0.22, 0.04, '#8a6a58', { at: [0, 0.02, 0] }, 18);
  }));
  return g;
}

export function buildHeroDisplay(props: ReadonlyMap<string, THREE.Object3D>, look: string): THREE.Object3D {
  const village = look === 'village';
  const root = new THREE.Group();
  const hero = modelOf(props, 'hero');
  if (hero) {
    root.add(batched((b) => {
      if (village) {
        b.box(0.7, 0.62, 0.7, '#c2854d', { at: [0, 0.31, 0] });
        b.box(0.72, 0.04, 0.72, '#f6ead2', { at: [0, 0.64, 0] });
      } else {
        b.cyl(0.36, 0.38, 0.62, '#f3dcc2', { at: [0, 0.31, 0] }, 28);
        b.cyl(0.37, 0.37, 0.04, '#e3a988', { at: [0, 0.64, 0] }, 28);
      }
    }));
    hero.position.y = 0.66;
    root.add(hero);
  } else {
    root.add(modelOf(props, 'mannequin') ?? fitHeight(builtMannequin(), 1.65));
  }
  // the card on its post, to the figure's right
  const ink = boardInk(look);
  const stand = new THREE.Group();
  stand.position.set(0.62, 0, 0.12);
  stand.add(post(0.015, 1.18, village ? '#96603a' : '#8a6a58'));
  const card = canvasBoard(0.46, 0.56, 230, { look });
  const face = new THREE.Group();
  face.position.y = 1.18;
  face.rotation.x = -0.22;
  face.add(card.mesh);
  const slot = new PictureSlot(0.32, 0.32);
  slot.mesh.position.set(0, -0.04, 0.004);
  keepForDisposal(slot);
  face.add(slot.mesh);
  stand.add(face);
  root.add(stand);
  let best: TodayData['top'][number] | null = null;
  const update = (data: TodayData) => {
    best = data.top.find((p) => typeof p.image === 'string' && p.image) ?? null;
    slot.show(best?.image ?? null);
    repaint(card, best ? 'best' : 'none', () => {
      const { c, W, H } = card;
      clearBoard(c, W, H, ink);
      c.strokeStyle = ink.line;
      c.lineWidth = 4;
      c.strokeRect(2, 2, W - 4, H - 4);
      c.fillStyle = ink.ink;
      c.font = boardFont(24, 800);
      c.fillText('Best seller', W / 2, H * 0.11);
      if (!best) {
        c.fillStyle = ink.soft;
        c.font = boardFont(19, 600);
        c.fillText('shows here', W / 2, H * 0.52);
      }
    });
  };
  update(todaySnapshot());
  onTodayData(update);
  addThingInfo(root, 'mannequin', () => heroDisplayCard(best));
  return root;
}
