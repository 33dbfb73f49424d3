// Small things every figure may carry: the VIP crown, the phone, the blob shadow, the shop
// assistant's music note and the shopping bag.
import * as THREE from 'three';
import type { Visitor } from '../../service/events';
import { ball, box, cylinder, group, placed } from '../kit/primitives';
import { sharedGeometry } from '../kit/materials';
import { makeCanvas } from '../kit/canvas';
import type { StageCache } from '../kit/stageCache';
import { idHash } from '../models/characters';

export const phoneColours = ['#f2b8a2', '#a9d3c8', '#f5d48a', '#c6b8e6', '#9cc3e6', '#f3c4d6'] as const;

/** The crown of a VIP at a figure's height (nothing for anyone else). */
export function vipCrown(cache: StageCache, visitor: Pick<Visitor, 'vip'>, height: number, scale = 1): THREE.Object3D[] {
  if (!visitor.vip) return [];
  const gold = '#e9b83c';
  const crown = group(cylinder(cache, 0.125, 0.11, 0.07, gold));
  for (let k = 0; k < 5; k++) {
    const angle = (k / 5) * Math.PI * 2;
    const [x, z] = [0.1 * Math.cos(angle), 0.1 * Math.sin(angle)];
    crown.add(placed(cylinder(cache, 0.004, 0.042, 0.1, gold), x, 0.075, z));
    crown.add(placed(ball(cache, 0.02, '#f6d470'), x, 0.13, z));
  }
  crown.scale.setScalar(scale);
  crown.position.y = height + 0.035;
  return [crown];
}

/** A phone in a case colour chosen by the visitor id. */
export function phoneFor(cache: StageCache, visitorId: string): THREE.Group {
  const colour = phoneColours[idHash(visitorId) % phoneColours.length]!;
  const screenMaterial = cache.keep('phone-screen', () => new THREE.MeshBasicMaterial({ color: '#cfe8ff' }));
  const screen = new THREE.Mesh(sharedGeometry(cache, 'phone-screen', () => new THREE.PlaneGeometry(0.056, 0.104)), screenMaterial);
  screen.position.z = -0.0085;
  screen.rotation.y = Math.PI; // faces the one holding it
  return group(box(cache, 0.07, 0.125, 0.016, colour, 0.012), screen);
}

export function blobShadow(cache: StageCache): THREE.Mesh {
  const shadowMaterial = cache.keep('blob-shadow', () => {
    const { canvas, ctx } = makeCanvas(64, 64);
    const g = ctx.createRadialGradient(32, 32, 0, 32, 32, 32);
    g.addColorStop(0, 'rgba(70, 44, 30, 0.34)');
    g.addColorStop(0.45, 'rgba(70, 44, 30, 0.16)');
    g.addColorStop(1, 'rgba(70, 44, 30, 0)');
    ctx.fillStyle = g;
    ctx.fillRect(0, 0, 64, 64);
    const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    return new THREE.MeshBasicMaterial({ map: texture, transparent: true, depthWrite: false });
  });
  const mesh = new THREE.Mesh(sharedGeometry(cache, 'blob-shadow', () => new THREE.PlaneGeometry(0.95, 0.95)), shadowMaterial);
  mesh.rotation.x = -Math.PI / 2;
  mesh.position.y = 0.022;
  return mesh;
}

export function musicNote(cache: StageCache): THREE.Sprite {
  const noteTexture = cache.keep('music-note', () => {
    const { canvas, ctx } = makeCanvas(64, 64);
    ctx.fillStyle = '#4a3b46';
    ctx.strokeStyle = '#4a3b46';
    ctx.beginPath();
    ctx.ellipse(24, 47, 11, 8, -0.45, 0, Math.PI * 2);
    ctx.fill();
    ctx.lineWidth = 5;
    ctx.lineCap = 'round';
    ctx.beginPath();
    ctx.moveTo(33, 44);
    ctx.lineTo(33, 9);
    ctx.quadraticCurveTo(38, 21, 50, 24);
    ctx.stroke();
    const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    return texture;
  });
  const sprite = new THREE.Sprite(new THREE.SpriteMaterial({ map: noteTexture, transparent: true, depthWrite: false, opacity: 0 }));
  sprite.scale.setScalar(0.2);
  return sprite;
}

// The branded bag belongs to the shop's boards; until they hand their maker to the stage's
// cache, a plain paper bag stands in.
export function setBagMaker(cache: StageCache, make: () => THREE.Object3D): void {
  cache.bagMaker = make;
}

export function makeBag(cache: StageCache): THREE.Object3D {
  return cache.bagMaker?.() ?? box(cache, 0.3, 0.34, 0.14, '#e3c9a0', 0.02);
}
