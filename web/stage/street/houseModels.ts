// Which house model each store gets on the street: the same one every time for a store,
// and no two stores alike while there are enough models to go round.

/** h = h × 31 + each UTF-16 code unit, kept unsigned 32-bit. */
export function storeHash(id: string): number {
  let h = 0;
  for (let i = 0; i < id.length; i++) h = (Math.imul(h, 31) + id.charCodeAt(i)) >>> 0;
  return h;
}

/** A model index (0 .. count - 1) per store id, in order. */
export function houseModelFor(ids: readonly string[], count: number): number[] {
  if (count <= 0) return ids.map(() => 0);
  const unique = ids.length <= count;
  const out: number[] = [];
  for (const id of ids) {
    let m = storeHash(id) % count;
    for (let steps = 0; steps < count - 1; steps++) {
      const taken = unique ? out.includes(m) : out.length > 0 && out[out.length - 1] === m;
      if (!taken) break;
      m = (m + 1) % count;
    }
    out.push(m);
  }
  return out;
}
