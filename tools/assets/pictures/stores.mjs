// Store-type pictures, the demo store's logo and its 24 product pictures.
import { canvas, roundRect, font } from './canvas.mjs';
import { dot, line } from './glyphs.mjs';
import { shade, mix } from '../paint/colour.mjs';

const typeColours = {
  fashion: '#f0a3ad', beauty: '#f6c1c8', home: '#9cc59a', electronics: '#8fb6e0', food: '#f3a15a', auto: '#bdb5b0',
  music: '#b9a2d8', crafts: '#f6d77e', jewellery: '#7e9fc4', sports: '#7fb77a', pets: '#e0b08a', toys: '#e5806a', general: '#d9c8b0',
};

/** A shop front in the type's colour with its motif in the window. */
export function storeTypePicture(type) {
  const W = 480, H = 320;
  const [cv, c] = canvas(W, H);
  const col = typeColours[type];
  const sky = c.createLinearGradient(0, 0, 0, H); sky.addColorStop(0, shade(col, 0.75)); sky.addColorStop(1, shade(col, 0.45));
  c.fillStyle = sky; c.fillRect(0, 0, W, H);
  c.fillStyle = shade(col, 0.2); c.fillRect(0, H - 40, W, 40);
  // building
  c.fillStyle = '#fbf1e1'; roundRect(c, 70, 60, 340, 230, 18); c.fill();
  for (let i = 0; i < 8; i++) { c.fillStyle = i % 2 ? '#fffaf2' : col; c.beginPath(); c.moveTo(60 + i * 45, 70); c.lineTo(105 + i * 45, 70); c.lineTo(105 + i * 45, 112); c.arc(82.5 + i * 45, 112, 22.5, 0, Math.PI); c.closePath(); c.fill(); }
  c.fillStyle = shade(col, -0.25); roundRect(c, 54, 52, 372, 24, 12); c.fill();
  // window and door
  c.fillStyle = '#e4f2f4'; roundRect(c, 100, 150, 200, 120, 12); c.fill();
  c.fillStyle = shade(col, -0.15); roundRect(c, 320, 160, 64, 110, 10); c.fill();
  c.fillStyle = '#f2c45a'; dot(c, 372, 218, 5);
  c.save(); c.translate(200, 210); motif(c, type, col); c.restore();
  return cv.toBuffer('image/jpeg', 86);
}

function motif(c, type, col) {
  const dark = shade(col, -0.45);
  c.lineWidth = 5; c.lineJoin = 'round'; c.lineCap = 'round'; c.strokeStyle = dark; c.fillStyle = col;
  const fs = () => { c.fill(); c.stroke(); };
  switch (type) {
    case 'fashion': c.beginPath(); [[-20, -45], [-50, -30], [-40, -5], [-28, -12], [-28, 45], [28, 45], [28, -12], [40, -5], [50, -30], [20, -45], [0, -35]].forEach(([x, y]) => c.lineTo(x, y)); c.closePath(); fs(); break;
    case 'beauty': roundRect(c, -38, -10, 30, 55, 6); fs(); roundRect(c, -32, -40, 18, 32, 4); c.fillStyle = '#e0605a'; fs(); c.fillStyle = col; c.beginPath(); c.arc(25, 20, 25, 0, Math.PI * 2); fs(); roundRect(c, 18, -18, 14, 14, 3); fs(); break;
    case 'home': roundRect(c, -60, -5, 120, 40, 14); fs(); roundRect(c, -50, -35, 100, 36, 12); fs(); break;
    case 'electronics': c.beginPath(); c.arc(0, 0, 38, Math.PI, 0); c.stroke(); roundRect(c, -50, -5, 22, 40, 10); fs(); roundRect(c, 28, -5, 22, 40, 10); fs(); break;
    case 'food': c.beginPath(); c.ellipse(0, 10, 58, 30, 0, 0, Math.PI * 2); fs(); for (const x of [-25, 0, 25]) line(c, x - 8, -2, x + 8, 22); break;
    case 'auto': c.beginPath(); c.arc(0, 0, 42, 0, Math.PI * 2); c.fillStyle = '#4a3f3c'; c.fill(); c.fillStyle = '#cfc8c2'; dot(c, 0, 0, 18); break;
    case 'music': c.beginPath(); c.ellipse(-22, 28, 18, 13, -0.4, 0, Math.PI * 2); fs(); c.beginPath(); c.ellipse(28, 18, 18, 13, -0.4, 0, Math.PI * 2); fs(); line(c, -6, 24, -6, -40); line(c, 44, 14, 44, -50); line(c, -6, -40, 44, -50); break;
    case 'crafts': for (const [x, cc] of [[-30, '#e5806a'], [0, '#5fb3ab'], [30, '#f2c45a']]) { c.fillStyle = cc; c.beginPath(); c.arc(x, 15, 22, 0, Math.PI * 2); fs(); } line(c, 10, 0, 50, -45); break;
    case 'jewellery': c.beginPath(); [[-40, -15], [-20, -38], [20, -38], [40, -15], [0, 40]].forEach(([x, y]) => c.lineTo(x, y)); c.closePath(); fs(); line(c, -40, -15, 40, -15); break;
    case 'sports': c.fillStyle = '#ffffff'; c.beginPath(); c.arc(0, 0, 42, 0, Math.PI * 2); fs(); c.fillStyle = dark; c.beginPath(); for (let i = 0; i < 5; i++) { const a = -Math.PI / 2 + (i * 2 * Math.PI) / 5; c.lineTo(Math.cos(a) * 14, Math.sin(a) * 14); } c.closePath(); c.fill(); break;
    case 'pets': dot(c, 0, 18, 24); c.fillStyle = dark; dot(c, 0, 18, 22); for (const [x, y] of [[-30, -14], [-11, -32], [11, -32], [30, -14]]) dot(c, x, y, 11); break;
    case 'toys': for (const [x, y, cc] of [[-30, 20, '#e0605a'], [20, 20, '#8fb6e0'], [-5, -25, '#f2c45a']]) { c.fillStyle = cc; roundRect(c, x - 20, y - 20, 40, 40, 6); fs(); } break;
    default: c.fillStyle = '#e6c9a0'; roundRect(c, -45, -30, 90, 70, 6); fs(); line(c, -45, -8, 45, -8); line(c, 0, -30, 0, -8);
  }
}

