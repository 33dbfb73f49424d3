// The parcel pile: a parcel for each order today on a tray, and a tag for those beyond 18.
import * as THREE from 'three';
import type { TodayData } from '../../../service/today-memory';
import { canvasBoard, repaint } from '../canvasBoard';
import { boardFont } from '../boardKit';
import { keepForDisposal, onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { todaySnapshot } from '../thingViews';
import { parcelLimit, parcelPile, parcelSize } from '../parcelLayout';
import { parcelPileCard } from './storeThingTexts';
import { block } from './storeThingKit';

export function buildParcelPile(look: string): THREE.Object3D {
  const root = new THREE.Group();
  root.add(block(0.8, 0.05, 0.62, look === 'village' ? '#96603a' : '#a8735a', 0, 0.025, 0));
  const { w, h, d } = parcelSize;
  const geometry = new THREE.BoxGeometry(w, h, d);
  const material = new THREE.MeshStandardMaterial({ roughness: 0.9, metalness: 0 });
  const parcels = new THREE.InstancedMesh(geometry, material, parcelLimit);
  parcels.castShadow = true;
  parcels.frustumCulled = false;
  parcels.count = 0;
  const tapeGeometry = new THREE.BoxGeometry(0.05, h + 0.004, d + 0.004);
  const tapeMaterial = new THREE.MeshStandardMaterial({ color: '#f3e7cf', roughness: 0.7 });
  const tape = new THREE.InstancedMesh(tapeGeometry, tapeMaterial, parcelLimit);
  tape.frustumCulled = false;
  tape.count = 0;
  keepForDisposal(geometry, material, parcels, tapeGeometry, tapeMaterial, tape);
  root.add(parcels, tape);
  const tag = canvasBoard(0.2, 0.12, 96, { look, lit: true });
  tag.mesh.position.set(0.3, 0.75, 0.32);
  root.add(tag.mesh);
  let orders = 0;
  const place = new THREE.Matrix4();
  const turn = new THREE.Quaternion();
  const colour = new THREE.Color();
  const update = (data: TodayData) => {
    orders = data.orders;
    const { parcels: laid, more } = parcelPile(orders);
    laid.forEach((p, i) => {
      turn.setFromAxisAngle(THREE.Object3D.DEFAULT_UP, p.turn);
      place.compose(new THREE.Vector3(p.x, 0.05 + p.y + h / 2, p.z), turn, new THREE.Vector3(1, 1, 1));
      parcels.setMatrixAt(i, place);
      parcels.setColorAt(i, colour.set(p.tint));
      tape.setMatrixAt(i, place);
    });
    parcels.count = laid.length;
    tape.count = laid.length;
    parcels.instanceMatrix.needsUpdate = true;
    tape.instanceMatrix.needsUpdate = true;
    if (parcels.instanceColor) parcels.instanceColor.needsUpdate = true;
    tag.mesh.visible = more > 0;
    repaint(tag, String(more), () => {
      const { c, W, H } = tag;
      c.clearRect(0, 0, W, H);
      c.fillStyle = '#fffaf2';
      c.fillRect(0, 0, W, H);
      c.strokeStyle = '#d2604a';
      c.lineWidth = 5;
      c.strokeRect(2.5, 2.5, W - 5, H - 5);
      c.fillStyle = '#d2604a';
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      c.font = boardFont(30, 800);
      c.fillText(`+${more}`, W / 2, H / 2 + 1);
    });
  };
  update(todaySnapshot());
  onTodayData(update);
  addThingInfo(root, 'gifts', () => parcelPileCard(orders));
  return root;
}
