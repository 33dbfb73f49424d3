// The anniversary tree, planted when the store connected, grows with each whole year.
import * as THREE from 'three';
import { connectedSince } from '../../../service/daily-summary-cache';
import { storeDateText } from '../../../service/store-clock';
import { canvasBoard, repaint } from '../canvasBoard';
import { boardFont, monthShort } from '../boardKit';
import { onTodayData } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { accessoryKey } from '../thingViews';
import { treeAge } from '../anniversary';
import { anniversaryCard } from './storeThingTexts';
import { batched, modelOf } from './storeThingKit';

function builtTree(): THREE.Object3D {
  const g = new THREE.Group();
  g.add(batched((b) => {
    b.cyl(0.09, 0.13, 1.5, '#8a6a58', { at: [0, 0.75, 0] }, 10);
    for (const [x, y, z, r] of [[0, 2, 0, 0.75], [0.4, 1.7, 0.1, 0.5], [-0.38, 1.75, -0.05, 0.5], [0, 2.5, 0, 0.5]] as const) {
      b.ball(r, '#7fb77a', { at: [x, y, z] }, 14);
    }
  }));
  return g;
}

/** The plaque's line: "Since Mar 2024 · year 3", or the planting note without a date. */
export function plaqueLine(since: number | null, year: number | null): string {
  if (since === null || year === null) return 'Planted when you connected';
  const d = new Date(since);
  return `Since ${monthShort(d.getMonth())} ${d.getFullYear()} · year ${year}`;
}

export function buildAnniversaryTree(props: ReadonlyMap<string, THREE.Object3D>, look: string): THREE.Object3D {
  const root = new THREE.Group();
  const village = look === 'village';
  root.add(batched((b) => {
    b.box(1, 0.42, 1, village ? '#96603a' : '#d9a77c', { at: [0, 0.21, 0] });
    b.box(0.9, 0.04, 0.9, '#6b4a32', { at: [0, 0.41, 0] });
  }));
  const tree = new THREE.Group();
  tree.position.y = 0.42;
  tree.add(modelOf(props, village ? 'tree' : 'street-tree') ?? builtTree());
  root.add(tree);
  const plaque = canvasBoard(0.62, 0.13, 310, { look, lit: true });
  plaque.mesh.position.set(0, 0.24, 0.506);
  root.add(plaque.mesh);
  let since: number | null = null;
  let year: number | null = null;
  const update = () => {
    since = connectedSince(accessoryKey() || null);
    const age = treeAge(since, Date.now());
    year = age?.year ?? null;
    tree.scale.setScalar(age?.scale ?? 0.36);
    const line = plaqueLine(since, year);
    repaint(plaque, line, () => {
      const { c, W, H } = plaque;
      c.clearRect(0, 0, W, H);
      const g = c.createLinearGradient(0, 0, 0, H);
      g.addColorStop(0, '#f1d48a');
      g.addColorStop(1, '#c99a3c');
      c.fillStyle = g;
      c.fillRect(0, 0, W, H);
      c.strokeStyle = '#9a7228';
      c.lineWidth = 3;
      c.strokeRect(1.5, 1.5, W - 3, H - 3);
      c.fillStyle = '#4a3414';
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      c.font = boardFont(Math.round(H * 0.5), 700);
      c.fillText(line, W / 2, H / 2 + 1);
    });
  };
  update();
  onTodayData(update);
  addThingInfo(root, 'anniversary-tree', () =>
    anniversaryCard(since === null ? null : storeDateText(since, { day: 'numeric', month: 'long', year: 'numeric' }, 'en-GB'), year));
  return root;
}
