// Shapes made from primitives for default pieces whose model the look lacks. Each stands on
// y = 0 around its own centre, facing +z like the models.
import * as THREE from 'three';
import { ball, box, cylinder, extruded, group, heartShape, placed, starShape, textSign } from '../kit/primitives';
import type { StageCache } from '../kit/stageCache';
import { sharedGeometry } from '../kit/materials';
import { mergePlainMeshes, vertexColourMatte } from '../boards/meshBatch';
import type { RoomColours } from './roomColours';

const bright = ['#d9534f', '#e8a33d', '#3f8f8a', '#5b7fbf', '#c96f8f', '#8a6fbf', '#7a9a6a', '#e8843a'];

function shelves(cache: StageCache, c: RoomColours): THREE.Group {
  const g = group(placed(box(cache, 3, 2.2, 0.5, c.wood, 0.04), 0, 1.1, -0.1));
  for (let row = 0; row < 3; row++) {
    const y = 0.35 + row * 0.65;
    g.add(placed(box(cache, 2.9, 0.06, 0.55, '#f7ead8', 0.02), 0, y, 0.05));
    for (let k = 0; k < 5; k++) g.add(placed(box(cache, 0.34, 0.3, 0.3, bright[(row * 5 + k) % bright.length]!, 0.04), -1.1 + k * 0.55, y + 0.18, 0.08));
  }
  return g;
}

function mirror(cache: StageCache, c: RoomColours): THREE.Group {
  const frame = group(placed(box(cache, 0.8, 1.9, 0.08, c.wood, 0.04), 0, 0.95, 0), placed(box(cache, 0.62, 1.7, 0.02, '#cfe3e6', 0.01), 0, 0.95, 0.05));
  frame.rotation.x = -0.08;
  return group(frame, placed(box(cache, 0.7, 0.06, 0.3, c.base, 0.02), 0, 0.03, 0));
}

function rack(cache: StageCache): THREE.Group {
  const g = group(
    placed(cylinder(cache, 0.03, 0.03, 1.5, '#8a8f96'), 0, 0.75, -0.8),
    placed(cylinder(cache, 0.03, 0.03, 1.5, '#8a8f96'), 0, 0.75, 0.8),
  );
  const rail = cylinder(cache, 0.025, 0.025, 1.7, '#8a8f96');
  rail.rotation.x = Math.PI / 2;
  g.add(placed(rail, 0, 1.48, 0));
  for (let k = 0; k < 8; k++) g.add(placed(box(cache, 0.42, 0.8, 0.08, bright[k]!, 0.04), 0, 1.02, -0.7 + k * 0.2));
  return g;
}

function table(cache: StageCache, c: RoomColours): THREE.Group {
  return group(
    placed(cylinder(cache, 1.1, 1.1, 0.1, c.wood), 0, 0.8, 0),
    placed(cylinder(cache, 0.18, 0.28, 0.78, c.base), 0, 0.39, 0),
    placed(ball(cache, 0.14, '#f0c9a8'), 0, 1.2, 0), placed(box(cache, 0.24, 0.3, 0.16, c.accent, 0.05), 0, 1.0, 0),
    placed(box(cache, 0.3, 0.18, 0.3, bright[0]!), 0.55, 0.94, 0.2), placed(box(cache, 0.26, 0.22, 0.26, bright[1]!), -0.5, 0.96, 0.3),
    placed(box(cache, 0.22, 0.14, 0.3, bright[3]!), 0.1, 0.92, -0.6),
  );
}

function kiosk(cache: StageCache, c: RoomColours): THREE.Group {
  const screen = placed(box(cache, 0.6, 0.42, 0.05, '#2e3a46', 0.02), 0, 1.28, 0.05);
  screen.rotation.x = -0.4;
  return group(placed(box(cache, 0.8, 1.0, 0.5, c.accent, 0.06), 0, 0.5, 0), screen);
}

function filters(cache: StageCache, c: RoomColours): THREE.Group {
  const g = group(placed(box(cache, 1.5, 1.3, 0.1, '#f7ead8', 0.04), 0, 0.85, 0), placed(box(cache, 0.08, 0.25, 0.08, c.wood), -0.6, 0.12, 0), placed(box(cache, 0.08, 0.25, 0.08, c.wood), 0.6, 0.12, 0));
  [bright[0]!, bright[2]!, bright[4]!].forEach((colour, k) => {
    g.add(placed(box(cache, 1.2, 0.05, 0.04, '#b8aa9a', 0.01), 0, 1.2 - k * 0.32, 0.06));
    g.add(placed(box(cache, 0.14, 0.14, 0.06, colour, 0.03), -0.4 + k * 0.35, 1.2 - k * 0.32, 0.08));
  });
  return g;
}

function wishlist(cache: StageCache): THREE.Group {
  const heart = extruded(cache, 'fallback-heart', heartShape, 0.12, '#e0607a');
  heart.position.y = 1.9;
  const g = group(heart);
  for (let k = 0; k < 3; k++) g.add(placed(box(cache, 0.2, 0.2, 0.02, bright[k + 1]!, 0.01), -0.3 + k * 0.3, 1.35, 0.05));
  return g;
}

function bundle(cache: StageCache, c: RoomColours): THREE.Group {
  const g = group(placed(box(cache, 1.1, 0.75, 0.8, c.wood, 0.05), 0, 0.375, 0));
  for (let k = 0; k < 4; k++) {
    const gift = group(placed(box(cache, 0.24, 0.22, 0.24, bright[k * 2]!, 0.03), 0, 0.11, 0), placed(box(cache, 0.05, 0.23, 0.25, '#fff1d6', 0.01), 0, 0.11, 0));
    g.add(placed(gift, -0.35 + (k % 2) * 0.7 - 0.1 * k, 0.75, -0.2 + Math.floor(k / 2) * 0.4));
  }
  return g;
}

