// The character things of the shop: the floor lamp, the quiet-hours shutter, the regulars'
// bench, the coat stand of the staff outfits, the brand rug and the sale bunting.
import * as THREE from 'three';
import { makeCanvas, roundedRect } from '../kit/canvas';
import { glowDisc, lampGlow } from '../kit/lighting';
import { box, cylinder, group, placed } from '../kit/primitives';
import { storePalette } from '../room/sceneStore';
import { buntingCard, floorLampCard, regularsCard, regularsPlaque, shutterCard } from './characterCards';
import { outfitsCard } from './staffOutfits';
import { ShutterRoll, type ShutterFacts } from './shutterRoll';
import { modelClone, type BuildKit, type LiveThing } from './liveThing';
import { paintedRug } from './paintedRug';
import type { TodayData } from '../../service/today-memory';

const canvasTexture = (canvas: unknown) => {
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
};

export function buildFloorLamp({ cache, props, reads }: BuildKit): LiveThing {
  const model = modelClone(props, 'floor-lamp');
  const lamp = model ? group(model) : group(
    placed(cylinder(cache, 0.2, 0.22, 0.05, '#3a3338'), 0, 0.025, 0),
    placed(cylinder(cache, 0.025, 0.025, 1.45, '#3a3338'), 0, 0.75, 0),
    placed(new THREE.Mesh(new THREE.CylinderGeometry(0.16, 0.26, 0.3, 20, 1, true), new THREE.MeshStandardMaterial({
      color: '#f5e3b8', emissive: '#ffcf8a', emissiveIntensity: 0.8, side: THREE.DoubleSide, roughness: 0.7,
    })), 0, 1.58, 0),
  );
  const top = new THREE.Box3().setFromObject(lamp).max.y;
  const glow = lampGlow(cache, 1.3);
  glow.position.y = top - 0.2;
  const pool = glowDisc(cache, 2.6);
  pool.rotation.x = -Math.PI / 2;
  pool.position.y = 0.03;
  lamp.add(glow, pool);
  let dark = reads.dark();
  const show = () => { glow.visible = dark; pool.visible = dark; };
  show();
  return {
    object: lamp,
    update() { dark = reads.dark(); show(); },
    card: () => floorLampCard(dark),
  };
}

function paintBlind(): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(524, 200);
  ctx.fillStyle = '#e9dcc8';
  ctx.fillRect(0, 0, 524, 200);
  ctx.strokeStyle = 'rgba(90, 70, 60, 0.25)';
  ctx.lineWidth = 2;
  for (let y = 14; y < 186; y += 14) {
    ctx.beginPath();
    ctx.moveTo(0, y);
    ctx.lineTo(524, y);
    ctx.stroke();
  }
  ctx.fillStyle = '#5a4a46';
  ctx.fillRect(0, 186, 524, 14);
  ctx.fillStyle = '#fffaf2';
  roundedRect(ctx, 142, 70, 240, 56, 10);
  ctx.fill();
  ctx.fillStyle = '#4a3f3c';
  ctx.font = "700 28px 'Plus Jakarta Sans', system-ui, sans-serif";
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText('Quiet for now', 262, 99);
  return canvasTexture(canvas);
}

