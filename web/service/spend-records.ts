// Pellax's records of a store's purchases, as the page reads them to find undone ones.

export interface SpendRecord {
  id: number;
  item: string;
  /** Empty when the record has none. */
  label: string;
  /** Given back at Pellax: the record has a `refunded_at`. */
  undone: boolean;
}

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The records of a "/spends" answer (a list, or an object with `spends`), or null. */
export function spendRecordsOf(answer: unknown): SpendRecord[] | null {
  const list = Array.isArray(answer) ? answer : isObject(answer) && Array.isArray(answer.spends) ? answer.spends : null;
  if (!list) return null;
  const records: SpendRecord[] = [];
  for (const r of list) {
    if (!isObject(r) || typeof r.item !== 'string' || typeof r.id !== 'number' || !Number.isFinite(r.id)) continue;
    records.push({
      id: r.id,
      item: r.item,
      label: typeof r.label === 'string' ? r.label : '',
      undone: r.refunded_at !== undefined && r.refunded_at !== null,
    });
  }
  return records;
}
