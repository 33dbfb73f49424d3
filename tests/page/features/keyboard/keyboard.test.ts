import { describe, expect, it } from 'vitest';
import { mainKeyAction, type KeyPress, type OpenPanels } from '../../../../web/features/keyboard/keyboard';

const press = (key: string, mods = ''): KeyPress => ({
  key, metaKey: mods.includes('cmd'), ctrlKey: mods.includes('ctrl'), altKey: mods.includes('alt'), shiftKey: mods.includes('shift'),
});

describe('main keyboard handler', () => {
  const closed: OpenPanels = {
    notice: false, welcome: false, settings: false, floorMenu: false, storeDrawer: false, jobs: false, shop: false, profile: false,
  };
  const cases: [KeyPress, Partial<OpenPanels>, string | null][] = [
    [press(',', 'cmd'), {}, 'open-settings'],
    [press(',', 'ctrl'), { profile: true }, 'open-settings'],
    [press(',', 'cmd'), { notice: true }, null],
    [press('Escape'), { welcome: true, profile: true }, null],
    [press('Escape'), { floorMenu: true, storeDrawer: true }, 'close-floor-menu'],
    [press('Escape'), { storeDrawer: true, jobs: true }, 'close-store-drawer'],
    [press('Escape'), { jobs: true, shop: true }, 'close-jobs'],
    [press('Escape'), { shop: true, profile: true }, 'close-shop'],
    [press('Escape'), { profile: true }, 'close-profile'],
    [press('Escape'), { settings: true, floorMenu: true }, null],
    [press('Escape'), {}, null],
    [press(','), {}, null],
  ];
  it.each(cases)('%j with %j open does %s', (key, open, action) => {
    expect(mainKeyAction(key, { ...closed, ...open })).toBe(action);
  });
});
