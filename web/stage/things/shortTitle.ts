// Long product titles on boards and cards keep their start and their end.

/** The title within n characters: its start, "…", and its end. */
export function shortTitle(title: string, n: number): string {
  const chars = [...title];
  if (chars.length <= n) return title;
  const head = chars.slice(0, Math.max(0, Math.ceil(n / 2) - 1)).join('').trimEnd();
  const tail = chars.slice(chars.length - Math.floor(n / 2)).join('').trimStart();
  return `${head}…${tail}`;
}

/** The longest shortening (not below 6 characters) that the width allows. */
export function fittedTitle(title: string, fits: (text: string) => boolean): string {
  if (fits(title)) return title;
  for (let n = [...title].length - 1; n > 6; n--) {
    const tried = shortTitle(title, n);
    if (fits(tried)) return tried;
  }
  return shortTitle(title, 6);
}
