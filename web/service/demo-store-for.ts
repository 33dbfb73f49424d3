// The pretend store a demo connection makes from what the merchant typed.
import type { StoreRecord } from './account';
import { adminHost, shopDomain } from './store-platform';

const shopSuffix = `.${shopDomain}`;
const nameEndings = /-(com|co|io|shop|store)$/;

function strippedAddress(address: string): string {
  let t = address.trim().toLowerCase();
  t = t.replace(/^https?:\/\//, '');
  const adminPrefix = `${adminHost}/store/`;
  if (t.startsWith(adminPrefix)) t = t.slice(adminPrefix.length);
  const cut = t.search(/[/?#]/);
  return cut < 0 ? t : t.slice(0, cut);
}

const capitalised = (part: string): string => part.charAt(0).toUpperCase() + part.slice(1);

export function demoStoreFor(address: string): StoreRecord {
  const t = strippedAddress(address);
  let handle = t.endsWith(shopSuffix) ? t.slice(0, -shopSuffix.length) : t;
  if (handle.startsWith('www.')) handle = handle.slice(4);
  handle = handle.replaceAll('.', '-') || 'my-store';
  const words = handle.replace(nameEndings, '').split('-').filter((part) => part !== '');
  return {
    handle,
    name: words.length ? words.map(capitalised).join(' ') : 'My store',
    domain: t.includes('.') ? t : `${handle}${shopSuffix}`,
    logo: null,
    tagline: 'Connected with Pellax',
    type: 'general',
    typeChosen: false,
  };
}
