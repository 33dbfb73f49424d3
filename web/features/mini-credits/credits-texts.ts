// What the small view's credits box says.
import { formatCount } from '../../ui/format';

export interface CreditsTexts {
  number: string;
  tip: string;
}

export function creditsTexts(credits: number | null): CreditsTexts {
  if (credits === null) return { number: '\u2013', tip: 'Pellax reports your credits with the next check' };
  const n = formatCount(credits);
  return { number: n, tip: `${n} Pellax credit${credits === 1 ? '' : 's'} left` };
}
