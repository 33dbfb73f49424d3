// A rug painted on a 256 px canvas, clipped to a circle or a rounded square; the village look
// adds woven specks and a dashed stitch. It lies just above the floor.
import * as THREE from 'three';
import { makeCanvas, roundedRect, type Painter } from '../kit/canvas';
import { seededRandom } from '../kit/seededRandom';

export function paintedRug(
  width: number, depth: number, painter: (ctx: Painter) => void, round: boolean, village: boolean,
): { object: THREE.Mesh; trash: Array<{ dispose(): void }> } {
  const { canvas, ctx } = makeCanvas(256, 256);
  ctx.save();
  if (round) {
    ctx.beginPath();
    ctx.arc(128, 128, 125, 0, Math.PI * 2);
  } else roundedRect(ctx, 3, 3, 250, 250, 18);
  ctx.clip();
  painter(ctx);
  if (village) {
    const random = seededRandom(31);
    for (let k = 0; k < 2600; k++) {
      ctx.fillStyle = random() < 0.5 ? 'rgba(255, 255, 255, 0.09)' : 'rgba(40, 20, 10, 0.09)';
      ctx.fillRect(random() * 256, random() * 256, 2, 2);
    }
    ctx.strokeStyle = 'rgba(255, 250, 240, 0.55)';
    ctx.lineWidth = 2;
    ctx.setLineDash([6, 5]);
    ctx.beginPath();
    if (round) ctx.arc(128, 128, 112, 0, Math.PI * 2);
    else roundedRect(ctx, 14, 14, 228, 228, 12);
    ctx.stroke();
    ctx.setLineDash([]);
  }
  ctx.restore();
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  const material = new THREE.MeshStandardMaterial({ map: texture, transparent: true, roughness: 1, depthWrite: true, alphaTest: 0.5 });
  const geometry = new THREE.PlaneGeometry(width, depth);
  const rug = new THREE.Mesh(geometry, material);
  rug.rotation.x = -Math.PI / 2;
  rug.position.y = 0.019;
  rug.receiveShadow = true;
  rug.userData.noShadow = true;
  return { object: rug, trash: [texture, material, geometry] };
}
