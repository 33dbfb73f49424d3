// The shop's front door and its bell: the door opens for whoever comes near it or while it is
// held open, and the bell swings out its ring.
import type { Point } from '../layout/layoutTables';
import type { ShopBuild } from '../room/buildShop';

/** Whether someone stands near enough the door, inside or out, for it to open. */
function nearDoor([x, z]: Point): boolean {
  return x > -2 && x < 1.7 && Math.abs(z - 9.5) <= 1.3;
}

export class ShopDoor {
  /** How far the door stands open, 0 to 1. */
  open = 0;
  /** Seconds the door is still held open, whoever stands near it. */
  held = 0;
  /** Seconds of the bell's swing still to come. */
  bellSwing = 0;

  /** Rings the bell. */
  ring(): void {
    this.bellSwing = 1.2;
  }

  step(dt: number, people: Iterable<{ pos: Point }>, shop: ShopBuild | null): void {
    this.held = Math.max(0, this.held - dt);
    let wanted = this.held > 0;
    if (!wanted) {
      for (const p of people) {
        if (nearDoor(p.pos)) {
          wanted = true;
          break;
        }
      }
    }
    const target = wanted ? 1 : 0;
    const rate = wanted ? Math.min(1, 9 * dt) : Math.min(1, 4 * dt);
    this.open += (target - this.open) * rate;
    shop?.openDoor(this.open);
    if (this.bellSwing > 0) {
      this.bellSwing = Math.max(0, this.bellSwing - dt);
      if (shop) shop.bell.rotation.x = Math.sin(22 * this.bellSwing) * 0.5 * this.bellSwing;
    }
  }
}
