// The world map's pins: shoppers grouped by whole degrees, each group a pin sized by its count,
// on an equirectangular map from 78° north to 58° south.
export const mapNorth = 78;
export const mapSouth = -58;

export interface MapPin {
  lat: number;
  lon: number;
  count: number;
  /** The pin's size: 5 + min(8, 3·√count). */
  r: number;
}

export function mapPins(here: ReadonlyArray<readonly [number, number]>): MapPin[] {
  const groups = new Map<string, MapPin>();
  for (const [lat, lon] of here) {
    if (!Number.isFinite(lat) || !Number.isFinite(lon)) continue;
    // "+ 0" turns a rounded −0 into 0, so both sides of the meridian share one key.
    const at = [Math.round(lat) + 0, Math.round(lon) + 0] as const;
    const key = `${at[0]},${at[1]}`;
    const pin = groups.get(key);
    if (pin) pin.count += 1;
    else groups.set(key, { lat: at[0], lon: at[1], count: 1, r: 0 });
  }
  return [...groups.values()].map((p) => ({ ...p, r: 5 + Math.min(8, 3 * Math.sqrt(p.count)) }));
}

/** A place's point on a W × H map. */
export function mapPoint(lat: number, lon: number, W: number, H: number): [number, number] {
  return [((lon + 180) / 360) * W, ((mapNorth - lat) / (mapNorth - mapSouth)) * H];
}

/** The caption under the map. */
export function mapCaption(hidden: boolean, present: number): string {
  if (hidden) return 'Hidden while customer details are hidden';
  if (present <= 0) return 'Nobody in the shop right now';
  return `${present.toLocaleString('en-US')} shopper${present === 1 ? '' : 's'} in the shop now`;
}
