// What the character things' cards say, from today's figures.

export interface Card {
  title: string;
  sub: string;
  rows: Array<[string, string]>;
}

export function catCard(tripping: boolean, present: number): Card {
  let sub = 'Asleep: the shop is empty. It wakes when the first shopper comes in.';
  if (tripping) sub = 'Off to the till: an order has just come in.';
  else if (present > 0) sub = 'Awake: there are shoppers in. When an order comes in it goes and sits by the till.';
  return { title: 'Shop cat', sub, rows: [] };
}

export function floorLampCard(dark: boolean): Card {
  return {
    title: 'Floor lamp',
    sub: dark ? 'On: it is dark at your store.' : 'Off: it comes on at dusk, by your store’s clock.',
    rows: [],
  };
}

export function shutterCard(down: boolean, busiest: { range: string; n: number } | null): Card {
  return {
    title: 'Quiet-hours shutter',
    sub: down
      ? 'Down, with the lights low: nobody has been in for ten minutes. It rolls up and the lights come back when a shopper comes in.'
      : 'It rolls down and the lights go low after ten minutes with nobody in the shop.',
    rows: busiest ? [['Busiest hour today', `${busiest.range}, ${busiest.n.toLocaleString('en-US')} visits`]] : [],
  };
}

/** The bench's plaque: the share of today's visits by returning customers. */
export function regularsPlaque(returning: number, visits: number): string {
  return visits > 0 ? `Regulars ${Math.round((100 * returning) / visits)}%` : 'Regulars';
}

export function regularsCard(returning: number, visits: number): Card {
  return {
    title: 'Regulars’ bench',
    sub: visits > 0
      ? `${returning.toLocaleString('en-US')} of today’s ${visits.toLocaleString('en-US')} visits were by returning customers.`
      : 'Shows the share of today’s visits by returning customers.',
    rows: [],
  };
}

export function buntingCard(promotion: string | null): Card {
  return { title: 'Sale bunting', sub: promotion ? `Up for: ${promotion}` : 'It goes up while a promotion is running.', rows: [] };
}
