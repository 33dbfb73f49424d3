// Development page for reviewing the stage's kit by eye: the default floor with its pieces in
// one look (query "look") and a row of figures in all twenty poses. Never packaged.
import * as THREE from 'three';
import { box, placed } from '../../../../web/stage/kit/primitives';
import { contactShadow } from '../../../../web/stage/kit/lighting';
import { paintedBox } from '../../../../web/stage/kit/paintedShapes';
import { flagstoneMaterial, paintedMaterial, tintRoom, defaultPlanks } from '../../../../web/stage/kit/materials';
import { lampGlow, makeLights, roomEnvironment, setToneMapping } from '../../../../web/stage/kit/lighting';
import { addGlassGlow, addWindowGlow } from '../../../../web/stage/kit/night';
import { addClothTint } from '../../../../web/stage/kit/clothTint';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { composeHeroTable } from '../../../../web/stage/models/modelSet';
import { tableStand } from '../../../../web/stage/models/tableTop';
import { palette } from '../../../../web/stage/kit/palette';
import { applyStationLook, defaultPieces, freshLayout, pieceCounts, piecePose, pieceTiles, stationPlace, stationPiece } from '../../../../web/stage/layout';
import { queueSpots } from '../../../../web/stage/paths/spots';
import { findPath } from '../../../../web/stage/paths/findPath';
import { loadModels } from '../../../../web/stage/models/modelSet';
import { characterFor } from '../../../../web/stage/models/characters';
import { ModelFigure } from '../../../../web/stage/figures/modelFigure';
import { BlockFigure } from '../../../../web/stage/figures/blockFigure';
import { poseNames } from '../../../../web/stage/figures/poseAngles';
import { visitorLookFor, type Visitor } from '../../../../web/service/events';

declare global {
  interface Window {
    review?: { ready: boolean; models: number; characters: number; error?: string; show?: (view: string) => void };
  }
}

const params = new URLSearchParams(location.search);
const look = params.get('look') === 'village' ? 'village' : 'soft-clay';
window.review = { ready: false, models: 0, characters: 0 };

