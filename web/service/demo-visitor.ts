// An invented visitor of the demo store: who they are, where they came from, how they look.
import { chance, pick, randomUuid, wholeBelow, type Random } from './chance';
import {
  demoAccountHost, demoCatalogue, demoEmailDomain, demoFirstNames, demoLastNames, demoPlaces, trafficMix,
  type TrafficRow,
} from './demo-store';
import { bottomPalette, hairPalette, skinPalette, topPalette, type Visitor } from './events';

/** A row of `trafficMix`, chosen by weight. */
export function pickTrafficRow(random: Random): TrafficRow {
  let x = random() * 100;
  for (const row of trafficMix) {
    x -= row.weight;
    if (x < 0) return row;
  }
  return trafficMix[trafficMix.length - 1] as TrafficRow;
}

function campaignOf(row: TrafficRow, random: Random): Visitor['utm'] {
  const maker = row.utm;
  if (!maker) return null;
  if (maker.kind === 'social-id') {
    let digits = '';
    for (let i = 0; i < 14; i++) digits += String(wholeBelow(random, 10));
    return { source: maker.source, medium: maker.medium, campaign: `1202${digits}` };
  }
  return { source: maker.source, medium: maker.medium, campaign: pick(random, demoCatalogue[maker.list]) };
}

function browserOf(device: Visitor['device'], row: TrafficRow, random: Random): string {
  if (device === 'mobile') {
    if (row.inAppBrowser && chance(random, 0.7)) return row.inAppBrowser;
    return pick(random, ['Safari', 'Safari', 'Chrome']);
  }
  return pick(random, ['Chrome', 'Chrome', 'Safari', 'Edge', 'Firefox']);
}

/** A new demo visitor arriving at `arrival` (ms since the epoch). Needs the loaded catalogue. */
export function demoVisitor(arrival: number, random: Random): Visitor {
  const id = randomUuid(random);
  const returning = chance(random, 0.3);
  const named = returning && chance(random, 0.8);
  const first = pick(random, demoFirstNames);
  const last = pick(random, demoLastNames);
  const orders = returning ? 1 + wholeBelow(random, 6) : 0;
  const lifetimeSpend = orders * (60 + wholeBelow(random, 180));
  const device = chance(random, 0.68) ? 'mobile' : 'desktop';
  const row = pickTrafficRow(random);
  const place = pick(random, demoPlaces);
  const look = {
    skin: pick(random, skinPalette),
    hair: pick(random, hairPalette),
    hairStyle: wholeBelow(random, 6),
    top: pick(random, topPalette),
    bottom: pick(random, bottomPalette),
  };
  const browser = browserOf(device, row, random);
  return {
    id,
    name: named ? `${first} ${last}` : null,
    email: named ? `${first.toLowerCase()}.${last.toLowerCase()}@${demoEmailDomain}` : null,
    returning,
    device,
    source: row.source,
    vip: lifetimeSpend > 700,
    lifetimeSpend,
    orders,
    look,
    browser,
    location: { city: place.city, country: place.country },
    referrer: row.referrer === 'account' ? demoAccountHost : row.referrer,
    utm: campaignOf(row, random),
    sessionStart: arrival,
  };
}