/** Reports how far down it is to the stage every frame (the largest of all shutters dims the lights). */
export function buildQuietShutter({ cache, reads }: BuildKit, report: (amount: number) => void = () => {}): LiveThing {
  const bar = placed(box(cache, 2.72, 0.12, 0.12, '#5a4a46', 0.03), 0, 2.65, 0.1);
  const texture = paintBlind();
  const blindMaterial = new THREE.MeshStandardMaterial({ map: texture, roughness: 0.9, side: THREE.DoubleSide });
  const blind = new THREE.Mesh(new THREE.PlaneGeometry(2.62, 1).translate(0, -0.5, 0), blindMaterial);
  const hanger = new THREE.Group();
  hanger.position.set(0, 2.6, 0.12);
  hanger.add(blind);
  const shutter = group(bar, hanger);
  const roll = new ShutterRoll();
  let today: Pick<TodayData, 'present' | 'lastSeen' | 'busiestToday'> = { present: 1, lastSeen: 0, busiestToday: null };
  const facts = (): ShutterFacts => ({
    present: today.present, lastSeen: today.lastSeen, pageStart: reads.pageStart, now: reads.now(), arranging: reads.arranging(),
  });
  const show = () => {
    blind.scale.y = Math.max(0.001, roll.amount);
    blind.visible = roll.amount > 0.001;
  };
  if (!reads.live) roll.amount = 0.6;
  show();
  return {
    object: shutter,
    update(data) {
      today = data;
      roll.look(facts());
    },
    tick(seconds, calm) {
      report(roll.tick(seconds, calm, facts));
      show();
    },
    card: () => shutterCard(roll.down, today.busiestToday ? { range: reads.hourRange(today.busiestToday.hour), n: today.busiestToday.n } : null),
    trash: [texture, blindMaterial, blind.geometry],
  };
}

const plaqueAt: Record<string, { at: [number, number, number]; w: number; h: number; slope: number }> = {
  village: { at: [-0.005, 0.782, -0.183], w: 0.3, h: 0.072, slope: -0.2 },
  'soft-clay': { at: [0, 0.802, -0.169], w: 0.3, h: 0.07, slope: -0.25 },
};

export function buildRegularsBench({ cache, props, reads }: BuildKit): LiveThing {
  const model = modelClone(props, 'regulars-bench');
  const bench = model ? group(model) : group(
    placed(box(cache, 1.3, 0.1, 0.5, '#7fa39a', 0.03), 0, 0.45, 0),
    placed(box(cache, 1.3, 0.45, 0.1, '#7fa39a', 0.03), 0, 0.72, -0.2),
    placed(box(cache, 0.1, 0.45, 0.5, '#5a7d74', 0.02), -0.62, 0.22, 0),
    placed(box(cache, 0.1, 0.45, 0.5, '#5a7d74', 0.02), 0.62, 0.22, 0),
  );
  const spot = plaqueAt[reads.look] ?? plaqueAt['soft-clay']!;
  const { canvas, ctx } = makeCanvas(256, Math.max(8, Math.round((256 * spot.h) / spot.w)));
  const texture = canvasTexture(canvas);
  const material = new THREE.MeshStandardMaterial({ map: texture, metalness: 0.3, roughness: 0.45 });
  const plaque = new THREE.Mesh(new THREE.PlaneGeometry(spot.w, spot.h), material);
  const normal = new THREE.Vector3(0, -spot.slope, 1).normalize();
  plaque.quaternion.setFromUnitVectors(new THREE.Vector3(0, 0, 1), normal);
  plaque.position.set(...spot.at).addScaledVector(normal, model ? 0.006 : 0.08);
  bench.add(plaque);
  let said = '\u0000';
  let figures = { returning: 0, visits: 0 };
  const paint = () => {
    const text = regularsPlaque(figures.returning, figures.visits);
    if (text === said) return;
    said = text;
    const w = canvas.width;
    const h = canvas.height;
    const gold = ctx.createLinearGradient(0, 0, 0, h);
    gold.addColorStop(0, '#f0d27a');
    gold.addColorStop(1, '#c9a04a');
    ctx.fillStyle = gold;
    ctx.fillRect(0, 0, w, h);
    ctx.strokeStyle = '#8a6a2a';
    ctx.lineWidth = 3;
    ctx.strokeRect(3, 3, w - 6, h - 6);
    ctx.fillStyle = '#4a3420';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    let size = Math.round(h * 0.62);
    ctx.font = `700 ${size}px 'Plus Jakarta Sans', system-ui, sans-serif`;
    while (ctx.measureText(text).width > w - 20 && size > 9) ctx.font = `700 ${--size}px 'Plus Jakarta Sans', system-ui, sans-serif`;
    ctx.fillText(text, w / 2, h / 2 + 1);
    texture.needsUpdate = true;
  };
  if (!reads.live) figures = { returning: 3, visits: 5 };
  paint();
  return {
    object: bench,
    update(data) {
      figures = { returning: data.returning, visits: data.visits };
      paint();
    },
    card: () => regularsCard(figures.returning, figures.visits),
    trash: [texture, material, plaque.geometry],
  };
}

