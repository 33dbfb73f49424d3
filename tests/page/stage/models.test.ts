import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { characterFor, genderOfName, idHash } from '../../../web/stage/models/characters';
import { fitModel } from '../../../web/stage/models/fitModel';
import { composeHeroTable, loadModels } from '../../../web/stage/models/modelSet';
import { findTableTop, addTableCard } from '../../../web/stage/models/tableTop';
import { lookModelNames, modelFit, propModels, villagePropModels } from '../../../web/stage/models/modelTables';
import { womanNames, manNames } from '../../../web/stage/models/names';
import { freshStageState } from '../../../web/stage/core/stageState';
import type { StageCache } from '../../../web/stage/kit/stageCache';
import { installCanvas } from './fixtures/canvasShim';

beforeAll(installCanvas);

let cache: StageCache;
beforeEach(() => {
  cache = freshStageState().cache;
});

const visitor = (id: string, name: string | null = null) => ({ id, name });

describe('characterFor', () => {
  it.each<[string, string | null, string, string]>([
    // h("a") = 97: women 97 % 5 = 2, village women 97 % 4 = 1, anyone 97 % 9 = 7.
    ['a', 'Maria Lopez', 'soft-clay', 's4'],
    ['a', 'Maria Lopez', 'village', 's3'],
    ['a', null, 'soft-clay', 's8'],
    ['a', 'Dr Maria', 'soft-clay', 's8'],
    ['a', 'Мария', 'village', 's8'],
    ['a', '   ', 'soft-clay', 's8'],
    ['a', 'JOHN', 'soft-clay', 's5'], // men shopper s5 s6 s9: 97 % 4 = 1
    ['a', "O'Neil-Maria", 'soft-clay', 's8'], // first word reads "oneilmaria": unknown
    ['ab', null, 'soft-clay', 'shopper'], // 97 × 31 + 98 = 3105, 3105 % 9 = 0
    ['a', 'Maria', 'unknown-look', 's8'],
  ])('id %s, name %s, look %s wears %s', (id, name, look, expected) => {
    expect(characterFor(visitor(id, name), look)).toBe(expected);
  });

  it('hashes UTF-16 code units, not code points, for characters outside the basic range', () => {
    // U+1F600 is the pair D83D DE00: 55357 × 31 + 56832 = 1772899, and 1772899 % 9 = 7.
    expect(idHash('\u{1F600}')).toBe(1772899);
    expect(characterFor(visitor('\u{1F600}'), 'soft-clay')).toBe('s8');
  });

  it('keeps the hash unsigned 32-bit on long ids', () => {
    const id = 'visitor-0123456789-abcdefghijklmnopqrstuvwxyz-\u{1F600}';
    let reference = 0n;
    for (let i = 0; i < id.length; i++) reference = (reference * 31n + BigInt(id.charCodeAt(i))) % 2n ** 32n;
    expect(idHash(id)).toBe(Number(reference));
  });

  it('always gives Maria one of the women in each look', () => {
    for (let i = 0; i < 50; i++) {
      expect(['s2', 's3', 's4', 's7', 's8']).toContain(characterFor(visitor(`v${i}`, 'Maria'), 'soft-clay'));
      expect(['shopper', 's3', 's5', 's7']).toContain(characterFor(visitor(`v${i}`, 'Maria'), 'village'));
    }
  });

  it('knows the name lists', () => {
    expect([womanNames.size, manNames.size]).toEqual([330, 264]);
    expect(genderOfName('  zoey  smith')).toBe('woman');
    expect(genderOfName('Zane')).toBe('man');
    expect(genderOfName(null)).toBeNull();
  });
});

describe('model tables', () => {
  it('loads exactly the names of each look', () => {
    expect(lookModelNames('soft-clay')).toHaveLength(70);
    expect(lookModelNames('village')).toHaveLength(91);
    expect(lookModelNames('gothic')).toEqual([]);
    expect(Object.keys(propModels)).toHaveLength(70);
    expect(Object.keys(villagePropModels)).toHaveLength(91);
  });
  it('answers the look table first', () => {
    expect(modelFit('village', 'kiosk')).toEqual({ h: 1.3, yaw: Math.PI });
    expect(modelFit('soft-clay', 'counter')).toEqual({ h: 1.2, yaw: -Math.PI / 2 });
    expect(modelFit('soft-clay', 'lamp')).toBeUndefined();
  });
});