/** The demo store's logo: a button with a bramble leaf and the name. */
export function demoLogo({ name, color }) {
  const W = 512, H = 256;
  const [cv, c] = canvas(W, H);
  c.fillStyle = color; dot(c, 110, 128, 84);
  c.fillStyle = '#fbeef3'; for (const [x, y] of [[-22, -22], [22, -22], [-22, 22], [22, 22]]) dot(c, 110 + x, 128 + y, 11);
  c.strokeStyle = '#fbeef3'; c.lineWidth = 6; c.beginPath(); c.arc(110, 128, 70, 0, Math.PI * 2); c.stroke();
  c.fillStyle = '#5f8f52'; c.beginPath(); c.ellipse(175, 60, 34, 15, -0.7, 0, Math.PI * 2); c.fill();
  c.fillStyle = color; c.font = font(800, 56); c.textBaseline = 'middle';
  const [a, b] = name.split(' & ');
  c.fillText(a, 214, 96); c.font = font(700, 40); c.fillStyle = shade(color, 0.25); c.fillText('& ' + b, 218, 160);
  return cv.toBuffer('image/png');
}

/** A product laid flat on a soft background: its garment shape in its first colour. */
export function productPicture({ handle, collection, colour }) {
  const S = 512;
  const [cv, c] = canvas(S, S);
  const bg = c.createLinearGradient(0, 0, 0, S); bg.addColorStop(0, mix(colour, '#fbf6ee', 0.82)); bg.addColorStop(1, mix(colour, '#efe6da', 0.7));
  c.fillStyle = bg; c.fillRect(0, 0, S, S);
  c.save(); c.translate(S / 2, S / 2 + 10);
  c.shadowColor = 'rgba(60,40,30,0.25)'; c.shadowBlur = 24; c.shadowOffsetY = 12;
  c.fillStyle = colour; c.strokeStyle = shade(colour, -0.25); c.lineWidth = 4; c.lineJoin = 'round';
  const kind = handle.includes('scarf') ? 'scarf' : handle.includes('hat') ? 'hat' : handle.includes('tote') ? 'tote'
    : handle.includes('satchel') ? 'satchel' : handle.includes('vest') ? 'vest' : handle.includes('pinafore') ? 'pinafore'
    : collection === 'Dresses' ? 'dress' : collection === 'Outerwear' ? 'coat' : collection === 'Shirts' ? 'shirt' : 'jumper';
  garmentPath(c, kind); c.fill(); c.shadowColor = 'transparent'; c.stroke();
  details(c, kind, colour, handle);
  c.restore();
  return cv.toBuffer('image/jpeg', 84);
}

