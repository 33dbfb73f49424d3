// A number of stamps in words: "1 stamp", "1,200 stamps".
import { formatCount } from './format';

export function stampsText(n: number): string {
  return `${formatCount(n)} stamp${n === 1 ? '' : 's'}`;
}
