// The shop's looks. Each stage holds its own look (its floor layout's) and hands it to what
// it builds, so two stages never read each other's look.

export type LookId = 'soft-clay' | 'village';

export interface LookRow {
  name: string;
  /** Primitives take their rounded forms. */
  round: boolean;
  bg: string;
}

export const lookTable: Record<LookId, LookRow> = {
  'soft-clay': { name: 'Soft clay', round: true, bg: '#ecdccb' },
  village: { name: 'Storybook village', round: true, bg: '#ecdccb' },
};

/** Address of an interface picture in a look's icon set. */
export function iconUrl(name: string, look: string): string {
  return look === 'village' ? `/icons/village/${name}.png` : `/icons/${name}.png`;
}
