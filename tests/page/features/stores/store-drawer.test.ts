// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import type { StoreRecord } from '../../../../web/service/account';
import { createStoreDrawer, type StoreDrawerHooks } from '../../../../web/features/stores/store-drawer';

const store = (handle: string): StoreRecord => ({ handle, name: handle.toUpperCase(), domain: `${handle}.example`, logo: null, type: 'fashion', typeChosen: true });

function setUp(over: Partial<StoreDrawerHooks> = {}) {
  document.body.innerHTML = '<button id="store">Stores</button><aside id="stores" inert></aside>';
  const host = document.getElementById('stores')!;
  const calls: string[] = [];
  let street = false;
  const hooks: StoreDrawerHooks = {
    stores: () => [store('a'), store('b'), store('c')],
    active: () => 'b',
    seen: () => ({ visitors: null, live: false, age: null }),
    village: () => false,
    onStreet: () => street,
    pick: (h) => calls.push(`pick ${h}`),
    remove: (h) => calls.push(`remove ${h}`),
    add: () => calls.push('add'),
    street: (on) => { calls.push(`street ${on}`); street = on; },
    toggled: (open) => calls.push(`toggled ${open}`),
    ...over,
  };
  const drawer = createStoreDrawer(host, hooks);
  const key = (k: string) => (document.activeElement ?? host).dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
  const focusedKey = () => (document.activeElement as HTMLElement | null)?.dataset.key;
  return { host, drawer, calls, key, focusedKey };
}

afterEach(() => { document.body.innerHTML = ''; });

describe('the store drawer', () => {
  it('opens drawn, no longer inert, with the active store focused; nothing when unchanged', () => {
    const { host, drawer, calls, focusedKey } = setUp();
    expect(host.innerHTML).toBe('');
    drawer.setOpen(true);
    drawer.setOpen(true);
    expect(host.classList.contains('open')).toBe(true);
    expect(host.inert).toBe(false);
    expect(focusedKey()).toBe('s:b');
    expect(calls).toEqual(['toggled true']);
  });

  it('arrow keys wrap through the street button, the cards and the add button', () => {
    const { drawer, key, focusedKey } = setUp();
    drawer.setOpen(true);
    key('ArrowDown');
    expect(focusedKey()).toBe('s:c');
    key('ArrowDown');
    expect(focusedKey()).toBe('add');
    key('ArrowDown');
    expect(focusedKey()).toBe('street');
    key('ArrowUp');
    expect(focusedKey()).toBe('add');
    key('Home');
    expect(focusedKey()).toBe('street');
    key('End');
    expect(focusedKey()).toBe('add');
  });

  it('clicks reach their hooks', () => {
    const { host, drawer, calls } = setUp();
    drawer.setOpen(true);
    const click = (sel: string) => host.querySelector<HTMLElement>(sel)!.click();
    click('[data-pick="a"]');
    click('[data-remove="c"]');
    click('.st-add');
    click('.st-street');
    click('.st-close');
    expect(calls).toEqual(['toggled true', 'pick a', 'remove c', 'add', 'street true', 'toggled false']);
    expect(host.inert).toBe(true);
  });

  it('closing with the keyboard used last gives the focus back to the button', () => {
    const { drawer, key } = setUp();
    drawer.setOpen(true);
    key('ArrowDown');
    drawer.setOpen(false);
    expect(document.activeElement?.id).toBe('store');
  });

  it('a refresh rewrites only what changed and keeps the focus on its key', () => {
    let count: number | null = null;
    const { host, drawer, focusedKey } = setUp({ seen: () => ({ visitors: count, live: false, age: 'just now' }) });
    drawer.setOpen(true);
    const before = host.querySelector('.st-list');
    drawer.refresh();
    expect(host.querySelector('.st-list')).toBe(before);
    count = 4;
    drawer.refresh();
    expect(host.querySelector('.st-list')).not.toBe(before);
    expect(focusedKey()).toBe('s:b');
    expect(host.querySelector('[data-pick="a"]')!.textContent).toContain('4 visitors just now');
  });
});
