// The two birds perched on the pavement in front of the shop. A click makes one hop.
import * as THREE from 'three';
import { group } from '../kit/primitives';
import { BirdHop } from './birdHop';

export class Bird {
  private readonly hop = new BirdHop();
  readonly body: THREE.Object3D;
  private readonly heading: number;
  private readonly baseY: number;

  constructor(readonly object: THREE.Object3D) {
    this.body = object.children[0] ?? object;
    this.heading = object.rotation.y;
    this.baseY = object.position.y;
    object.userData.bird = this;
  }

  get busy(): boolean {
    return this.hop.busy;
  }

  poke(calm: boolean): boolean {
    return this.hop.poke(calm);
  }

  step(seconds: number): void {
    this.hop.step(seconds);
    const pose = this.hop.pose();
    this.object.position.y = this.baseY + pose.y;
    this.object.rotation.y = this.heading + pose.turn;
    this.body.scale.set(1 / Math.sqrt(pose.squashY), pose.squashY, 1 / Math.sqrt(pose.squashY));
    this.body.rotation.x = -pose.tail * 0.3;
  }
}

/** A small round bird of two colours, about 0.25 tall, facing +z; its own resources go to `trash`. */
export function builtBird(body: string, breast: string, trash: Array<{ dispose(): void }>): THREE.Group {
  const sphere = new THREE.SphereGeometry(1, 14, 10);
  const paints = new Map<string, THREE.MeshStandardMaterial>();
  const paint = (colour: string) => {
    let m = paints.get(colour);
    if (!m) {
      m = new THREE.MeshStandardMaterial({ color: colour, roughness: 0.8 });
      paints.set(colour, m);
      trash.push(m);
    }
    return m;
  };
  trash.push(sphere);
  const part = (r: number, colour: string, x: number, y: number, z: number, sx = 1, sy = 1, sz = 1) => {
    const m = new THREE.Mesh(sphere, paint(colour));
    m.scale.set(r * sx, r * sy, r * sz);
    m.position.set(x, y, z);
    return m;
  };
  const inner = group(
    part(0.08, body, 0, 0.11, 0, 1, 0.85, 1.3),
    part(0.055, breast, 0, 0.1, 0.05, 1, 1, 0.8),
    part(0.05, body, 0, 0.2, 0.07),
    part(0.012, '#e8a33d', 0, 0.2, 0.125, 1, 1, 2),
    part(0.03, body, 0, 0.13, -0.12, 1.6, 0.4, 1),
  );
  return group(inner);
}
