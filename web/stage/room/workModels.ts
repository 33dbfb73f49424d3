// The little models the Shop drawer pictures building work with: a section of floor tiles,
// and a two-storey section with its stairs.
import * as THREE from 'three';
import type { WorkId } from '../interaction/buildingWork';
import { box, group, placed } from '../kit/primitives';
import type { StageCache } from '../kit/stageCache';

const tileColours = ['#e9d9c2', '#d8c3a5'];

function tiles(cache: StageCache, across: number, deep: number): THREE.Group {
  const g = group();
  for (let i = 0; i < across; i++) {
    for (let k = 0; k < deep; k++) g.add(placed(box(cache, 0.96, 0.08, 0.96, tileColours[(i + k) % 2]!, 0.02), i - (across - 1) / 2, 0.04, k - (deep - 1) / 2));
  }
  return g;
}

export function workThumbnailModel(cache: StageCache, id: WorkId): THREE.Object3D {
  if (id !== 'upstairs') return id === 'tiles-wide' ? tiles(cache, 2, 3) : tiles(cache, 3, 2);
  const g = group(tiles(cache, 3, 2), placed(box(cache, 3, 0.14, 2, '#c9a26a', 0.03), 0, 1.6, 0));
  for (let step = 0; step < 6; step++) g.add(placed(box(cache, 0.6, 0.27 * (step + 1), 0.28, '#b98a5a', 0.02), 1.9, 0.135 * (step + 1), 0.85 - step * 0.28));
  return g;
}
