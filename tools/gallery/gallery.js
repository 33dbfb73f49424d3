// Development gallery: every model of one look, fitted as the page fits them, in a grid.
// Query: look=soft-clay|village, page=n (models per page: per), night=1 for the night glow check.
import * as THREE from 'three';
import { GLTFLoader } from 'three/addons/loaders/GLTFLoader.js';

const q = new URLSearchParams(location.search);
const look = q.get('look') ?? 'soft-clay';
const page = Number(q.get('page') ?? 0), per = Number(q.get('per') ?? 30);
const list = await (await fetch(`/gallery-list.json?look=${look}`)).json();
const items = list.slice(page * per, page * per + per);
document.getElementById('bar').textContent = `${look} — page ${page + 1} of ${Math.ceil(list.length / per)} (${list.length} models)`;

const renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
renderer.setPixelRatio(1);
renderer.setSize(innerWidth, innerHeight);
renderer.outputColorSpace = THREE.SRGBColorSpace;
renderer.toneMapping = THREE.ACESFilmicToneMapping;
renderer.shadowMap.enabled = true;
document.body.appendChild(renderer.domElement);
const scene = new THREE.Scene();
scene.background = new THREE.Color(look === 'village' ? '#e4ead8' : '#f3e9de');
scene.add(new THREE.HemisphereLight('#fff6ea', '#b9a48f', 1.6));
const sun = new THREE.DirectionalLight('#fff1dc', 2.2);
sun.position.set(6, 10, 8); sun.castShadow = true;
sun.shadow.mapSize.set(2048, 2048);
Object.assign(sun.shadow.camera, { left: -20, right: 20, top: 20, bottom: -20 });
scene.add(sun);

const cols = 6, cell = 3.2;
const loader = new GLTFLoader();
const loaded = await Promise.all(items.map((it) => loader.loadAsync(it.url).then((g) => ({ it, g }), () => ({ it, g: null }))));
loaded.forEach(({ it, g }, i) => {
  const x = (i % cols) * cell - ((cols - 1) * cell) / 2, z = Math.floor(i / cols) * cell;
  const label = makeLabel(it.label);
  label.position.set(x, 0.02, z + 1.2);
  scene.add(label);
  if (!g) return;
  const fitted = fit(g.scene, it.h, it.yaw);
  fitted.position.set(x, 0, z);
  // people are drawn larger than they fit in a tile so faces can be judged
  if (it.kind === 'character') fitted.scale.setScalar(1.6);
  scene.add(fitted);
});
const rows = Math.ceil(items.length / cols);
const ground = new THREE.Mesh(new THREE.PlaneGeometry(60, 60), new THREE.MeshStandardMaterial({ color: look === 'village' ? '#d8c9ad' : '#eadccb', roughness: 1 }));
ground.rotation.x = -Math.PI / 2; ground.receiveShadow = true; scene.add(ground);

const camera = new THREE.PerspectiveCamera(30, innerWidth / innerHeight, 0.1, 200);
const midZ = ((rows - 1) * cell) / 2;
camera.position.set(0, 5 + rows * 2.5, midZ + 9 + rows * 3.1);
camera.lookAt(0, 0.5, midZ + 0.3);
if (q.get('night')) { scene.background = new THREE.Color('#1d2233'); sun.intensity = 0.2; }
renderer.render(scene, camera);
document.body.dataset.loaded = String(loaded.filter((l) => l.g).length);
document.body.dataset.failed = loaded.filter((l) => !l.g).map((l) => l.it.label).join(',');
document.body.dataset.ready = '1';

function fit(root, h, yaw) {
  root.rotation.y = yaw; root.updateMatrixWorld(true);
  const box = new THREE.Box3().setFromObject(root);
  root.scale.setScalar(h / (box.max.y - box.min.y)); root.updateMatrixWorld(true);
  const b2 = new THREE.Box3().setFromObject(root);
  root.position.set(-(b2.min.x + b2.max.x) / 2, -b2.min.y, -(b2.min.z + b2.max.z) / 2);
  root.traverse((o) => {
    if (!o.isMesh) return;
    o.castShadow = true; o.receiveShadow = true; o.frustumCulled = false;
    const m = o.material;
    m.metalness = 0; m.roughness = look === 'village' ? 0.9 : 0.82;
    if (look === 'village' && m.map) { m.emissive = new THREE.Color('#ffffff'); m.emissiveMap = m.map; m.emissiveIntensity = 0.38; }
  });
  const g = new THREE.Group(); g.add(root); return g;
}

function makeLabel(text) {
  const cv = document.createElement('canvas'); cv.width = 512; cv.height = 64;
  const c = cv.getContext('2d');
  c.fillStyle = '#4a3f3c'; c.font = 'bold 34px system-ui, sans-serif'; c.textAlign = 'center'; c.fillText(text, 256, 44);
  const tex = new THREE.CanvasTexture(cv); tex.colorSpace = THREE.SRGBColorSpace;
  const m = new THREE.Mesh(new THREE.PlaneGeometry(2.8, 0.35), new THREE.MeshBasicMaterial({ map: tex, transparent: true }));
  m.rotation.x = -Math.PI / 2 + 0.5;
  return m;
}
