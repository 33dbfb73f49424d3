// The two birds perched on the pavement in front of the shop. A click makes one hop.
import * as THREE from 'three';
import { ball, group, placed } from '../kit/primitives';
import type { StageCache } from '../kit/stageCache';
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

/** A small round bird of two colours, about 0.25 tall, facing +z. */
export function builtBird(cache: StageCache, body: string, breast: string): THREE.Group {
  const inner = group(
    placed(ball(cache, 0.08, body, 1, 0.85, 1.3), 0, 0.11, 0),
    placed(ball(cache, 0.055, breast, 1, 1, 0.8), 0, 0.1, 0.05),
    placed(ball(cache, 0.05, body), 0, 0.2, 0.07),
    placed(ball(cache, 0.012, '#e8a33d', 1, 1, 2), 0, 0.2, 0.125),
    placed(ball(cache, 0.03, body, 1.6, 0.4, 1), 0, 0.13, -0.12),
  );
  return group(inner);
}
