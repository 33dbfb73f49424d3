// A framed picture on the back wall of one of today's most wanted products; a second click
// moves on to the next one.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import { PictureSlot } from '../../boards/pictureSlot';
import { keepForDisposal, onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { accessoryState, setAccessoryState, todaySnapshot } from '../thingViews';
import { frameWoods } from '../canvasBoard';
import { framedChoice, framedProductCard } from './storeThingTexts';
import { block, iconMaterial } from './storeThingKit';

const pictured = (data: Pick<TodayData, 'top'>) => data.top.filter((p) => typeof p.image === 'string' && p.image);

export function buildFramedProduct(look: string): THREE.Object3D {
  const root = new THREE.Group();
  const village = look === 'village';
  root.add(block(0.86, 0.72, 0.05, frameWoods[look] ?? '#c79a6b', 0, 0, 0.025));
  root.add(block(0.76, 0.62, 0.01, village ? '#f6ead2' : '#fbeee0', 0, 0, 0.055));
  root.add(block(0.03, 0.03, 0.03, '#8d8f96', 0, 0.42, 0.02));
  const slot = new PictureSlot(0.64, 0.5, { rest: iconMaterial('best_sellers', look), restW: 0.42, restH: 0.42 });
  slot.mesh.position.z = 0.062;
  keepForDisposal(slot);
  root.add(slot.mesh);
  root.position.y = 2.28;
  let products = pictured(todaySnapshot());
  const show = () => {
    const index = framedChoice(products.length, accessoryState().pick);
    slot.show(index === null ? null : products[index]!.image);
  };
  const update = (data: TodayData) => {
    products = pictured(data);
    show();
  };
  update(todaySnapshot());
  onTodayData(update);
  addThingInfo(root, 'picture', () => {
    const index = framedChoice(products.length, accessoryState().pick);
    const card = framedProductCard(products, index);
    if (products.length < 2) return card;
    return {
      ...card,
      act: () => {
        setAccessoryState({ pick: (framedChoice(products.length, accessoryState().pick) ?? 0) + 1 });
        show();
      },
    };
  });
  return root;
}
