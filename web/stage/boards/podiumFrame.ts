// The best seller's frame on the podium, with a gold "1"; shown only while a picture is in it.
import * as THREE from 'three';
import { PictureSlot } from './pictureSlot';
import { localBox } from './localProbe';
import { canvasMaterial, cardLine, darkWoodOf, flatPanel, font, paintedBox, type Trash } from './paintKit';

export function buildPodiumFrame(podium: THREE.Object3D, look: string, trash: Trash): { root: THREE.Group; slot: PictureSlot } {
  const box = localBox(podium);
  const depth = box.max.z - box.min.z;
  const root = new THREE.Group();
  root.name = 'podium-frame';
  const frame = new THREE.Group();
  frame.add(paintedBox(0.39, 0.47, 0.02, cardLine, trash, 0, 0.235 + 0.05, 0));
  frame.add(paintedBox(0.35, 0.43, 0.004, '#ffffff', trash, 0, 0.235 + 0.05, 0.012));
  frame.add(paintedBox(0.16, 0.05, 0.12, darkWoodOf(look), trash, 0, 0.025, 0));
  const slot = new PictureSlot(0.31, 0.39);
  trash.push(slot);
  slot.mesh.position.set(0, 0.285, 0.016);
  frame.add(slot.mesh);
  const badge = canvasMaterial(64, 64, trash, true, true);
  const { c } = badge;
  c.fillStyle = '#f6dc8a';
  c.beginPath();
  c.arc(32, 32, 31, 0, Math.PI * 2);
  c.fill();
  c.fillStyle = '#e8b93a';
  c.beginPath();
  c.arc(32, 32, 26, 0, Math.PI * 2);
  c.fill();
  c.fillStyle = '#5a4038';
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  c.font = font(34, 700);
  c.fillText('1', 32, 34);
  badge.tex.needsUpdate = true;
  frame.add(flatPanel(badge.mat, 0.15, 0.15, -0.17, 0.5, 0.02, 0, trash));
  frame.rotation.x = -0.1;
  root.add(frame);
  root.rotation.y = 0.5;
  root.position.set((box.min.x + box.max.x) / 2, box.isEmpty() ? 1 : box.max.y, box.max.z - Math.min(0.17, depth / 4));
  root.visible = false;
  slot.changed = (showing) => {
    root.visible = showing;
  };
  return { root, slot };
}