function counter(cache: StageCache, c: RoomColours): THREE.Group {
  const body = group(placed(box(cache, 2.4, 1.0, 0.8, c.wood, 0.06), 0, 0.5, 0), placed(box(cache, 2.5, 0.08, 0.9, c.base, 0.03), 0, 1.04, 0));
  body.rotation.y = Math.PI / 2;
  const g = group(body);
  g.add(placed(box(cache, 0.38, 0.22, 0.3, '#3a3338', 0.04), -0.2, 1.19, -0.6));
  return g;
}

function podium(cache: StageCache): THREE.Group {
  const star = extruded(cache, 'fallback-star', starShape, 0.06, '#e8b93a');
  star.position.set(0, 0.75, 0.5);
  return group(
    placed(box(cache, 1, 1, 1, '#f7ead8', 0.06), 0, 0.5, 0),
    placed(box(cache, 1.02, 0.08, 1.02, '#e8b93a', 0.02), 0, 0.82, 0),
    placed(box(cache, 1.02, 0.08, 1.02, '#e8b93a', 0.02), 0, 0.18, 0),
    star,
  );
}

function baskets(cache: StageCache): THREE.Group {
  const g = group();
  for (let k = 0; k < 4; k++) g.add(placed(box(cache, 0.5, 0.18, 0.36, '#cf5f4c', 0.04), 0, 0.09 + k * 0.16, 0));
  return g;
}

function cone(cache: StageCache): THREE.Group {
  const label = textSign(cache, '404', 0.34, 0.16, '#ffffff', '#3a3338');
  label.position.set(0, 0.36, 0.16);
  return group(placed(box(cache, 0.6, 0.05, 0.6, '#e8843a', 0.02), 0, 0.025, 0), placed(cylinder(cache, 0.04, 0.26, 0.7, '#e8843a'), 0, 0.38, 0), label);
}

function banner(cache: StageCache, c: RoomColours): THREE.Group {
  const board = textSign(cache, '%', 0.9, 1.1, c.accent, '#ffffff');
  board.position.set(0, 1.2, 0.06);
  return group(placed(box(cache, 1.0, 1.2, 0.08, '#f7ead8', 0.03), 0, 1.2, 0), board, placed(box(cache, 0.08, 0.6, 0.08, c.wood), 0, 0.3, 0), placed(box(cache, 0.6, 0.05, 0.4, c.wood), 0, 0.025, 0));
}

function video(cache: StageCache): THREE.Group {
  const play = textSign(cache, '▶', 0.5, 0.5, '#2e3a46', '#ffffff');
  play.position.set(0, 1.15, 0.07);
  return group(placed(box(cache, 1.5, 0.9, 0.1, '#2e3a46', 0.03), 0, 1.15, 0), play, placed(box(cache, 0.1, 0.7, 0.1, '#8a8f96'), 0, 0.35, 0), placed(box(cache, 0.7, 0.05, 0.4, '#8a8f96'), 0, 0.025, 0));
}

function recommend(cache: StageCache, c: RoomColours): THREE.Group {
  const g = group(placed(box(cache, 1.6, 1.5, 0.45, c.wood, 0.04), 0, 0.75, -0.05));
  for (let row = 0; row < 2; row++) for (let k = 0; k < 4; k++) g.add(placed(box(cache, 0.26, 0.3, 0.26, bright[(row * 4 + k + 2) % 8]!, 0.04), -0.54 + k * 0.36, 0.5 + row * 0.6, 0.1));
  g.add(placed(textSign(cache, '👍', 0.3, 0.3, '#e8b93a', '#ffffff'), 0.62, 1.4, 0.2));
  return g;
}

function plant(cache: StageCache): THREE.Group {
  const g = group(placed(cylinder(cache, 0.24, 0.18, 0.42, '#c9705a'), 0, 0.21, 0));
  for (let k = 0; k < 6; k++) {
    const leaf = ball(cache, 0.2, k % 2 ? '#6f9a5a' : '#7fae68', 0.6, 1.4, 0.35);
    const a = (k / 6) * Math.PI * 2;
    leaf.position.set(Math.cos(a) * 0.16, 0.72, Math.sin(a) * 0.16);
    leaf.rotation.set(Math.sin(a) * 0.5, 0, -Math.cos(a) * 0.5);
    g.add(leaf);
  }
  return g;
}

const makers: Readonly<Record<string, (cache: StageCache, c: RoomColours) => THREE.Group>> = {
  shelves, mirror, rack, table, kiosk, filters, wishlist, bundle, counter, podium, baskets, cone, banner, video, recommend, plant,
};

/**
 * A fallback shape for a piece, or null for pieces without one. Its plain shapes are drawn as
 * one mesh, shared by every copy of the piece in the build; its signs stay apart.
 */
export function pieceFallback(cache: StageCache, piece: string, colours: RoomColours): THREE.Group | null {
  const make = makers[piece];
  if (!make) return null;
  const key = `fallback-merged/${piece}/${colours.wood}/${colours.base}/${colours.accent}`;
  const material = cache.keep('vertex-colour-matte/1', () => vertexColourMatte(1));
  return mergePlainMeshes(make(cache, colours), material, (merge) => sharedGeometry(cache, key, merge));
}
