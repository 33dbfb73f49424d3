// The labels floating above the street's houses: the store's name, its visitors now and
// when it was last read. Store names come from outside and are only ever set as text.
import { icon } from '../../ui/icons';
import { countText, stateOf } from './streetArc';

/** What the page hands the street per store. */
export interface StreetHouse {
  id: string;
  name: string;
  logo: string | null;
  color: string | null;
  visitors: number | null;
  note: string | null;
  active: boolean;
}

export interface HouseLabel {
  el: HTMLDivElement;
  button: HTMLDivElement;
  count: HTMLElement | null;
  note: HTMLElement | null;
  /** What was last written, so unchanged labels are left alone. */
  shown: string;
}

function pressable(button: HTMLDivElement, pick: () => void, hovered: (on: boolean) => void): void {
  button.setAttribute('role', 'button');
  button.tabIndex = 0;
  button.addEventListener('click', pick);
  button.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    e.preventDefault();
    pick();
  });
  button.addEventListener('pointerenter', () => hovered(true));
  button.addEventListener('pointerleave', () => hovered(false));
}

export function houseLabel(doc: Document, house: StreetHouse, onPick: (id: string) => void, hovered: (on: boolean) => void): HouseLabel {
  const el = doc.createElement('div');
  el.className = 'lot';
  const button = doc.createElement('div');
  button.className = 'lot-in';
  // The markup is fixed; the name goes in as text.
  button.innerHTML = `<span class="lot-name" dir="auto"></span><span class="lot-row"><span class="lot-live" aria-hidden="true"></span><b class="lot-n"></b><span class="lot-who">${icon('user', 13)}</span><span class="lot-moon">${icon('moon', 12)}</span><span class="lot-note"></span></span>`;
  button.querySelector('.lot-name')!.textContent = house.name;
  pressable(button, () => onPick(house.id), hovered);
  el.append(button);
  return { el, button, count: button.querySelector('.lot-n'), note: button.querySelector('.lot-note'), shown: '' };
}

export function addLabel(doc: Document, onPick: (id: string) => void, hovered: (on: boolean) => void): HouseLabel {
  const el = doc.createElement('div');
  el.className = 'lot add';
  const button = doc.createElement('div');
  button.className = 'lot-in';
  button.innerHTML = `<span class="lot-plus">${icon('plus', 13)}</span><span class="lot-new">Add a store</span>`;
  button.setAttribute('aria-label', 'Add a store');
  pressable(button, () => onPick('add'), hovered);
  el.append(button);
  return { el, button, count: null, note: null, shown: '' };
}

/** The label's accessible name. */
export function houseAriaLabel(house: StreetHouse): string {
  const state = stateOf(house.visitors);
  let text = `${house.name}: `;
  if (state === 0) text += 'not seen yet';
  else text += `${countText(house.visitors)} ${countText(house.visitors) === '1' ? 'visitor' : 'visitors'} now`;
  if (house.note) text += `, ${house.note}`;
  if (house.active) text += '. You are here';
  return text;
}

/** Brings a label up to date; `up` staggers it while labels are crowded. */
export function refreshLabel(label: HouseLabel, house: StreetHouse, up: boolean): void {
  const state = stateOf(house.visitors);
  const count = countText(house.visitors);
  const key = JSON.stringify([count, house.note, house.active, state, up]);
  if (key === label.shown) return;
  label.shown = key;
  label.el.className = `lot ${['unknown', 'zero', 'lit'][state]}${house.active ? ' on' : ''}${up ? ' up' : ''}`;
  if (label.count) label.count.textContent = count;
  if (label.note) label.note.textContent = house.note ?? '';
  label.button.setAttribute('aria-label', houseAriaLabel(house));
  if (house.active) label.button.setAttribute('aria-current', 'true');
  else label.button.removeAttribute('aria-current');
}

/** The labels' scale and room for a zoom: pixels per tile p. */
export function labelLayout(p: number, pitch: number): { scale: number; crowded: boolean; room: number; narrow: boolean } {
  const scale = Math.round(Math.min(1.3, Math.max(0.92, p / 34)) * 100) / 100;
  const crowded = (p * pitch) / scale < 128;
  const room = Math.round(Math.min(148, Math.max(52, (crowded ? 1.6 : 1) * (p * pitch) / scale - 32)));
  return { scale, crowded, room, narrow: room < 96 };
}
