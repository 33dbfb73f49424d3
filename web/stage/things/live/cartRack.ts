// The cart rack: a basket on each hook for each cart abandoned today, and a tag with the number
// beyond the hooks.
import * as THREE from 'three';
import { roundedRect } from '../../kit/canvas';
import { boardFont, boardInk, clearBoard } from '../boardKit';
import { canvasBoard, repaint } from '../canvasBoard';
import { displayLook, keepForDisposal } from '../displayPass';
import { showToday } from '../thingViews';
import { basketScale, rackFill, rackHooks } from './cartRackHooks';

/** The rack with its baskets, or null without the rack's model. */
export function cartRack(props: ReadonlyMap<string, THREE.Object3D>): THREE.Object3D | null {
  const model = props.get('cart-rack')?.clone();
  if (!model) return null;
  const look = displayLook();
  const hooks = rackHooks(look);
  // A rail with its hooks, so the baskets hang from something whatever the rack model holds.
  const metal = new THREE.MeshStandardMaterial({ color: look === 'village' ? '#8a6a4a' : '#8d8f96', roughness: 0.5, metalness: 0.3 });
  const left = (hooks.xs[0] ?? -0.5) - 0.08;
  const right = (hooks.xs[hooks.xs.length - 1] ?? 0.5) + 0.08;
  const railGeometry = new THREE.CylinderGeometry(0.012, 0.012, right - left, 8);
  const rail = new THREE.Mesh(railGeometry, metal);
  rail.rotation.z = Math.PI / 2;
  rail.position.set((left + right) / 2, hooks.y + 0.03, hooks.z - 0.04);
  const postGeometry = new THREE.CylinderGeometry(0.014, 0.014, hooks.y + 0.03, 8);
  const hookGeometry = new THREE.CylinderGeometry(0.006, 0.006, 0.06, 6);
  model.add(rail);
  for (const x of [left, right]) {
    const post = new THREE.Mesh(postGeometry, metal);
    post.position.set(x, (hooks.y + 0.03) / 2, hooks.z - 0.04);
    model.add(post);
  }
  for (const x of hooks.xs) {
    const hook = new THREE.Mesh(hookGeometry, metal);
    hook.rotation.x = Math.PI / 2;
    hook.position.set(x, hooks.y + 0.03, hooks.z - 0.01);
    model.add(hook);
  }
  keepForDisposal(metal, railGeometry, postGeometry, hookGeometry);
  const basketModel = props.get('basket-full');
  const baskets: THREE.Object3D[] = [];
  if (basketModel) {
    const size = new THREE.Box3().setFromObject(basketModel).getSize(new THREE.Vector3());
    const scale = basketScale(hooks.xs, size.x, size.y);
    for (const x of hooks.xs) {
      const basket = basketModel.clone();
      basket.scale.multiplyScalar(scale);
      // Hung from its handle: its top just under the hook.
      basket.position.set(x, hooks.y - size.y * scale, hooks.z);
      basket.visible = false;
      baskets.push(basket);
      model.add(basket);
    }
  }
  const tag = canvasBoard(0.16, 0.107, 96, { look });
  const lastX = hooks.xs[hooks.xs.length - 1] ?? 0;
  tag.mesh.position.set(lastX, hooks.y - 0.12, hooks.z + 0.08);
  tag.mesh.visible = false;
  model.add(tag.mesh);
  const ink = boardInk(look);
  showToday((data) => {
    const fill = rackFill(data.abandoned, hooks.xs.length);
    baskets.forEach((b, i) => (b.visible = i < fill.baskets));
    tag.mesh.visible = fill.beyond > 0;
    if (fill.beyond > 0) repaint(tag, String(fill.beyond), () => {
      const { c, W, H } = tag;
      clearBoard(c, W, H, ink);
      c.strokeStyle = ink.red;
      c.lineWidth = 4;
      roundedRect(c, 3, 3, W - 6, H - 6, 8);
      c.stroke();
      c.fillStyle = ink.red;
      c.font = boardFont(Math.round(H * 0.5), 800);
      c.fillText(`+${fill.beyond.toLocaleString('en-US')}`, W / 2, H / 2 + 1);
    });
  });
  return model;
}
