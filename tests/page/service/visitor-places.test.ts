import { describe, expect, it } from 'vitest';
import { cityPlaces, countryPlaces, placeOf } from '../../../web/service/visitor-places';

describe('placeOf', () => {
  it.each([
    ['a known city', { city: 'Paris', country: 'Germany' }, [48.9, 2.35, 'Europe/Paris']],
    ['a city with blanks and capitals', { city: '  New York ', country: '' }, [40.7, -74, 'America/New_York']],
    ['an unknown city in a known country', { city: 'Lyon', country: 'France' }, [46.5, 2.5, 'Europe/Paris']],
    ['a country in capitals', { city: '', country: ' UNITED KINGDOM ' }, [53.5, -2, 'Europe/London']],
    ['neither known', { city: 'Atlantis', country: 'Mu' }, null],
    ['a name from the object prototype', { city: 'constructor', country: '__proto__' }, null],
  ])('%s', (_name, location, place) => {
    expect(placeOf({ location })).toEqual(place);
  });

  it('places nobody without a location', () => {
    expect(placeOf({})).toBeNull();
  });

  it('knows 52 countries and 63 cities', () => {
    expect(Object.keys(countryPlaces)).toHaveLength(52);
    expect(Object.keys(cityPlaces)).toHaveLength(63);
  });
});
