// Writing one number of the top bar or the small view: the first value goes in plainly, a
// change after it rises into place, unless the system asks for reduced motion.

/** The element's own animation call, as far as the rise-in needs it. */
export interface StatElement {
  textContent: string | null;
  animate?(keyframes: Keyframe[], options: KeyframeAnimationOptions): unknown;
}

export const riseIn: { keyframes: Keyframe[]; options: KeyframeAnimationOptions } = {
  keyframes: [
    { transform: 'translateY(3px)', opacity: 0.4 },
    { transform: 'translateY(0)', opacity: 1 },
  ],
  options: { duration: 260, easing: 'cubic-bezier(.2,.8,.2,1)' },
};

export type SetStat = (element: StatElement | null, text: string) => void;

/** A writer that remembers which elements it wrote before. */
export function statWriter(reducedMotion: () => boolean): SetStat {
  const written = new WeakSet<StatElement>();
  return (element, text) => {
    if (!element || element.textContent === text) return;
    element.textContent = text;
    const first = !written.has(element);
    written.add(element);
    if (first || reducedMotion() || typeof element.animate !== 'function') return;
    element.animate(riseIn.keyframes, riseIn.options);
  };
}
