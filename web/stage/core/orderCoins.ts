// The twelve coins thrown from the counter when an order is placed: where coin i is at a time.
export interface Coin {
  angle: number;
  out: number;
  up: number;
  delay: number;
}

export const coinCount = 12;
export const coinLife = 1.3;
const gravity = 6.4;

export function throwCoins(random: () => number): Coin[] {
  return Array.from({ length: coinCount }, (_c, i) => ({
    angle: ((i + 0.8 * random()) / coinCount) * Math.PI * 2,
    out: 0.22 + 0.5 * random(),
    up: 3 + 0.6 * random(),
    delay: 0.12 * random(),
  }));
}

export interface CoinPose {
  x: number;
  y: number;
  z: number;
  spin: [number, number, number];
  scale: number;
}

/** Coin i at t seconds after the throw, relative to its start point. */
export function coinAt(coin: Coin, i: number, t: number): CoinPose {
  const a = t - coin.delay;
  if (a <= 0) return { x: 0, y: 0, z: 0, spin: [0, coin.angle, 1.2], scale: 0 };
  const height = coin.up * a - (gravity / 2) * a * a;
  const rising = coin.up - gravity * a > 0;
  const landed = height <= 0;
  const y = Math.max(0, height);
  const r = coin.out * a;
  const scale = landed ? 0 : Math.min(1, a / 0.08, y / 0.14 + (rising ? 1 : 0));
  return { x: Math.cos(coin.angle) * r, y, z: Math.sin(coin.angle) * r, spin: [a * (8 + i), coin.angle, 1.2], scale };
}