function boxMesh(w: number, h: number, d: number, x = 0, y = 0, z = 0, material?: THREE.Material): THREE.Mesh {
  const mesh = new THREE.Mesh(new THREE.BoxGeometry(w, h, d), material ?? new THREE.MeshStandardMaterial({ metalness: 0.7, roughness: 0.2 }));
  mesh.position.set(x, y, z);
  return mesh;
}

const boxOf = (o: THREE.Object3D) => {
  o.updateMatrixWorld(true);
  return new THREE.Box3().setFromObject(o);
};

describe('fitModel', () => {
  it('scales to the height, centres the footprint and stands on y = 0', () => {
    const scene = new THREE.Group();
    scene.position.set(5, 3, -2);
    scene.add(boxMesh(2, 4, 1, 1, 7, 3));
    const fitted = fitModel(cache, scene, 1.3, 0, 'soft-clay');
    const box = boxOf(fitted);
    expect(box.max.y - box.min.y).toBeCloseTo(1.3);
    expect(box.min.y).toBeCloseTo(0);
    expect((box.min.x + box.max.x) / 2).toBeCloseTo(0);
    expect((box.min.z + box.max.z) / 2).toBeCloseTo(0);
    expect(box.max.x - box.min.x).toBeCloseTo(2 * (1.3 / 4));
    expect(fitted.children[0]).toBe(scene);
  });

  it('turns by the yaw before measuring', () => {
    const scene = new THREE.Group();
    scene.add(boxMesh(2, 4, 1, 3, 0, 0));
    const box = boxOf(fitModel(cache, scene, 2, Math.PI / 2, 'soft-clay'));
    expect(box.max.x - box.min.x).toBeCloseTo(0.5);
    expect(box.max.z - box.min.z).toBeCloseTo(1);
    expect((box.min.x + box.max.x) / 2).toBeCloseTo(0);
    expect((box.min.z + box.max.z) / 2).toBeCloseTo(0);
  });

  it('makes every mesh cast and receive shadows and keeps skinned meshes from culling', () => {
    const scene = new THREE.Group();
    const geometry = new THREE.BoxGeometry(1, 1, 1);
    const count = geometry.getAttribute('position').count;
    geometry.setAttribute('skinIndex', new THREE.Uint16BufferAttribute(new Uint16Array(count * 4), 4));
    geometry.setAttribute('skinWeight', new THREE.Float32BufferAttribute(new Float32Array(count * 4).map((_v, i) => (i % 4 === 0 ? 1 : 0)), 4));
    const skinned = new THREE.SkinnedMesh(geometry, new THREE.MeshStandardMaterial());
    const bone = new THREE.Bone();
    skinned.add(bone);
    skinned.bind(new THREE.Skeleton([bone]));
    scene.add(boxMesh(1, 1, 1), skinned);
    fitModel(cache, scene, 1, 0, 'soft-clay');
    scene.traverse((n) => {
      if ((n as THREE.Mesh).isMesh) expect([n.castShadow, n.receiveShadow]).toEqual([true, true]);
    });
    expect(skinned.frustumCulled).toBe(false);
  });

  it('prepares materials for each look', () => {
    const clay = boxMesh(1, 1, 1);
    fitModel(cache, new THREE.Group().add(clay), 1, 0, 'soft-clay');
    const m = clay.material as THREE.MeshStandardMaterial;
    expect([m.metalness, m.roughness]).toEqual([0, 0.82]);

    const texture = new THREE.Texture();
    const painted = boxMesh(1, 1, 1, 0, 0, 0, new THREE.MeshStandardMaterial({ map: texture, metalness: 0.5, roughnessMap: texture }));
    fitModel(cache, new THREE.Group().add(painted), 1, 0, 'village');
    const v = painted.material as THREE.MeshStandardMaterial;
    expect(v.emissiveMap).toBe(texture);
    expect(v.emissive.getHexString()).toBe('ffffff');
    expect(cache.night.glowBase(v)).toBe(0.38);
    expect([v.metalness, v.roughness, v.roughnessMap, texture.anisotropy]).toEqual([0, 0.9, null, 4]);
  });
});

