// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { controlPlaces, watchControlPlaces } from '../../../../web/features/selftest/control-places';

/** The journey's controls with the boxes given, as a window of 1440 × 900 lays them out. */
function page(boxes: Record<string, [number, number, number, number]>, state: { drawerOpen: boolean; arranging: boolean; turnEnabled: boolean }) {
  document.body.innerHTML = `
    <button id="open-shop"></button>
    <aside id="accessories" class="${state.drawerOpen ? 'open' : ''}"><div class="acc-body"><ul>
      <li class="acc-item" data-id="plant"><button class="acc-entry"></button></li></ul></div></aside>
    <div id="arrange-bar" ${state.arranging ? '' : 'hidden'}><button id="arrange-turn" ${state.turnEnabled ? '' : 'disabled'}></button><button id="arrange-done"></button></div>`;
  const at: Record<string, Element> = {
    shop: document.getElementById('open-shop')!,
    drawer: document.querySelector('.acc-body')!,
    plant: document.querySelector('.acc-entry')!,
    turn: document.getElementById('arrange-turn')!,
    done: document.getElementById('arrange-done')!,
  };
  const list = at.drawer as HTMLElement;
  Object.defineProperty(list, 'scrollHeight', { value: 2400 });
  Object.defineProperty(list, 'clientHeight', { value: 760 });
  list.scrollTop = 300;
  for (const [name, [left, top, width, height]] of Object.entries(boxes)) {
    (at[name] as HTMLElement).getBoundingClientRect = () =>
      ({ left, top, width, height, right: left + width, bottom: top + height, x: left, y: top, toJSON() {} }) as DOMRect;
  }
  return controlPlaces(document, { innerWidth: 1440, innerHeight: 900 } as Window);
}

const shop: [number, number, number, number] = [1337, 26, 32, 32];
const drawer: [number, number, number, number] = [1112, 120, 316, 760];
const turn: [number, number, number, number] = [500, 840, 70, 34];
const done: [number, number, number, number] = [600, 840, 60, 34];

describe('where the arrange journey\'s controls stand', () => {
  it.each([
    ['the drawer closed: the Shop button only', { shop, drawer, plant: [1124, 300, 290, 60] }, { drawerOpen: false, arranging: false, turnEnabled: false }, 'shop=1353,42'],
    ['the drawer open with the plant in view', { shop, drawer, plant: [1124, 300, 290, 60] }, { drawerOpen: true, arranging: false, turnEnabled: false }, 'shop=1353,42 drawer=1270,500@300 plant=1269,330'],
    ['the plant below the drawer\'s fold is not clickable', { shop, drawer, plant: [1124, 1300, 290, 60] }, { drawerOpen: true, arranging: false, turnEnabled: false }, 'shop=1353,42 drawer=1270,500@300'],
    ['the plant scrolled up out of the list', { shop, drawer, plant: [1124, 60, 290, 60] }, { drawerOpen: true, arranging: false, turnEnabled: false }, 'shop=1353,42 drawer=1270,500@300'],
    ['arranging with nothing picked: Turn is disabled', { shop, turn, done }, { drawerOpen: false, arranging: true, turnEnabled: false }, 'shop=1353,42 done=630,857'],
    ['arranging with a plant picked', { shop, turn, done }, { drawerOpen: false, arranging: true, turnEnabled: true }, 'shop=1353,42 turn=535,857 done=630,857'],
    ['not arranging: neither Turn nor Done', { shop, turn, done }, { drawerOpen: false, arranging: false, turnEnabled: true }, 'shop=1353,42'],
    ['a control laid out outside the window', { shop: [1500, 26, 32, 32] }, { drawerOpen: false, arranging: false, turnEnabled: false }, 'none'],
  ] as const)('%s', (_name, boxes, state, places) => {
    expect(page(boxes as Record<string, [number, number, number, number]>, state)).toBe(places);
  });
});

describe('telling the places', () => {
  function watch(looks: string[]) {
    const told: string[] = [];
    let tick: () => void = () => {};
    let stopped = false;
    watchControlPlaces(() => looks.shift() ?? 'end', (_ms, fn) => {
      tick = fn;
      return () => void (stopped = true);
    }, (p) => told.push(p));
    while (looks.length) tick();
    return { told, stopped };
  }

  it('tells a set of places once it held still for one look, and each only once while it holds', () => {
    expect(watch(['a', 'a', 'a', 'b', 'c', 'c', 'c', 'a', 'a']).told).toEqual(['a', 'c', 'a']);
  });

  it('tells nothing while the places keep moving (a drawer sliding in)', () => {
    expect(watch(['x=1', 'x=2', 'x=3', 'x=4']).told).toEqual([]);
  });
});
