// An assistant calling the merchant's attention: which one calls (the nearest in view when the
// call starts), the icon in its bubble, and its wave every few seconds while the call lasts.
import * as THREE from 'three';
import type { Person } from '../people/person';

/** What the calling assistant's bubble says to a screen reader. */
const assistantCallLabel = 'Your assistant has noticed something';
/** Seconds between the calling assistant's waves. */
const waveEvery = 7;

export interface AssistantCallNeeds {
  staff(): readonly Person[];
  /** Shop time in seconds. */
  now(): number;
  /** The camera looking at the shop; none without drawing. */
  camera(): THREE.Camera | null;
  /** The camera's turn around the shop, towards which the assistant waves. */
  theta(): number;
}

export class AssistantCall {
  /** The calling assistant's index, null while none calls. */
  caller: number | null = null;
  private icon: string | null = null;
  private waveAt = 0;
  private readonly needs: AssistantCallNeeds;

  constructor(needs: AssistantCallNeeds) {
    this.needs = needs;
  }

  /** Starts a call with an icon (the same assistant keeps calling while one lasts), or stops it. */
  call(icon: string | null): void {
    const staff = this.needs.staff();
    if (icon && this.icon === null) {
      const old = this.caller === null ? null : staff[this.caller];
      if (old) old.bubble = null;
      this.caller = this.chooseCaller();
      this.waveAt = -Infinity;
    }
    this.icon = icon;
    const caller = this.caller === null ? null : staff[this.caller];
    if (!icon) {
      if (caller) caller.bubble = null;
      this.caller = null;
      return;
    }
    this.step();
  }

  /** While calling the assistant keeps its bubble and waves now and then. */
  step(): void {
    const caller = this.caller === null ? null : this.needs.staff()[this.caller];
    if (!caller || !this.icon) return;
    caller.bubble = { icon: this.icon, label: assistantCallLabel };
    const now = this.needs.now();
    if (now - this.waveAt >= waveEvery) {
      this.waveAt = now;
      const theta = this.needs.theta();
      caller.hello(now, [caller.pos[0] + 10 * Math.sin(theta), caller.pos[1] + 10 * Math.cos(theta)], 1.6);
    }
  }

  /** The assistant nearest the camera among those well inside the view; the first without drawing. */
  private chooseCaller(): number {
    const camera = this.needs.camera();
    if (!camera) return 0;
    let best = 0;
    let bestDistance = Infinity;
    this.needs.staff().forEach((s, i) => {
      const head = new THREE.Vector3(s.root.position.x, s.root.position.y + 1, s.root.position.z);
      const seen = head.clone().project(camera);
      if (Math.abs(seen.x) > 0.8 || Math.abs(seen.y) > 0.8) return;
      const distance = head.distanceTo(camera.position);
      if (distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    });
    return best;
  }
}
