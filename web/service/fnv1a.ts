// 32-bit FNV-1a over UTF-16 code units: the repeatable per-id hash behind visitor looks
// and short ids, so both windows and every run agree.

export const fnvOffset = 2166136261;
export const fnvPrime = 16777619;

/** One FNV-1a step: XOR the whole 16-bit unit, then multiply modulo 2^32. */
export function fnvStep(h: number, unit: number): number {
  return Math.imul((h ^ unit) >>> 0, fnvPrime) >>> 0;
}

export function fnv1a(text: string): number {
  let h = fnvOffset;
  for (let i = 0; i < text.length; i++) h = fnvStep(h, text.charCodeAt(i));
  return h;
}
