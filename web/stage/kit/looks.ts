// The current look of the shop. Builders read it while they build; only the stage's build
// changes it (through setLook in the material cache, which also drops the cached shapes).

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

let current: string = 'soft-clay';

export function getLook(): string {
  return current;
}

export function isVillage(): boolean {
  return current === 'village';
}

/** Only the material cache calls this; everyone else goes through its setLook. */
export function setCurrentLook(look: string): void {
  current = look;
}

/** Address of an interface picture in the current look's icon set. */
export function iconUrl(name: string): string {
  return current === 'village' ? `/icons/village/${name}.png` : `/icons/${name}.png`;
}
