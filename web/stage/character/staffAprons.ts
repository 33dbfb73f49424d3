// The aprons and name badges the shop assistants wear while a coat stand of staff outfits is
// in the shop: one apron colour for all, a name each. They follow the assistants as the stage
// adds and replaces them, and come off when no coat stand is built.
import * as THREE from 'three';
import { makeCanvas } from '../kit/canvas';
import { assistantWear } from './staffOutfits';

interface Wearer {
  visitor: { id: string };
  root: THREE.Object3D;
}

const apronGeometry = new THREE.BoxGeometry(0.26, 0.36, 0.02);
const badgeGeometry = new THREE.PlaneGeometry(0.11, 0.045);

function badgeMaterial(name: string): THREE.MeshBasicMaterial {
  const { canvas, ctx } = makeCanvas(128, 52);
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, 0, 128, 52);
  ctx.fillStyle = '#3a3338';
  ctx.font = "700 30px 'Plus Jakarta Sans', system-ui, sans-serif";
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(name, 64, 28, 120);
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  return new THREE.MeshBasicMaterial({ map: texture });
}

export class StaffAprons {
  private said = '';
  private readonly worn = new Map<THREE.Object3D, THREE.Group>();

  /** Puts aprons on, keeps them current, or takes them off. */
  dress(staff: readonly Wearer[], wearing: boolean, choice: number, storeColour: string | null): void {
    const key = `${wearing}/${choice}/${storeColour}/${staff.map((p) => p.visitor.id).join(',')}`;
    const roots = new Set(staff.map((p) => p.root));
    for (const [root, apron] of this.worn) {
      if (!wearing || !roots.has(root) || key !== this.said) this.takeOff(root, apron);
    }
    this.said = key;
    if (!wearing) return;
    for (const person of staff) {
      if (this.worn.has(person.root)) continue;
      const wear = assistantWear(choice, person.visitor.id, storeColour);
      const apron = new THREE.Group();
      apron.name = 'apron';
      const cloth = new THREE.Mesh(apronGeometry, new THREE.MeshStandardMaterial({ color: wear.apron, roughness: 0.85 }));
      cloth.position.set(0, 0.56, 0.17);
      const badge = new THREE.Mesh(badgeGeometry, badgeMaterial(wear.badge));
      badge.position.set(0.06, 0.8, 0.185);
      apron.add(cloth, badge);
      apron.userData.badge = wear.badge;
      person.root.add(apron);
      this.worn.set(person.root, apron);
    }
  }

  private takeOff(root: THREE.Object3D, apron: THREE.Group): void {
    root.remove(apron);
    apron.traverse((node) => {
      const material = (node as THREE.Mesh).material as THREE.MeshBasicMaterial | undefined;
      material?.map?.dispose();
      material?.dispose();
    });
    this.worn.delete(root);
  }
}
