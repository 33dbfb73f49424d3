// The staff outfits on the coat stand: one apron colour for every assistant and a name badge
// each, stepping through the outfits with every choice.

export interface StaffOutfit {
  name: string;
  /** The apron's colour; null wears the store colour. */
  apron: string | null;
  label: string;
}

export const staffOutfits: readonly StaffOutfit[] = [
  { name: 'Sam', apron: null, label: 'an apron in your colour' },
  { name: 'Alex', apron: '#4c857d', label: 'a teal apron' },
  { name: 'Robin', apron: '#cc6a4b', label: 'a terracotta apron' },
  { name: 'Jo', apron: '#e4ad44', label: 'a mustard apron' },
  { name: 'Kit', apron: '#5f7682', label: 'a slate apron' },
];

/** Apron colour when the store has no colour of its own. */
export const apronWithoutStoreColour = '#3f8f8a';

const wrap = (n: number) => ((Math.trunc(Number.isFinite(n) ? n : 0) % staffOutfits.length) + staffOutfits.length) % staffOutfits.length;

/** The outfit in force for a stored choice (which counts up without end). */
export const outfitOf = (choice: number): StaffOutfit => staffOutfits[wrap(choice)]!;

/** Which assistant a staff visitor id names: "staff-" followed by k; 1 otherwise. */
export function assistantNumber(id: string): number {
  const m = /^staff-(\d+)$/.exec(id);
  const k = m ? Number(m[1]) : 1;
  return k >= 1 ? k : 1;
}

/** What one assistant wears: the apron of the outfit in force and the badge of outfit (choice + k − 1). */
export function assistantWear(choice: number, staffId: string, storeColour: string | null): { apron: string; badge: string } {
  const outfit = outfitOf(choice);
  return {
    apron: outfit.apron ?? storeColour ?? apronWithoutStoreColour,
    badge: outfitOf(wrap(choice) + assistantNumber(staffId) - 1).name,
  };
}

export function outfitsCard(choice: number): { title: string; sub: string; rows: Array<[string, string]> } {
  const names = [1, 2, 3].map((k) => outfitOf(wrap(choice) + k - 1).name);
  return {
    title: 'Staff outfits',
    sub: `Your assistants are ${names[0]}, ${names[1]} and ${names[2]}, in ${outfitOf(choice).label}.`,
    rows: [['Change it', 'Click again for the next outfit']],
  };
}