export function buildStaffOutfits({ cache, props, reads }: BuildKit): LiveThing {
  const model = modelClone(props, 'coat-stand');
  const stand = model ? group(model) : group(
    placed(box(cache, 0.36, 0.06, 0.36, '#c9a26a', 0.02), 0, 0.03, 0),
    placed(box(cache, 0.4, 1.19, 0.08, '#c9a26a', 0.02), 0, 1.05, 0),
  );
  stand.userData.coatStand = true;
  return {
    object: stand,
    card: () => outfitsCard(reads.outfit()),
    act: () => reads.nextOutfit(),
  };
}

export function buildBrandRug({ reads }: BuildKit): LiveThing {
  const p = storePalette(reads.store());
  const rings = p
    ? [p.base, '#f0dcc0', p.light, '#f0dcc0', p.dark]
    : reads.look === 'village' ? ['#c46a4a', '#f0dcc0', '#3f8f8a', '#f0dcc0', '#d9a23a'] : ['#c9705a', '#f0dcc0', '#7fa39a', '#f0dcc0', '#d9a25a'];
  const rug = paintedRug(2.8, 2.8, (ctx) => {
    rings.forEach((colour, i) => {
      ctx.fillStyle = colour;
      ctx.beginPath();
      ctx.arc(128, 128, 125 * (1 - i / rings.length), 0, Math.PI * 2);
      ctx.fill();
    });
  }, true, reads.look === 'village');
  return { object: rug.object, trash: rug.trash };
}

const buntingColours: Record<string, string[]> = {
  village: ['#c46a4a', '#e8c27a', '#4c857d', '#f3e6cf', '#b5657a', '#7fa39a'],
  'soft-clay': ['#e0623f', '#f2c14e', '#3f8f8a', '#fff1d6', '#e08a9a', '#7fa39a'],
};

export function buildSaleBunting({ reads }: BuildKit): LiveThing {
  const colours = buntingColours[reads.look] ?? buntingColours['soft-clay']!;
  const g = new THREE.Group();
  const sag = (x: number) => 3.09 - 0.13 * (1 - (2 * x / 2.4) ** 2);
  const line = new THREE.Line(
    new THREE.BufferGeometry().setFromPoints(Array.from({ length: 25 }, (_, k) => new THREE.Vector3(-1.2 + k * 0.1, sag(-1.2 + k * 0.1), 0.06))),
    new THREE.LineBasicMaterial({ color: '#5a4a46' }),
  );
  g.add(line);
  const flag = new THREE.BufferGeometry().setFromPoints([new THREE.Vector3(-0.11, 0, 0), new THREE.Vector3(0.11, 0, 0), new THREE.Vector3(0, -0.24, 0)]);
  flag.computeVertexNormals();
  const materials = colours.map((c) => new THREE.MeshStandardMaterial({ color: c, side: THREE.DoubleSide, roughness: 0.8 }));
  for (let k = 0; k < 9; k++) {
    const x = -1.2 + (k + 0.5) * (2.4 / 9);
    const m = new THREE.Mesh(flag, materials[k % materials.length]);
    m.position.set(x, sag(x) - 0.005, 0.07);
    m.rotation.z = Math.atan2(-0.13 * (8 * x / (2.4 * 2.4)) * -1, 1) * 0.5;
    m.userData.noShadow = true;
    g.add(m);
  }
  let promotion: string | null = null;
  const show = () => { g.visible = !reads.live || promotion !== null || reads.arranging(); };
  show();
  return {
    object: g,
    update(data) {
      promotion = reads.promotion(data);
      show();
    },
    card: () => buntingCard(promotion),
    trash: [flag, line.geometry, line.material as THREE.Material, ...materials],
  };
}