function garmentPath(c, kind) {
  const P = (pts) => { c.beginPath(); pts.forEach(([x, y]) => c.lineTo(x, y)); c.closePath(); };
  switch (kind) {
    case 'dress': P([[-50, -170], [-80, -150], [-70, -60], [-150, 170], [150, 170], [70, -60], [80, -150], [50, -170], [0, -140]]); break;
    case 'pinafore': P([[-55, -170], [-40, -170], [-40, -80], [40, -80], [40, -170], [55, -170], [70, -40], [-70, -40]]); c.moveTo(-70, -40); c.lineTo(-140, 165); c.lineTo(140, 165); c.lineTo(70, -40); break;
    case 'coat': P([[-60, -180], [-150, -140], [-200, 120], [-150, 135], [-120, -40], [-115, 190], [115, 190], [120, -40], [150, 135], [200, 120], [150, -140], [60, -180], [0, -120]]); break;
    case 'shirt': P([[-55, -170], [-150, -130], [-190, 40], [-140, 55], [-115, -40], [-110, 170], [110, 170], [115, -40], [140, 55], [190, 40], [150, -130], [55, -170], [0, -140]]); break;
    case 'vest': P([[-60, -170], [-70, -80], [-110, -40], [-110, 160], [110, 160], [110, -40], [70, -80], [60, -170], [0, -60]]); break;
    case 'scarf': c.beginPath(); c.roundRect ? c.roundRect(-60, -190, 120, 380, 30) : roundRect(c, -60, -190, 120, 380, 30); break;
    case 'hat': c.beginPath(); c.arc(0, 20, 130, Math.PI, 0); c.lineTo(140, 60); c.lineTo(-140, 60); c.closePath(); break;
    case 'tote': c.beginPath(); roundRect(c, -130, -80, 260, 250, 12); break;
    case 'satchel': c.beginPath(); roundRect(c, -160, -90, 320, 220, 40); break;
    default: P([[-60, -160], [-160, -120], [-200, 110], [-145, 125], [-115, -30], [-115, 160], [115, 160], [115, -30], [145, 125], [200, 110], [160, -120], [60, -160], [0, -130]]);
  }
}

function details(c, kind, colour, handle) {
  const d = shade(colour, -0.22), l = shade(colour, 0.25);
  c.strokeStyle = d; c.lineWidth = 5; c.lineCap = 'round';
  if (kind === 'jumper' || kind === 'vest') {
    for (let x = -60; x <= 60; x += 40) { c.beginPath(); for (let y = -100; y < 150; y += 20) c.lineTo(x + ((y / 20) % 2 ? 8 : -8), y); c.stroke(); }
    c.lineWidth = 10; line(c, -110, 150, 110, 150);
    if (handle.includes('cardigan')) { c.lineWidth = 4; line(c, 0, -130, 0, 160); c.fillStyle = l; for (let y = -90; y < 150; y += 50) dot(c, 12, y, 7); }
  } else if (kind === 'coat') {
    line(c, 0, -120, 0, 190); c.fillStyle = d; for (let y = -60; y < 160; y += 60) dot(c, 20, y, 8);
    if (handle.includes('quilted')) for (let y = -90; y < 190; y += 30) line(c, -110, y, 110, y);
    if (handle.includes('duffle')) for (let y = -60; y < 160; y += 60) { c.fillStyle = '#efe4cf'; roundRect(c, 12, y - 6, 26, 12, 6); c.fill(); }
  } else if (kind === 'shirt') {
    line(c, 0, -140, 0, 170); c.fillStyle = l; for (let y = -100; y < 170; y += 45) dot(c, 10, y, 6);
    if (handle.includes('striped')) { c.strokeStyle = '#ffffff'; c.lineWidth = 7; for (let x = -100; x <= 100; x += 28) line(c, x, -120, x, 165); }
    c.strokeStyle = d; c.lineWidth = 5; line(c, -55, -170, -20, -120); line(c, 55, -170, 20, -120);
  } else if (kind === 'dress' || kind === 'pinafore') {
    line(c, -70, -60, 70, -60);
    if (handle.includes('sprig') || handle.includes('clover') || handle.includes('briar')) { c.fillStyle = l; for (let i = 0; i < 40; i++) dot(c, -120 + ((i * 53) % 240), -40 + ((i * 37) % 200), 5); }
    if (handle.includes('tiered')) for (const y of [20, 90]) line(c, -110 - (y - 20) * 0.3, y, 110 + (y - 20) * 0.3, y);
  } else if (kind === 'scarf') {
    c.strokeStyle = d; for (let y = -160; y < 190; y += 40) line(c, -60, y, 60, y); for (let x = -40; x <= 40; x += 40) line(c, x, -190, x, 190);
    c.lineWidth = 3; for (let x = -50; x <= 50; x += 14) { line(c, x, 190, x, 215); line(c, x, -190, x, -215); }
  } else if (kind === 'hat') {
    c.fillStyle = shade(colour, 0.15); dot(c, 0, -125, 40); c.lineWidth = 14; c.strokeStyle = d; line(c, -138, 40, 138, 40);
  } else if (kind === 'tote') {
    c.lineWidth = 10; c.beginPath(); c.arc(0, -80, 60, Math.PI, 0); c.stroke();
    c.fillStyle = '#7f2f53'; c.font = font(700, 30); c.textAlign = 'center'; c.fillText('B&B', 0, 50);
  } else if (kind === 'satchel') {
    c.fillStyle = shade(colour, -0.1); roundRect(c, -160, -90, 320, 110, 40); c.fill(); c.fillStyle = '#d9b25a'; roundRect(c, -20, 0, 40, 30, 6); c.fill();
    c.lineWidth = 12; c.strokeStyle = shade(colour, -0.3); c.beginPath(); c.arc(0, -90, 140, Math.PI * 1.05, Math.PI * 1.95); c.stroke();
  }
}