/** A table: a top 2 × 0.3 × 1.2 from y 0.5 to 0.8 on four legs, optionally with a card on it. */
function syntheticTable(withCard: boolean): THREE.Group {
  const table = new THREE.Group();
  table.add(boxMesh(2, 0.3, 1.2, 0, 0.65, 0));
  for (const [x, z] of [[-0.9, -0.5], [0.9, -0.5], [-0.9, 0.5], [0.9, 0.5]] as const) table.add(boxMesh(0.1, 0.5, 0.1, x, 0.25, z));
  if (withCard) table.add(boxMesh(0.3, 0.25, 0.05, 0.7, 0.925, 0.4));
  return table;
}

describe('findTableTop', () => {
  it('finds the top of a bare table and no card', () => {
    const top = findTableTop(syntheticTable(false));
    expect(top.y).toBeCloseTo(0.8);
    expect(top.centre[0]).toBeCloseTo(0);
    expect(top.centre[1]).toBeCloseTo(0);
    expect(top.width).toBeCloseTo(1.2);
    expect(top.card).toBeNull();
  });

  it('finds the card standing on a table', () => {
    const top = findTableTop(syntheticTable(true));
    expect(top.y).toBeCloseTo(0.8);
    expect(top.card).not.toBeNull();
    const card = top.card!;
    expect(card.containsPoint(new THREE.Vector3(0.7, 0.9, 0.4))).toBe(true);
    expect(card.containsPoint(new THREE.Vector3(0, 0.9, 0))).toBe(false);
    expect(card.min.y).toBeCloseTo(0.812);
  });

  it('puts the painted card on the table edge, facing out', () => {
    const table = syntheticTable(false);
    expect(addTableCard(cache, table, 0.8)).toBe(true);
    const card = table.children.at(-1)!;
    expect(card.position.y).toBeCloseTo(0.66);
    // The ray along x = z meets the top's front face (z = 0.6) at x = 0.6; the card sits 0.012 out.
    expect(card.position.x).toBeCloseTo(0.6);
    expect(card.position.z).toBeCloseTo(0.612);
    expect(card.rotation.y).toBeCloseTo(0);
    expect(addTableCard(cache, new THREE.Group(), 0.8)).toBe(false);
  });

  it('stands the hero on the table top within its width', () => {
    const hero = new THREE.Group().add(boxMesh(1, 0.72, 0.5, 0, 0.36, 0));
    const group = composeHeroTable(cache, 'soft-clay', 'toys', hero, syntheticTable(true));
    const [table, item] = group.children as [THREE.Object3D, THREE.Object3D];
    const box = boxOf(item);
    expect(box.min.y).toBeCloseTo(0.8);
    expect(box.max.x - box.min.x).toBeCloseTo(Math.min(0.9 / 0.72, (1.2 * 0.88) / 1));
    // The table's own card is hidden and the painted one added.
    expect(table.children.length).toBe(7);
    const noTable = composeHeroTable(cache, 'village', 'toys', hero, null);
    expect(boxOf(noTable).max.y).toBeCloseTo(0.8);
  });
});

describe('loadModels', () => {
  it('never rejects: missing files leave the set empty', async () => {
    const set = await loadModels(cache, 'soft-clay');
    expect(set.props.size).toBe(0);
    expect(set.shoppers).toEqual([]);
    expect(set.staff).toBeNull();
    expect(await loadModels(cache, 'soft-clay', 'fashion')).toBe(set);
    const village = await loadModels(cache, 'village', 'food');
    expect(village.props.size).toBe(0);
    expect((await loadModels(cache, 'no-such-look', 'home')).props.size).toBe(0);
  });
});

describe('the character a visitor wears', () => {
  it('is chosen for the look asked for', () => {
    expect(characterFor(visitor('a', 'Maria'), 'soft-clay')).toBe('s4');
    expect(characterFor(visitor('a', 'Maria'), 'village')).toBe('s3');
  });
});
