// The saved layout of one store. The stored text is outside input: every field is checked,
// and a field or entry that does not hold up is dropped so the defaults stand in its place.
import { parseOutside } from '../../service/outside-data';
import { defaultPieces, maxDepth, maxWidth, minDepth, minWidth, staffHomes } from './layoutTables';

export type Offset = [number, number, number];

export interface PaidWork {
  w: number;
  d: number;
  up: boolean;
}

export interface LayoutRecord {
  pieces: Map<number, Offset>;
  staff: Map<number, Offset>;
  loose: Map<string, Offset>;
  added: Array<[number, string]>;
  owned: Set<string>;
  removed: Set<string>;
  shopWidth: number;
  shopDepth: number;
  upstairs: boolean;
  bay: boolean;
  up: Set<string>;
  upPieces: Set<number>;
  paid: PaidWork;
}

// Offsets beyond this cannot be a place on any floor; such an entry is damaged.
const maxOffset = 40;
const idPattern = /^[A-Za-z0-9][A-Za-z0-9_.:-]{0,79}$/;

const isId = (v: unknown): v is string => typeof v === 'string' && idPattern.test(v);
const isIndex = (v: unknown, count: number): v is number => Number.isInteger(v) && (v as number) >= 0 && (v as number) < count;

function clampRound(v: unknown, low: number, high: number, fallback: number): number {
  if (typeof v !== 'number' || !Number.isFinite(v)) return fallback;
  return Math.min(high, Math.max(low, Math.round(v)));
}

/** [key, dx, dz, turns?] with finite offsets and whole quarter turns (missing turns read 0). */
function readQuad<K>(entry: unknown, key: (v: unknown) => v is K): [K, Offset] | null {
  if (!Array.isArray(entry) || entry.length < 3 || entry.length > 4) return null;
  const [k, dx, dz, turns = 0] = entry as unknown[];
  if (!key(k)) return null;
  for (const d of [dx, dz]) if (typeof d !== 'number' || !Number.isFinite(d) || Math.abs(d) > maxOffset) return null;
  if (!Number.isInteger(turns)) return null;
  return [k, [dx as number, dz as number, (((turns as number) % 4) + 4) % 4]];
}

function readQuads<K>(list: unknown, key: (v: unknown) => v is K): Map<K, Offset> {
  const map = new Map<K, Offset>();
  if (!Array.isArray(list)) return map;
  for (const entry of list) {
    const read = readQuad(entry, key);
    if (read) map.set(read[0], read[1]);
  }
  return map;
}

function readSet<K>(list: unknown, ok: (v: unknown) => v is K): Set<K> {
  const set = new Set<K>();
  if (Array.isArray(list)) for (const v of list) if (ok(v)) set.add(v);
  return set;
}

function readAdded(list: unknown): Array<[number, string]> {
  const added: Array<[number, string]> = [];
  const seen = new Set<number>();
  if (!Array.isArray(list)) return added;
  for (const entry of list) {
    if (!Array.isArray(entry) || entry.length !== 2) continue;
    const [n, item] = entry as unknown[];
    if (!Number.isSafeInteger(n) || (n as number) < 1 || seen.has(n as number) || !isId(item)) continue;
    seen.add(n as number);
    added.push([n as number, item]);
  }
  return added;
}

export function emptyRecord(): LayoutRecord {
  return {
    pieces: new Map(), staff: new Map(), loose: new Map(), added: [], owned: new Set(), removed: new Set(),
    shopWidth: minWidth, shopDepth: minDepth, upstairs: false, bay: false, up: new Set(), upPieces: new Set(),
    paid: { w: minWidth, d: minDepth, up: false },
  };
}

/** Reads a stored text; anything unreadable gives the defaults. Never throws. */
export function parseLayoutRecord(text: string | null): LayoutRecord {
  const record = emptyRecord();
  let raw: unknown;
  try {
    raw = parseOutside(text ?? '{}');
  } catch {
    return record;
  }
  if (typeof raw !== 'object' || raw === null || Array.isArray(raw)) return record;
  const r = raw as Record<string, unknown>;

  record.added = readAdded(r.added);
  const size = Array.isArray(r.size) ? (r.size as unknown[]) : [];
  let width = clampRound(size[0], minWidth, maxWidth, minWidth);
  const depth = clampRound(size[1], minDepth, maxDepth, minDepth);
  const upstairs = r.upstairs === true;
  let bay = r.bay === true;
  if (upstairs && !bay) {
    width = Math.min(maxWidth, width + 1);
    bay = true;
  }
  if (!bay) width = Math.min(width, maxWidth - 1);
  record.shopWidth = width;
  record.shopDepth = depth;
  record.upstairs = upstairs;
  record.bay = bay;

  const paid = typeof r.paid === 'object' && r.paid !== null ? (r.paid as Record<string, unknown>) : {};
  record.paid = {
    w: Math.max(clampRound(paid.w, minWidth, maxWidth - 1, minWidth), width - (bay ? 1 : 0)),
    d: Math.max(clampRound(paid.d, minDepth, maxDepth, minDepth), depth),
    up: paid.up === true || upstairs,
  };

  const pieceIndex = (v: unknown): v is number => isIndex(v, defaultPieces.length);
  const staffIndex = (v: unknown): v is number => isIndex(v, staffHomes.length);
  record.up = readSet(r.up, isId);
  record.upPieces = readSet(r.upPieces, pieceIndex);
  record.owned = readSet(r.owned, isId);
  record.removed = readSet(r.removed, isId);
  record.loose = readQuads(r.loose, isId);
  record.pieces = readQuads(r.pieces, pieceIndex);
  record.staff = readQuads(r.staff, staffIndex);
  return record;
}

const round2 = (v: number) => Math.round(v * 100) / 100;

function quads<K>(map: Map<K, Offset>): Array<[K, number, number, number]> {
  return [...map].map(([k, [dx, dz, turns]]) => [k, round2(dx), round2(dz), turns]);
}

/** The stored form of a record, as JSON text. */
export function serialiseLayoutRecord(record: LayoutRecord): string {
  return JSON.stringify({
    pieces: quads(record.pieces),
    staff: quads(record.staff),
    loose: quads(record.loose),
    added: record.added,
    owned: [...record.owned],
    removed: [...record.removed],
    size: [record.shopWidth, record.shopDepth],
    upstairs: record.upstairs,
    bay: record.bay,
    up: [...record.up],
    upPieces: [...record.upPieces],
    paid: record.paid,
  });
}
