import { describe, expect, it } from 'vitest';
import { clickOutcome, type ClickHits } from '../../../../web/stage/interaction/clickPrecedence';

/** A fake hit test: what lies under the pointer, nothing unless said. */
const hits = (over: Partial<ClickHits<string>> = {}): ClickHits<string> => ({
  street: false, arranging: false, moved: 0, level: 0, caller: false, bird: null, shopper: null, staff: null,
  sign: null, door: null, station: null, ...over,
});
const station = (distance: number) => ({ distance, id: 'counter', name: 'Checkout counter', index: 12 });

describe('click precedence', () => {
  it.each<[string, Partial<ClickHits<string>>, string]>([
    ['a still click on the street picks a house', { street: true, shopper: { person: 'a', distance: 1 } }, 'street-pick'],
    ['a drag on the street does nothing', { street: true, moved: 8 }, 'nothing'],
    ['clicks while arranging do nothing', { arranging: true, shopper: { person: 'a', distance: 1 } }, 'nothing'],
    ['the calling assistant answers first', { caller: true, shopper: { person: 'a', distance: 1 } }, 'assistant'],
    ['the calling assistant upstairs is not heard', { caller: true, level: 1 }, 'deselect'],
    ['a bird in front of a shopper chirps', { bird: 2, shopper: { person: 'a', distance: 3 } }, 'chirp'],
    ['a shopper in front of a bird is selected', { bird: 3, shopper: { person: 'a', distance: 2 } }, 'select'],
    ['a bird upstairs is ignored', { bird: 2, level: 1 }, 'deselect'],
    ['a dragged click never pokes a bird', { bird: 2, moved: 6 }, 'deselect'],
    ['a dragged click still selects a shopper', { moved: 30, shopper: { person: 'a', distance: 3 } }, 'select'],
    ['a dragged click on empty floor deselects', { moved: 30 }, 'deselect'],
    ['an assistant waves', { staff: { index: 1, busy: false }, station: station(1) }, 'wave'],
    ['a busy assistant does nothing and keeps the selection', { staff: { index: 1, busy: true } }, 'nothing'],
    ['a dragged click never waves an assistant', { staff: { index: 1, busy: false }, moved: 7 }, 'deselect'],
    ['assistants upstairs are not there', { staff: { index: 1, busy: false }, level: 1 }, 'deselect'],
    ['the sign nearer than door and piece', { sign: 1, door: 2, station: station(3) }, 'sign'],
    ['the door nearer than the piece rings the bell', { sign: 3, door: 1, station: station(2) }, 'bell'],
    ['the piece nearer than the door opens its card', { door: 3, station: station(2) }, 'station'],
    ['a dragged click never rings the bell', { door: 1, moved: 6 }, 'deselect'],
    ['the door upstairs is not there', { door: 1, level: 1 }, 'deselect'],
    ['nothing hit deselects', {}, 'deselect'],
  ])('%s', (_name, over, kind) => {
    expect(clickOutcome(hits(over)).kind).toBe(kind);
  });

  it('names what it selected and which station it opened', () => {
    expect(clickOutcome(hits({ shopper: { person: 'ann', distance: 1 } }))).toEqual({ kind: 'select', person: 'ann' });
    expect(clickOutcome(hits({ station: station(2) }))).toEqual({ kind: 'station', id: 'counter', name: 'Checkout counter', index: 12 });
  });
});
