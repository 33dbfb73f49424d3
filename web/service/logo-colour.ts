// A store's brand colour read from its logo: the most common strong colour among the logo's
// opaque, coloured pixels, drawn small. Cached per logo address with no expiry.
import { readStored, writeStored, type KeyValueStorage } from '../settings/storage';

export const logoColourPrefix = 'vantor.colour.v1.';
export const logoSide = 48;
const fewestPixels = 12;
const cachedColour = /^#[0-9a-f]{6}$/;

/** The brand colour of RGBA pixels, or null when too few pixels carry a usable colour. */
export function logoColourOf(pixels: ArrayLike<number>): string | null {
  const sums = new Map<number, [number, number, number, number]>();
  for (let i = 0; i + 3 < pixels.length; i += 4) {
    const r = pixels[i]!;
    const g = pixels[i + 1]!;
    const b = pixels[i + 2]!;
    const a = pixels[i + 3]!;
    const most = Math.max(r, g, b);
    if (a < 200 || most - Math.min(r, g, b) < 48 || most < 60) continue;
    const bucket = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
    const sum = sums.get(bucket) ?? [0, 0, 0, 0];
    sum[0] += r;
    sum[1] += g;
    sum[2] += b;
    sum[3] += 1;
    sums.set(bucket, sum);
  }
  let best: [number, number, number, number] | null = null;
  for (const sum of sums.values()) if (!best || sum[3] > best[3]) best = sum;
  if (!best || best[3] < fewestPixels) return null;
  const n = best[3];
  const hex = (total: number) => Math.round(total / n).toString(16).padStart(2, '0');
  return `#${hex(best[0])}${hex(best[1])}${hex(best[2])}`;
}

/** What a loader answers: the logo's pixels at 48 × 48, or "unreadable" when the platform forbids reading them. */
export type LogoPixels = ArrayLike<number> | 'unreadable';

/** Loads a logo as an anonymous cross-origin picture and reads it at 48 × 48; rejects when it fails to load. */
export async function loadLogoPixels(address: string): Promise<LogoPixels> {
  const picture = new Image();
  picture.crossOrigin = 'anonymous';
  picture.decoding = 'async';
  await new Promise<void>((loaded, failed) => {
    picture.onload = () => loaded();
    picture.onerror = () => failed(new Error('the logo did not load'));
    picture.src = address;
  });
  const canvas = document.createElement('canvas');
  canvas.width = logoSide;
  canvas.height = logoSide;
  const drawing = canvas.getContext('2d', { willReadFrequently: true });
  if (!drawing) return 'unreadable';
  drawing.drawImage(picture, 0, 0, logoSide, logoSide);
  try {
    return drawing.getImageData(0, 0, logoSide, logoSide).data;
  } catch {
    return 'unreadable';
  }
}

/** The cached colour; null for "none" or no logo; undefined when nothing is cached. */
export function cachedLogoColour(logo: unknown, storage: KeyValueStorage | null): string | null | undefined {
  if (typeof logo !== 'string' || logo === '') return null;
  const stored = readStored(storage, logoColourPrefix + logo);
  if (stored === 'none') return null;
  return stored !== null && cachedColour.test(stored) ? stored : undefined;
}

export interface LogoColourOptions {
  storage: KeyValueStorage | null;
  load?: (address: string) => Promise<LogoPixels>;
}

// Reads under way, by address: the shop and the store drawer both ask at start-up.
const reading = new Map<string, Promise<string | null>>();

/** The logo's brand colour, or null. A failed load caches nothing, so it is tried again next time. */
export async function logoColour(logo: unknown, options: LogoColourOptions): Promise<string | null> {
  const cached = cachedLogoColour(logo, options.storage);
  if (cached !== undefined) return cached;
  const address = logo as string;
  const under = reading.get(address);
  if (under) return under;
  const read = readLogoColour(address, options).finally(() => reading.delete(address));
  reading.set(address, read);
  return read;
}

async function readLogoColour(address: string, options: LogoColourOptions): Promise<string | null> {
  let pixels: LogoPixels;
  try {
    pixels = await (options.load ?? loadLogoPixels)(address);
  } catch {
    return null;
  }
  if (pixels === 'unreadable') return null;
  const colour = logoColourOf(pixels);
  writeStored(options.storage, logoColourPrefix + address, colour ?? 'none');
  return colour;
}
