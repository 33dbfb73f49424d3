// The products the shop's boards show: what Pellax says shoppers wanted most today, then what
// this page saw them want, each title once, at most nine.
import { pictureUrl } from '../../service/picture-url';

export const productsShown = 9;

export function productsToShow(
  mostWanted: ReadonlyArray<{ title: string; image: string | null }>,
  top: ReadonlyArray<{ title: string; image: string }>,
): Array<{ title: string; image: string }> {
  const shown: Array<{ title: string; image: string }> = [];
  for (const p of mostWanted) {
    const image = pictureUrl(p.image);
    if (image !== null) shown.push({ title: p.title, image });
  }
  const titles = new Set(shown.map((p) => p.title));
  for (const p of top.slice(0, productsShown)) if (!titles.has(p.title)) shown.push(p);
  return shown.slice(0, productsShown);
}
