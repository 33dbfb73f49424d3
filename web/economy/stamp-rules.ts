// The ways a merchant earns stamps, what each pays, and what "once" means for each.

export interface StampRule {
  stamps: number;
  label: string;
  how: string;
  limit: string;
}

export const stampRules = {
  first_store: { stamps: 10, label: 'First store connected', how: 'Connect your first store', limit: 'Once' },
  job_done: { stamps: 3, label: 'Job done', how: 'Mark one of your assistant’s jobs as done', limit: 'Each job, once' },
  fix_worked: { stamps: 10, label: 'A fix that worked', how: 'A fix is still working a week later', limit: 'Each job, once' },
  first_order: { stamps: 1, label: 'First order of the day', how: 'Get the first order of the day', limit: 'Once a day' },
  record_day: { stamps: 10, label: 'Record day', how: 'Have a record day: more orders than any day before', limit: 'When it happens' },
  three_days: { stamps: 5, label: 'Three days this week', how: 'Open the app on three different days in a week', limit: 'Once a week' },
  trophy: { stamps: 5, label: 'New trophy', how: 'Earn a trophy for your trophy shelf', limit: 'Once each' },
  season_piece: {
    stamps: 1,
    label: 'Seasonal piece',
    how: 'Open the app on a day of a retail season: each day brings the next piece of its set',
    limit: 'Each piece, once',
  },
} as const satisfies Record<string, StampRule>;

export type StampKind = keyof typeof stampRules;

/** The order in which the settings panel lists the ways to earn. */
export const stampKindOrder: readonly StampKind[] = [
  'job_done', 'fix_worked', 'first_order', 'record_day', 'three_days', 'trophy', 'season_piece', 'first_store',
];

export function isStampKind(value: unknown): value is StampKind {
  return typeof value === 'string' && Object.hasOwn(stampRules, value);
}

/** The key that marks one earning as paid: kind, ":" and the kind's own key. */
export function paidKey(kind: StampKind, key: string): string {
  return `${kind}:${key}`;
}
