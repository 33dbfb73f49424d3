// A live visitor as the shop shows it, made from the service's facts about the session.
import { visitorLookFor, type Visitor } from './events';
import { isObject, text, timeOf, type ServiceSession } from './service-activity';
import { referrerHost, trafficSourceOf } from './traffic-source';

const textOr = (value: unknown): string => (typeof value === 'string' ? value : '');

export function visitorFor(key: string, s: ServiceSession): Visitor {
  const visitor: Visitor = {
    id: key,
    name: null,
    email: null,
    returning: Boolean(s.returning),
    device: s.device === 'mobile' || s.device === 'tablet' ? 'mobile' : 'desktop',
    source: trafficSourceOf(s.referrer, s.utm),
    vip: false,
    lifetimeSpend: 0,
    orders: 0,
    factsKnown: false,
    signedIn: Boolean(s.customer),
    look: visitorLookFor(key),
    referrer: referrerHost(s.referrer),
    utm: null,
  };
  const browser = text(s.browser);
  if (browser !== null) visitor.browser = browser;
  const city = textOr(s.city);
  const country = textOr(s.country);
  if (city !== '' || country !== '') visitor.location = { city, country };
  if (isObject(s.utm)) {
    const utm = { source: textOr(s.utm.source), medium: textOr(s.utm.medium), campaign: textOr(s.utm.campaign) };
    if (utm.source !== '' || utm.medium !== '' || utm.campaign !== '') visitor.utm = utm;
  }
  const started = timeOf(s.visit_started_at);
  if (started !== null) visitor.sessionStart = started;
  return visitor;
}
