// The trophy shelf: the earned trophies of first order, record day and 100 orders, each with
// its label on a paper plate underneath.
import * as THREE from 'three';
import { boardPaper, boardInkColour, canvasMaterial, cardLine, darkWoodOf, fitFont, flatPanel, paintedBox, paintedCylinder, type CanvasMaterial, type Trash } from './paintKit';

export const trophyIds = ['first_order', 'record_day', 'orders_100'] as const;
const trophyModels = ['trophy-cup', 'trophy-star', 'trophy-medal'] as const;

function builtTrophy(kind: number, look: string, trash: Trash): THREE.Object3D {
  const g = new THREE.Group();
  g.add(paintedBox(0.12, 0.04, 0.08, darkWoodOf(look), trash, 0, 0.02, 0));
  if (kind === 0) {
    g.add(paintedCylinder(0.012, 0.06, '#e8b93a', trash, 0, 0.07, 0, 8));
    const cup = new THREE.CylinderGeometry(0.06, 0.035, 0.09, 16);
    const gold = new THREE.MeshStandardMaterial({ color: '#e8b93a', roughness: 0.35, metalness: 0.3 });
    trash.push(cup, gold);
    const m = new THREE.Mesh(cup, gold);
    m.position.y = 0.145;
    g.add(m);
  } else if (kind === 1) {
    const shape = new THREE.Shape();
    for (let i = 0; i < 10; i++) {
      const a = Math.PI / 2 + (i * Math.PI) / 5;
      const r = i % 2 ? 0.03 : 0.07;
      if (i === 0) shape.moveTo(Math.cos(a) * r, Math.sin(a) * r);
      else shape.lineTo(Math.cos(a) * r, Math.sin(a) * r);
    }
    const geometry = new THREE.ExtrudeGeometry(shape, { depth: 0.02, bevelEnabled: false });
    const gold = new THREE.MeshStandardMaterial({ color: '#f4d576', roughness: 0.4 });
    trash.push(geometry, gold);
    const star = new THREE.Mesh(geometry, gold);
    star.position.y = 0.13;
    g.add(star);
  } else {
    g.add(paintedBox(0.03, 0.05, 0.01, '#d2604a', trash, 0, 0.07, 0));
    const disc = new THREE.CylinderGeometry(0.05, 0.05, 0.015, 20);
    const gold = new THREE.MeshStandardMaterial({ color: '#e8b93a', roughness: 0.35 });
    trash.push(disc, gold);
    const medal = new THREE.Mesh(disc, gold);
    medal.rotation.x = Math.PI / 2;
    medal.position.y = 0.14;
    g.add(medal);
  }
  return g;
}

export class TrophyShelf {
  readonly root = new THREE.Group();
  private readonly trophies: THREE.Object3D[];
  private readonly labels: CanvasMaterial;
  private said = '\u0000';

  constructor(look: string, models: ReadonlyMap<string, THREE.Object3D>, trash: Trash) {
    this.root.add(paintedBox(1.5, 0.04, 0.22, darkWoodOf(look), trash, 0, 0, 0.11));
    const all = trophyModels.every((m) => models.has(m));
    this.trophies = trophyModels.map((name, i) => {
      const holder = new THREE.Group();
      holder.add(all ? models.get(name)!.clone() : builtTrophy(i, look, trash));
      holder.scale.setScalar(1.3);
      holder.position.set((i - 1) * 0.48, 0.02, 0.11);
      holder.visible = false;
      this.root.add(holder);
      return holder;
    });
    this.labels = canvasMaterial(540, 40, trash, true);
    this.root.add(flatPanel(this.labels.mat, 1.44, (1.44 * 40) / 540, 0, -0.075, 0.012, 0, trash));
  }

  /** The trophy of an id, for the stage to point at. */
  mesh(id: string): THREE.Object3D | null {
    const i = (trophyIds as readonly string[]).indexOf(id);
    return i < 0 ? null : this.trophies[i]!;
  }

  /** Shows exactly the earned trophies and paints their labels. */
  set(earned: ReadonlyArray<{ id: string; label?: string }>): void {
    const byId = new Map(earned.map((e) => [e.id, e.label ?? '']));
    trophyIds.forEach((id, i) => {
      this.trophies[i]!.visible = byId.has(id);
    });
    const key = JSON.stringify(trophyIds.map((id) => (byId.has(id) ? byId.get(id) : null)));
    if (key === this.said) return;
    this.said = key;
    const { c, W, H } = this.labels;
    c.clearRect(0, 0, W, H);
    const plate = (0.44 / 1.44) * W;
    trophyIds.forEach((id, i) => {
      if (!byId.has(id)) return;
      const x = W / 2 + (i - 1) * (0.48 / 1.44) * W - plate / 2;
      c.fillStyle = boardPaper;
      c.fillRect(x, 2, plate, H - 4);
      c.strokeStyle = cardLine;
      c.lineWidth = 2;
      c.strokeRect(x + 1, 3, plate - 2, H - 6);
      const label = byId.get(id) ?? '';
      c.fillStyle = boardInkColour;
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      fitFont(c, label, 19, plate - 22, 700);
      c.fillText(label, x + plate / 2, H / 2 + 1);
    });
    this.labels.tex.needsUpdate = true;
  }
}
