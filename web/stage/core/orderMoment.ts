// The moment an order is placed: the shop's lights flash for a second and a half, and coins
// fly up from the counter.
import * as THREE from 'three';
import { coinAt, coinCount, coinLife, throwCoins, type Coin } from './orderCoins';

/** The flash's strength `since` seconds after the order: up in 0.12 s, down over 1.4 s. */
export function orderLift(since: number): number {
  if (!(since >= 0 && since < 1.52)) return 0;
  const ramp = since < 0.12 ? since / 0.12 : Math.max(0, 1 - (since - 0.12) / 1.4);
  return ramp * ramp;
}

export class OrderMoment {
  /** Shop seconds when the last order's flash began. */
  liftAt = -Infinity;
  /** The coins' instances; none without drawing. */
  private mesh: THREE.InstancedMesh | null = null;
  private coins: Coin[] = [];
  private coinsAt = -Infinity;
  private readonly origin = new THREE.Vector3();

  /** Makes the coins, hidden, in the shop's scene. */
  attach(scene: THREE.Scene): void {
    const coins = new THREE.InstancedMesh(
      new THREE.CylinderGeometry(0.075, 0.075, 0.024, 10),
      new THREE.MeshStandardMaterial({ color: '#f5c542', emissive: '#a8741a', emissiveIntensity: 0.55, roughness: 0.35, metalness: 0 }),
      coinCount,
    );
    coins.visible = false;
    coins.frustumCulled = false;
    this.mesh = coins;
    scene.add(coins);
  }

  /** An order now: the flash starts, and the coins fly from the counter when it stands. */
  start(now: number, counter: THREE.Object3D | undefined, random: () => number): void {
    this.liftAt = now;
    if (counter && this.mesh) {
      this.coins = throwCoins(random);
      this.coinsAt = now;
      this.origin.set(counter.position.x, counter.position.y + 1.32, counter.position.z);
    }
  }

  /**
   * Places the coins for shop time `now`, hidden while the counter stands upstairs and the ground
   * floor is shown; answers the flash's strength.
   */
  step(now: number, counterUpstairs: boolean, level: number): number {
    const lift = orderLift(now - this.liftAt);
    const mesh = this.mesh;
    if (!mesh) return lift;
    const t = now - this.coinsAt;
    if (t < 0 || t > coinLife || this.coins.length === 0 || (counterUpstairs && level === 0)) {
      mesh.visible = false;
      return lift;
    }
    mesh.visible = true;
    const m = new THREE.Matrix4();
    const q = new THREE.Quaternion();
    const e = new THREE.Euler();
    this.coins.forEach((coin, i) => {
      const pose = coinAt(coin, i, t);
      e.set(pose.spin[0], pose.spin[1], pose.spin[2]);
      q.setFromEuler(e);
      m.compose(
        new THREE.Vector3(this.origin.x + pose.x, this.origin.y + pose.y, this.origin.z + pose.z),
        q, new THREE.Vector3(pose.scale, pose.scale, pose.scale),
      );
      mesh.setMatrixAt(i, m);
    });
    mesh.instanceMatrix.needsUpdate = true;
    return lift;
  }

  /** Ends a flash and coins under way. */
  end(): void {
    this.liftAt = -Infinity;
    this.coins = [];
    this.hideCoins();
  }

  hideCoins(): void {
    if (this.mesh) this.mesh.visible = false;
  }

  dispose(): void {
    if (!this.mesh) return;
    this.mesh.geometry.dispose();
    (this.mesh.material as THREE.Material).dispose();
    this.mesh.dispose();
    this.mesh = null;
  }
}
