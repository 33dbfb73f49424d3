// The floor of the frame benchmark: a bare three.js scene with what the shop draws in a frame
// (triangles, draw calls, lights, shadow maps, pixel ratio, antialiasing, tone mapping) and the
// blurred glass panels the shop's page lays over it, and nothing else. Its gap between frames is
// what a frame costs in this web view when it costs only what it draws.
// Query: tris, calls (a whole frame's, shadow pass included), shadows (0/1), ratio, aa (0/1),
// glass (x,y,w,h;… in CSS pixels), warm and seconds (of measuring).
import * as THREE from 'three';
import { RoomEnvironment } from 'three/examples/jsm/environments/RoomEnvironment.js';

interface FloorResult {
  gapMedianMs: number;
  gaps: number;
  frameMs: number;
  triangles: number;
  calls: number;
  width: number;
  height: number;
}

declare global {
  interface Window {
    floorResult?: FloorResult;
    webkit?: { messageHandlers: { result: { postMessage(text: string): void } } };
  }
}

const query = new URLSearchParams(location.search);
const number = (key: string, fallback: number) => {
  const v = Number(query.get(key));
  return query.has(key) && Number.isFinite(v) ? v : fallback;
};
const shadows = number('shadows', 0) === 1;
const calls = Math.max(2, Math.round(number('calls', 11)));
const triangles = Math.max(100, number('tris', 20_000));
const warmMs = number('warm', 3) * 1000;
const measureMs = number('seconds', 20) * 1000;

document.body.style.cssText = 'margin:0;overflow:hidden;background:#e9e3da';
const renderer = new THREE.WebGLRenderer({ antialias: number('aa', 0) === 1, powerPreference: 'low-power' });
renderer.setPixelRatio(number('ratio', 1));
renderer.setSize(innerWidth, innerHeight);
renderer.shadowMap.enabled = shadows;
renderer.shadowMap.type = THREE.PCFShadowMap;
renderer.toneMapping = THREE.NeutralToneMapping;
renderer.toneMappingExposure = 0.98;
renderer.info.autoReset = false;
// The canvas may leave room at the left (`inset` px) for a panel over the page alone.
const inset = number('inset', 0);
renderer.setSize(innerWidth - inset, innerHeight);
renderer.domElement.style.cssText = `position:fixed;top:0;bottom:0;left:${inset}px;right:0;width:calc(100% - ${inset}px);height:100%`;
document.body.append(renderer.domElement);

// The glass panels, styled as the page's own.
for (const rect of (query.get('glass') ?? '').split(';').filter(Boolean)) {
  const [x, y, w, h] = rect.split(',').map(Number);
  const panel = document.createElement('div');
  panel.style.cssText = `position:fixed;left:${x}px;top:${y}px;width:${w}px;height:${h}px;border-radius:18px;` +
    'background:linear-gradient(160deg,#ffffffb3,#ffffff66 60%,#ffffff80);' +
    '-webkit-backdrop-filter:blur(26px) saturate(1.2);backdrop-filter:blur(26px) saturate(1.2)';
  document.body.append(panel);
}

const scene = new THREE.Scene();
scene.background = new THREE.Color('#e9e3da');
const pmrem = new THREE.PMREMGenerator(renderer);
scene.environment = pmrem.fromScene(new RoomEnvironment(), 0.04).texture;
scene.environmentIntensity = 0.3;
const sky = new THREE.HemisphereLight('#dfe8ff', '#f0c49e', 0.55);
const sun = new THREE.DirectionalLight('#ffd9a8', 2.25);
sun.position.set(22, 17, 7);
sun.target.position.set(7, 0, 5.5);
sun.castShadow = shadows;
sun.shadow.mapSize.set(2048, 2048);
sun.shadow.radius = 6;
Object.assign(sun.shadow.camera, { left: -15, right: 15, top: 13, bottom: -13, near: 1, far: 60 });
scene.add(sky, sun, sun.target);

// The floor takes one call (and none in the shadow pass); every other mesh casts and
// receives, so with shadow maps each costs two calls and its triangles twice.
const floor = new THREE.Mesh(new THREE.PlaneGeometry(16, 13), new THREE.MeshStandardMaterial({ color: '#d8c7ae', roughness: 0.9 }));
floor.rotation.x = -Math.PI / 2;
floor.position.set(7, 0, 5.5);
floor.receiveShadow = shadows;
scene.add(floor);
const meshes = Math.max(1, Math.round(shadows ? (calls - 1) / 2 : calls - 1));
const perMesh = Math.max(8, (triangles - 2) / (meshes * (shadows ? 2 : 1)));
// A sphere of w × h segments has 2 w (h - 1) triangles.
const rows = Math.max(2, Math.round(Math.sqrt(perMesh / 4)) + 1);
const columns = Math.max(3, Math.round(perMesh / (2 * (rows - 1))));
const geometry = new THREE.SphereGeometry(0.35, columns, rows);
const colours = ['#c96f4a', '#5b8fb9', '#e3b448', '#7aa874', '#b07cc6'];
const side = Math.ceil(Math.sqrt(meshes));
for (let i = 0; i < meshes; i++) {
  const mesh = new THREE.Mesh(geometry, new THREE.MeshStandardMaterial({ color: colours[i % colours.length], roughness: 0.6 }));
  mesh.position.set(0.5 + ((i % side) * 13) / side, 0.4, 0.5 + (Math.floor(i / side) * 11) / side);
  mesh.castShadow = shadows;
  mesh.receiveShadow = shadows;
  scene.add(mesh);
}

const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.1, 200);
const fit = () => {
  const aspect = innerWidth / innerHeight;
  const t = Math.max(7.5, 9.375 / aspect);
  Object.assign(camera, { left: -t * aspect, right: t * aspect, top: t, bottom: -t });
  camera.updateProjectionMatrix();
};
camera.position.setFromSpherical(new THREE.Spherical(50, 1, 0.78)).add(new THREE.Vector3(7, 0.9, 4.3));
camera.lookAt(7, 0.9, 4.3);
fit();

const gaps: number[] = [];
let work = 0;
let drawn = 0;
let last = 0;
let started = 0;
const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  const n = s.length;
  return n === 0 ? 0 : n % 2 ? s[(n - 1) / 2]! : (s[n / 2 - 1]! + s[n / 2]!) / 2;
};
const frame = (t: number) => {
  if (!started) started = t;
  const measuring = t - started >= warmMs;
  if (measuring && last) gaps.push(t - last);
  last = t;
  const begun = performance.now();
  for (const mesh of scene.children) if (mesh instanceof THREE.Mesh && mesh !== floor) mesh.rotation.y += 0.02;
  renderer.info.reset();
  renderer.render(scene, camera);
  if (measuring) {
    work += performance.now() - begun;
    drawn += 1;
  }
  if (t - started < warmMs + measureMs) {
    requestAnimationFrame(frame);
    return;
  }
  const result: FloorResult = {
    gapMedianMs: median(gaps), gaps: gaps.length, frameMs: drawn ? work / drawn : 0,
    triangles: renderer.info.render.triangles, calls: renderer.info.render.calls,
    width: innerWidth, height: innerHeight,
  };
  window.floorResult = result;
  window.webkit?.messageHandlers.result.postMessage(JSON.stringify(result));
};
requestAnimationFrame(frame);
