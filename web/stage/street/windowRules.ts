// Which painted surfaces of a street house light up at night. The village houses paint their
// panes deep and saturated ("dark"), the soft-clay houses warm and bright ("bright"). Colours
// are in display gamma; only upright faces count. The shader and the asset checks share these.

export type WindowRule = 'dark' | 'bright';

const smoothstep = (e0: number, e1: number, x: number): number => {
  const t = Math.min(1, Math.max(0, (x - e0) / (e1 - e0)));
  return t * t * (3 - 2 * t);
};

export function windowLit(rule: WindowRule, [r, g, b]: readonly [number, number, number], normalY: number): number {
  const upright = 1 - smoothstep(0.3, 0.5, Math.abs(normalY));
  if (rule === 'dark') {
    const max = Math.max(r, g, b);
    const saturation = max > 0 ? (max - Math.min(r, g, b)) / max : 0;
    return upright * (1 - smoothstep(0.5, 0.6, max)) * smoothstep(0.6, 0.68, saturation) * (max >= 0.04 ? 1 : 0);
  }
  if (r <= 0) return 0;
  return upright * smoothstep(0.9, 0.96, r) * smoothstep(0.765, 0.785, g / r) * (1 - smoothstep(0.74, 0.8, b / r));
}

/** The same rules in GLSL: set `lit` from `paint` (display gamma) and the object normal. */
export const windowRuleGlsl: Record<WindowRule, string> = {
  dark: `
    float mx = max(paint.r, max(paint.g, paint.b));
    float sat = mx > 0.0 ? (mx - min(paint.r, min(paint.g, paint.b))) / mx : 0.0;
    lit = (1.0 - smoothstep(0.5, 0.6, mx)) * smoothstep(0.6, 0.68, sat) * step(0.04, mx);`,
  bright: `
    float rr = max(paint.r, 1e-4);
    lit = smoothstep(0.9, 0.96, paint.r) * smoothstep(0.765, 0.785, paint.g / rr) * (1.0 - smoothstep(0.74, 0.8, paint.b / rr));`,
};

/** The look's rule for model houses on the street. */
export function windowRuleOf(look: string): WindowRule {
  return look === 'village' ? 'dark' : 'bright';
}
