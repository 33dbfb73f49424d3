import * as THREE from 'three';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { beginDisplays, clickables, endDisplays, type Clickable } from '../../../../web/stage/things/displayPass';
import { SecondClicks, thingClickCounts } from '../../../../web/stage/things/thingClickRules';
import { addThingInfo, clickThing, personDistance, thingUnder } from '../../../../web/stage/things/thingCards';
import { setThingCardHandler } from '../../../../web/stage/things/thingCardHandler';

afterEach(() => setThingCardHandler(null));

describe('whether a click on a thing counts', () => {
  const base = { seen: true, arranging: false, moved: 0, clickables: 2 };
  it.each([
    ['a still click', {}, true],
    ['a click 6 px off', { moved: 6 }, true],
    ['after dragging the camera by 7 px', { moved: 7 }, false],
    ['before the scene was seen', { seen: false }, false],
    ['while arranging', { arranging: true }, false],
    ['without clickables', { clickables: 0 }, false],
  ])('%s', (_name, patch, counts) => {
    expect(thingClickCounts({ ...base, ...patch })).toBe(counts);
  });
});

describe('second clicks', () => {
  it.each([
    ['a repeat within 6 s with an act', [['a', 0, true], ['a', 5999, true]], ['show', 'act']],
    ['a repeat at 6 s', [['a', 0, true], ['a', 6000, true]], ['show', 'show']],
    ['a repeat without an act', [['a', 0, false], ['a', 100, false]], ['show', 'show']],
    ['another thing between', [['a', 0, true], ['b', 10, true], ['a', 20, true]], ['show', 'show', 'act']],
    ['every click restarts the 6 s', [['a', 0, true], ['a', 5000, true], ['a', 10000, true]], ['show', 'act', 'act']],
  ] as const)('%s', (_name, clicks, expected) => {
    const rules = new SecondClicks();
    expect(clicks.map(([id, t, act]) => rules.click(id, t, act))).toEqual(expected);
  });
});

function sign(id: string): { thing: Clickable; words: string[]; tap: ReturnType<typeof vi.fn> } {
  const words = ['open', 'welcome', 'come in'];
  let i = 0;
  const tap = vi.fn();
  return {
    words,
    tap,
    thing: {
      root: new THREE.Group(), id, tap,
      info: () => ({ title: 'Open sign', sub: 'Lit', rows: [['Word', words[i]!]], act: () => { i = (i + 1) % words.length; } }),
    },
  };
}

describe('clicking a thing', () => {
  const place = { x: 10, y: 20, box: null };

  it('shows the card first, then each quick click changes the word and shows the new card', () => {
    const shown: string[] = [];
    setThingCardHandler((card) => shown.push(card.rows[0]![1]));
    const { thing, tap } = sign('sign-three');
    clickThing(thing, place, 1000);
    clickThing(thing, place, 3000);
    clickThing(thing, place, 5000);
    expect(shown).toEqual(['open', 'welcome', 'come in']);
    expect(tap).toHaveBeenCalledTimes(3);
  });

  it('hands the card without its act, with the click position', () => {
    const handler = vi.fn();
    setThingCardHandler(handler);
    clickThing(sign('sign-card').thing, place, 0);
    expect(handler).toHaveBeenCalledWith({ title: 'Open sign', sub: 'Lit', rows: [['Word', 'open']] }, place);
  });

  it('changes nothing where nobody shows cards', () => {
    const { thing, tap } = sign('sign-mini');
    const act = vi.spyOn(thing, 'info');
    clickThing(thing, place, 0);
    clickThing(thing, place, 100);
    expect(tap).not.toHaveBeenCalled();
    expect(act).not.toHaveBeenCalled();
  });
});

describe('what lies under the pointer', () => {
  const board = (z: number, id: string): Clickable => {
    const root = new THREE.Group();
    const mesh = new THREE.Mesh(new THREE.PlaneGeometry(1, 1), new THREE.MeshBasicMaterial());
    mesh.position.z = z;
    root.add(mesh);
    root.updateMatrixWorld(true);
    return { root, id, info: () => ({ title: id, sub: '', rows: [] }) };
  };
  const ray = () => new THREE.Raycaster(new THREE.Vector3(0, 0, 10), new THREE.Vector3(0, 0, -1));

  it('picks the nearest visible thing and skips hidden ones', () => {
    const far = board(0, 'far');
    const near = board(2, 'near');
    expect(thingUnder(ray(), [far, near])?.thing.id).toBe('near');
    near.root.visible = false;
    expect(thingUnder(ray(), [far, near])?.thing.id).toBe('far');
    expect(thingUnder(new THREE.Raycaster(new THREE.Vector3(5, 5, 10), new THREE.Vector3(0, 0, -1)), [far])).toBeNull();
  });

  it('sees a shopper standing in front of a board as nearer', () => {
    const scene = new THREE.Scene();
    const thing = board(0, 'board');
    const person = new THREE.Group();
    person.userData.person = {};
    person.add(new THREE.Mesh(new THREE.BoxGeometry(0.5, 0.5, 0.5), new THREE.MeshBasicMaterial()));
    person.position.z = 1;
    scene.add(thing.root, person);
    scene.updateMatrixWorld(true);
    const hit = thingUnder(ray(), [thing])!;
    const shopper = personDistance(ray(), scene)!;
    expect(shopper).toBeLessThan(hit.distance);
    person.visible = false;
    expect(personDistance(ray(), scene)).toBeNull();
  });

  it('registers a card only during a pass', () => {
    const outside = board(0, 'outside');
    endDisplays();
    addThingInfo(outside.root, 'outside', outside.info);
    beginDisplays('soft-clay');
    const inside = board(0, 'inside');
    addThingInfo(inside.root, 'inside', inside.info);
    endDisplays();
    expect(clickables().map((c) => c.id)).toEqual(['inside']);
  });
});
