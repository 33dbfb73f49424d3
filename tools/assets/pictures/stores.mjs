// Store-type pictures, the demo store's logo and its 24 product pictures.
import { storeTypeRender } from './preview.mjs';
import { canvas, roundRect, font } from './canvas.mjs';
import { dot, line } from './glyphs.mjs';
import { shade, mix } from '../paint/colour.mjs';

/** A store type's picture: its corner of the shop, rendered from the type's own models. */
export function storeTypePicture(type) {
  return storeTypeRender(type, 480, 320).toBuffer('image/jpeg', 88);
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
