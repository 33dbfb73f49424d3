// The stock room shelves: today's ten most wanted products as boxes on the shelves, three for
// good stock, one when it runs low, none when sold out.
import * as THREE from 'three';
import { stockLevelOf } from '../../../service/daily-summary-cache';
import type { TodayData } from '../../../service/today-memory';
import { addThingInfo } from '../thingCards';
import { keepForDisposal, onTodayData } from '../displayPass';
import { todaySnapshot } from '../thingViews';
import { findShelfHeights, shelfPlan, stockBoxLimit, stockBoxes, type StockLevel } from '../stockLayout';
import { stockRoomCard } from './storeThingTexts';
import { modelOf } from './storeThingKit';

export function stockOf(data: Pick<TodayData, 'top' | 'soldOut'>): Array<{ title: string; level: StockLevel | null }> {
  const soldOut = new Set(data.soldOut.map((p) => p.key));
  return data.top.slice(0, 10).map((p) => ({ title: p.title, level: stockLevelOf(p.key, soldOut) }));
}

export function buildStockShelves(props: ReadonlyMap<string, THREE.Object3D>): THREE.Object3D | null {
  const model = modelOf(props, 'stock-shelves');
  if (!model) return null;
  const root = new THREE.Group();
  root.add(model);
  root.updateMatrixWorld(true);
  const bounds = new THREE.Box3().setFromObject(model);
  const midZ = (bounds.min.z + bounds.max.z) / 2;
  const ray = new THREE.Raycaster();
  const down = new THREE.Vector3(0, -1, 0);
  const shelves = findShelfHeights((fromY) => {
    ray.set(new THREE.Vector3(0, fromY, midZ), down);
    return ray.intersectObject(model, true)[0]?.point.y ?? null;
  }, bounds.max.y);
  const width = bounds.max.x - bounds.min.x;
  const left = bounds.min.x + 0.16 * width;
  const usable = 0.68 * width;
  const { b } = shelfPlan(shelves.length, usable);
  const geometry = new THREE.BoxGeometry(b, 0.78 * b, 1.1 * b);
  const material = new THREE.MeshStandardMaterial({ roughness: 0.9, metalness: 0 });
  const boxes = new THREE.InstancedMesh(geometry, material, stockBoxLimit);
  boxes.count = 0;
  boxes.castShadow = true;
  boxes.frustumCulled = false;
  keepForDisposal(geometry, material, boxes);
  root.add(boxes);
  let said = '\u0000';
  let listed: ReturnType<typeof stockOf> = [];
  const place = new THREE.Matrix4();
  const turn = new THREE.Quaternion();
  const colour = new THREE.Color();
  const update = (data: TodayData) => {
    listed = stockOf(data);
    const key = listed.map((p) => p.level ?? '-').join(',');
    if (key === said) return;
    said = key;
    const laid = stockBoxes(listed.map((p) => p.level), shelves, left, usable);
    laid.forEach((box, i) => {
      turn.setFromAxisAngle(THREE.Object3D.DEFAULT_UP, box.turn);
      place.compose(new THREE.Vector3(box.x, box.y, midZ + box.z), turn, new THREE.Vector3(1, 1, 1));
      boxes.setMatrixAt(i, place);
      boxes.setColorAt(i, colour.set(box.colour));
    });
    boxes.count = laid.length;
    boxes.instanceMatrix.needsUpdate = true;
    if (boxes.instanceColor) boxes.instanceColor.needsUpdate = true;
  };
  update(todaySnapshot());
  onTodayData(update);
  addThingInfo(root, 'stock-shelves', () => stockRoomCard(listed));
  return root;
}
