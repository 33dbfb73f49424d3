import { describe, expect, it } from 'vitest';
import { storeKey } from '../../../web/stage/core/storeKey';
import { dropSpot } from '../../../web/stage/room/buildShop';
import { roomColours, roomColoursFor, shade, villageRoomColours } from '../../../web/stage/room/roomColours';
import { bareHost } from '../../../web/stage/room/roomShell';
import { stationCard } from '../../../web/stage/room/stationCards';

describe('room colours', () => {
  it.each([
    ['soft-clay', 'fashion', roomColours],
    ['soft-clay', 'unknown', roomColours],
    ['village', 'fashion', villageRoomColours],
    ['village', 'toString', villageRoomColours],
  ])('%s with %s keeps the defaults', (look, type, want) => {
    expect(roomColoursFor(look, type)).toEqual(want);
  });
  it('a soft-clay beauty store takes its walls and derives dado and batten shades from them', () => {
    const c = roomColoursFor('soft-clay', 'beauty');
    expect([c.wallLeft, c.wallBack, c.accent, c.boards]).toEqual(['#f2c3c3', '#d9c0d0', '#b5657a', '#f2dcc2']);
    expect(c.dadoBack).toBe(shade('#d9c0d0', 0.06));
    expect(c.battenLeft).toBe(shade('#f2c3c3', 0.02));
    expect(c.dadoBack).not.toBe(c.wallBack);
  });
  it('a village toys store takes its plaster, planks and accent', () => {
    const c = roomColoursFor('village', 'toys');
    expect([c.plaster, c.planks, c.accent]).toEqual(['#fff2c4', [196, 44, 54], '#e0623f']);
  });
});

describe('station cards', () => {
  it.each([
    ['soft-clay', 'fashion', 'table', 'Display table'],
    ['soft-clay', 'beauty', 'table', 'Perfume bottle display'],
    ['village', 'beauty', 'table', 'Product pedestal'],
    ['village', 'fashion', 'counter', 'Till'],
    ['village', 'fashion', 'podium', 'Best sellers podium'],
    ['soft-clay', 'music', 'rack', 'Guitar and keyboard stand'],
    ['village', 'fashion', 'feature-table', 'Front table'],
  ])('%s %s %s reads %s', (look, type, piece, name) => {
    expect(stationCard(piece, type, look)?.[0]).toBe(name);
  });
  it('plants have no card, and a type rack card says collections', () => {
    expect(stationCard('plant', 'fashion', 'soft-clay')).toBeUndefined();
    expect(stationCard('rack', 'pets', 'soft-clay')).toEqual(['Pet supplies stand', 'Shoppers come here when they open a collection.']);
  });
});

describe('places', () => {
  it.each([
    [0, [10.4, 10.4]],
    [6, [10.85, 9.95]],
    [12, [11.3, 9.5]],
    [18, [10.4, 10.4]],
  ])('floor accessory %i without a spot stands at %j', (i, want) => {
    const [x, z] = dropSpot(i);
    expect(x).toBeCloseTo(want[0]!, 9);
    expect(z).toBeCloseTo(want[1]!, 9);
  });
  it.each([
    ['https://www.example.com/shop?x=1', 'example.com'],
    ['example.com', 'example.com'],
    ['  ', null],
    [null, null],
  ])('the door mat shows %j as %j', (domain, host) => {
    expect(bareHost(domain)).toBe(host);
  });
  it.each([
    [{ handle: '', name: 'X' }, ''],
    [{ name: 'Bramble & Button' }, 'bramble-button'],
    [{ name: 'n', domain: 'https://Shop.Example.com/' }, 'shop-example-com'],
  ])('store key of %j is %j', (store, key) => {
    expect(storeKey(store)).toBe(key);
  });
});
