// People never stand inside each other: every close pair on one floor is pushed apart, the one
// of lower rank moving alone (a walking shopper gives way to a standing one, a standing one to
// one who sits or an assistant at home).
import type { Person } from './person';

export const personGap = 0.64;
const push = 0.45;

function rank(p: Person): number {
  if (p.staff) return p.away ? 1 : 2;
  if (p.seated) return 2;
  return p.walking ? 0 : 1;
}

const skips = (p: Person) => p.onStairs || (!p.staff && p.leaving);

export function keepApart(shoppers: readonly Person[], staff: readonly Person[]): void {
  const all = [...shoppers, ...staff];
  for (let i = 0; i < all.length; i++) {
    const a = all[i]!;
    if (skips(a)) continue;
    for (let j = i + 1; j < all.length; j++) {
      const b = all[j]!;
      if (skips(b) || a.floor !== b.floor) continue;
      let dx = b.root.position.x - a.root.position.x;
      let dz = b.root.position.z - a.root.position.z;
      let distance = Math.hypot(dx, dz);
      if (distance >= personGap) continue;
      if (distance < 1e-6) {
        // Exactly on top of each other: part along a direction of their own.
        dx = Math.cos(2.4 * i + j);
        dz = Math.sin(2.4 * i + j);
        distance = 0;
      } else {
        dx /= distance;
        dz /= distance;
      }
      const total = (personGap - distance) * push;
      const ra = rank(a);
      const rb = rank(b);
      const shareA = ra < rb ? 1 : ra > rb ? 0 : 0.5;
      const shareB = 1 - shareA;
      if (shareA > 0 && !a.seated) {
        a.root.position.x -= dx * total * shareA;
        a.root.position.z -= dz * total * shareA;
      }
      if (shareB > 0 && !b.seated) {
        b.root.position.x += dx * total * shareB;
        b.root.position.z += dz * total * shareB;
      }
    }
  }
}
