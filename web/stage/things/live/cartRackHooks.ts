// Where the baskets hang on the cart rack, per look, and how many carts show: one basket per
// hook in hook order, and a tag with the number beyond the hooks.
export interface RackHooks {
  xs: readonly number[];
  y: number;
  z: number;
}

export const cartRackMounts: Readonly<Record<string, RackHooks>> = {
  village: { xs: [-0.536, -0.333, -0.108, 0.113, 0.341, 0.544], y: 0.945, z: 0.221 },
  'soft-clay': { xs: [-0.579, -0.287, 0, 0.289, 0.579], y: 0.6, z: 0.207 },
};

export function rackHooks(look: string): RackHooks {
  return cartRackMounts[look] ?? cartRackMounts['soft-clay']!;
}

export interface RackFill {
  baskets: number;
  /** Carts beyond the hooks; a tag shows them when above 0. */
  beyond: number;
}

export function rackFill(abandoned: number, hooks: number): RackFill {
  const n = Math.max(0, Math.floor(Number.isFinite(abandoned) ? abandoned : 0));
  return { baskets: Math.min(n, hooks), beyond: Math.max(0, n - hooks) };
}

/** The scale that fits a basket of the given size into 0.24 high and 0.9 of the hook spacing wide. */
export function basketScale(hooks: readonly number[], width: number, height: number): number {
  const spacing = hooks.length > 1 ? Math.abs(hooks[1]! - hooks[0]!) : 0.3;
  const byHeight = height > 0 ? 0.24 / height : 1;
  const byWidth = width > 0 ? (0.9 * spacing) / width : 1;
  return Math.min(byHeight, byWidth);
}