async function main(): Promise<void> {
  const layout = freshLayout(null);
  const { cache, night } = freshStageState();
  applyStationLook(layout, look, 'fashion');
  const host = document.getElementById('stage')!;
  const renderer = new THREE.WebGLRenderer({ antialias: true });
  renderer.setPixelRatio(1);
  renderer.setSize(host.clientWidth, host.clientHeight);
  renderer.shadowMap.enabled = true;
  renderer.shadowMap.type = THREE.PCFShadowMap;
  setToneMapping(renderer);
  host.appendChild(renderer.domElement);

  const scene = new THREE.Scene();
  scene.background = new THREE.Color('#ecdccb');
  scene.environment = roomEnvironment(renderer);
  scene.environmentIntensity = 0.3;
  const W = layout.shopWidth;
  const D = layout.shopDepth;
  scene.add(...makeLights(W, D));

  // Floor: painted planks in the village look, matte tiles in soft clay.
  if (look === 'village') {
    tintRoom(cache, '#ffffff', defaultPlanks);
    const floor = new THREE.Mesh(new THREE.PlaneGeometry(W, D), paintedMaterial(cache, 'planks'));
    floor.rotation.x = -Math.PI / 2;
    floor.position.set(W / 2, 0, D / 2);
    floor.receiveShadow = true;
    scene.add(floor);
    const street = new THREE.Mesh(new THREE.PlaneGeometry(W + 8, 3), flagstoneMaterial(cache));
    street.rotation.x = -Math.PI / 2;
    street.position.set(W / 2, -0.01, D + 1.5);
    scene.add(street);
    scene.add(placed(paintedBox(cache, W, 0.5, 0.2, 'timber'), W / 2, 0.25, -0.1));
  } else {
    for (let x = 0; x < W; x++) {
      for (let z = 0; z < D; z++) {
        const tile = placed(box(cache, 0.98, 0.04, 0.98, (x + z) % 2 ? palette.cream : palette.plaster, 0.02), x + 0.5, -0.02, z + 0.5);
        tile.receiveShadow = true;
        scene.add(tile);
      }
    }
    scene.add(placed(box(cache, W, 0.5, 0.2, palette.tealPale), W / 2, 0.25, -0.1));
  }

  // Blocked tiles, station spots and the till queue, drawn flat so the layout can be checked.
  for (const key of layout.blocked[0]) {
    const [x, z] = key.split(',').map(Number) as [number, number];
    scene.add(placed(box(cache, 0.9, 0.01, 0.9, '#d98c7a', 0, 0.45), x + 0.5, 0.01, z + 0.5));
  }
  for (const station of Object.keys(stationPiece)) {
    for (const [x, z] of stationPlace(layout, station).spots) scene.add(placed(box(cache, 0.16, 0.02, 0.16, palette.teal, 0), x, 0.02, z));
  }
  for (const [x, z] of queueSpots(layout)) scene.add(placed(box(cache, 0.2, 0.03, 0.2, palette.mustard, 0), x, 0.03, z));
  for (const [x, z] of findPath(layout, [-3.6, 9.5], [12.2, 5.5])) scene.add(placed(box(cache, 0.1, 0.05, 0.1, palette.slate, 0), x, 0.05, z));

  const set = await loadModels(cache, look, 'fashion');
  window.review!.models = set.props.size;
  window.review!.characters = set.shoppers.length;

  defaultPieces.forEach((def, index) => {
    if (!pieceCounts(layout, index)) return;
    const [x, z, yaw] = piecePose(layout, index);
    const model = set.props.get(def.piece);
    const holder = new THREE.Group();
    if (model) {
      const object = model.clone();
      object.rotation.y = yaw;
      holder.add(object, contactShadow(cache, 1.2, 1.2));
      holder.position.set(x, 0, z);
    } else {
      // Stand-in: a box over the tiles the piece covers where it stands.
      const tiles = pieceTiles(layout, index);
      const xs = tiles.map((t) => t[0]);
      const zs = tiles.map((t) => t[1]);
      const x0 = Math.min(...xs);
      const z0 = Math.min(...zs);
      const w = Math.max(...xs) - x0 + 0.8;
      const d = Math.max(...zs) - z0 + 0.8;
      holder.add(placed(box(cache, w, 1, d, palette.wood), x0 + 0.1 + w / 2, 0.5, z0 + 0.1 + d / 2));
    }
    holder.traverse((n) => { if ((n as THREE.Mesh).isMesh) n.castShadow = true; });
    scene.add(holder);
  });

  // A row of figures in all twenty poses along the front of the floor.
  const basket = set.props.get('basket-full') ?? null;
  // A row of figures in all twenty poses along the front of the floor; the block figures,
  // the fallback when no character loads, stand in a scene of their own.
  const blockScene = new THREE.Scene();
  blockScene.background = new THREE.Color('#ecdccb');
  blockScene.add(...makeLights(W, D), new THREE.AmbientLight('#ffffff', 0.6));
  poseNames.forEach((pose, i) => {
    const id = `review-${i}`;
    const visitor: Visitor = {
      id, name: i % 2 ? 'Maria' : 'John', email: null, returning: i % 3 === 0, device: i % 2 ? 'mobile' : 'desktop',
      source: 'direct', vip: i % 5 === 0, lifetimeSpend: 0, orders: 0, look: visitorLookFor(id),
    };
    const character = set.byName.get(characterFor(visitor, look)) ?? set.shoppers[0];
    const block = new BlockFigure(cache, visitor, i === 19);
    const figures = character ? [new ModelFigure(cache, character, visitor, false, basket), block] : [block];
    figures.forEach((figure, k) => {
      if (pose === 'hold') figure.carry('basket', true);
      if (pose === 'celebrate') figure.carry('bag', true);
      figure.pose(pose, 0.4, 1);
      figure.root.position.set(W / 2 + (i - 9.5) * 0.75, 0, D + 1);
      figure.root.scale.setScalar(0.85);
      (k === 0 ? scene : blockScene).add(figure.root);
    });
  });

  // The shader patches, compiled for real: painted windows and lamp glass at dusk, store-tinted
  // cloth, and a table whose own card is cut away under a painted one.
  const side = W + 1.5;
  const windowWall = paintedBox(cache, 1.6, 1.4, 0.2, 'plaster');
  const pane = placed(box(cache, 0.6, 0.6, 0.05, '#3a3a3a', 0.01), 0, 0.1, 0.12);
  const wall = placed(new THREE.Group().add(windowWall, pane), side, 0.7, 1.5);
  addWindowGlow(night, wall);
  scene.add(wall);
  const lamp = new THREE.Group().add(
    placed(new THREE.Mesh(new THREE.CylinderGeometry(0.05, 0.05, 1.6), new THREE.MeshStandardMaterial({ color: '#333333' })), 0, 0.8, 0),
    placed(new THREE.Mesh(new THREE.BoxGeometry(0.35, 0.45, 0.35), new THREE.MeshStandardMaterial({ color: '#fff5e0' })), 0, 1.8, 0),
  );
  lamp.position.set(side, 0, 3.5);
  addGlassGlow(night, lamp);
  scene.add(lamp, placed(lampGlow(cache, 1.2), side, 0.87 * 2.03, 3.5));
  const cloth = new THREE.Mesh(new THREE.BoxGeometry(1, 1.2, 0.6), new THREE.MeshStandardMaterial({ color: '#f0f0ee' }));
  addClothTint(night.cloth, cloth.material, new THREE.Vector3(-1, -1, -1), new THREE.Vector3(1, 1, 1));
  night.cloth.setClothTint('#c2410c');
  scene.add(placed(cloth, side, 0.6, 5.5));
  const cardTable = new THREE.Group().add(
    placed(new THREE.Mesh(new THREE.BoxGeometry(1.4, 0.3, 1), new THREE.MeshStandardMaterial({ color: palette.woodPale })), 0, 0.65, 0),
    placed(new THREE.Mesh(new THREE.BoxGeometry(0.3, 0.25, 0.05), new THREE.MeshStandardMaterial({ color: palette.rose })), 0.45, 0.925, 0.3),
    placed(new THREE.Mesh(new THREE.BoxGeometry(0.9, 0.5, 0.6), new THREE.MeshStandardMaterial({ color: palette.woodDark })), 0, 0.25, 0),
  );
  const hero = new THREE.Group().add(placed(new THREE.Mesh(new THREE.SphereGeometry(0.36, 18, 12), new THREE.MeshStandardMaterial({ color: palette.sage })), 0, 0.36, 0));
  scene.add(placed(composeHeroTable(cache, look, 'toys', hero, cardTable), side, 0, 7.8));
  scene.add(placed(composeHeroTable(cache, look, 'home', hero, tableStand()), side, 0, 9.8));
  night.set(look === 'village' ? 0.7 : 0.3);
  night.lamps.set(1);

  const aspect = host.clientWidth / host.clientHeight;
  const show = (view: string) => {
    const figuresView = view === 'figures' || view === 'blocks';
    const span = figuresView ? 5.2 : 8;
    const camera = new THREE.OrthographicCamera(-span * aspect, span * aspect, span, -span, 0.1, 200);
    if (figuresView) {
      // Straight at the row from the front, a little from above.
      camera.position.set(W / 2, 8, D + 40);
      camera.lookAt(W / 2, 0.6, D + 1);
    } else {
      camera.position.set(W / 2 + 30, 26, D / 2 + 30);
      camera.lookAt(W / 2 - 1, 0.5, D / 2 + 0.5);
    }
    renderer.render(view === 'blocks' ? blockScene : scene, camera);
  };
  show(params.get('view') ?? 'floor');
  window.review!.show = show;
  window.review!.ready = true;
}

main().catch((error: unknown) => {
  window.review = { ready: true, models: 0, characters: 0, error: String(error) };
});
