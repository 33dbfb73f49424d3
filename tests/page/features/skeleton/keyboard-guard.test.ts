import { describe, expect, it } from 'vitest';
import { isBlockedShortcut, type KeyPress } from '../../../../web/features/skeleton/keyboard-guard';

const press = (key: string, mods = ''): KeyPress => ({
  key, metaKey: mods.includes('cmd'), ctrlKey: mods.includes('ctrl'), altKey: mods.includes('alt'), shiftKey: mods.includes('shift'),
});

describe('keyboard guard', () => {
  const blocked: [string, string][] = [
    ['F5', ''], ['F12', ''], ['f5', 'shift'],
    ['r', 'ctrl'], ['R', 'cmd+shift'], ['u', 'cmd'], ['p', 'ctrl'], ['s', 'cmd'], ['S', 'ctrl+shift'],
    ['i', 'cmd+alt'], ['I', 'ctrl+shift'], ['j', 'cmd+alt'], ['J', 'ctrl+shift'], ['c', 'cmd+alt'], ['C', 'ctrl+shift'],
  ];
  const allowed: [string, string][] = [
    ['c', 'ctrl'], ['c', 'cmd'], ['v', 'ctrl'], ['v', 'cmd'], ['x', 'cmd'], ['a', 'ctrl'], ['z', 'cmd'],
    ['r', ''], ['s', ''], ['u', 'shift'], ['i', 'ctrl'], ['j', 'cmd'], ['i', 'alt+shift'], ['F4', ''], ['Escape', ''],
    ['Enter', 'ctrl'], [',', 'cmd'],
  ];
  it.each(blocked)('stops %s with %j', (key, mods) => expect(isBlockedShortcut(press(key, mods))).toBe(true));
  it.each(allowed)('lets %s with %j through', (key, mods) => expect(isBlockedShortcut(press(key, mods))).toBe(false));
});
