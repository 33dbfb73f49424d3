// The feed collapses and the shop slides as sheets and drawers open.
import { describe, expect, it } from 'vitest';
import { panelLayout, type PanelState } from '../../../../web/features/panel-layout/panel-layout';

const base: PanelState = {
  feedOpen: true, windowWidth: 1440, profileOpen: false, shopOpen: false, jobsOpen: false,
  storeDrawerOpen: false, street: false, storeDrawerRight: 376,
};

describe('layoutPanels', () => {
  it.each([
    ['nothing open: the shop moves right of the feed', {}, { feedCollapsed: false, shift: 96, streetRoom: 0 }],
    ['the profile and the feed', { profileOpen: true }, { feedCollapsed: false, shift: -12, streetRoom: 0 }],
    ['the Shop drawer and the feed', { shopOpen: true }, { feedCollapsed: false, shift: -12, streetRoom: 0 }],
    ['the store drawer only', { storeDrawerOpen: true }, { feedCollapsed: false, shift: 108, streetRoom: 0 }],
    ['the feed switched off', { feedOpen: false }, { feedCollapsed: true, shift: 0, streetRoom: 0 }],
    ['the feed off and the jobs drawer open', { feedOpen: false, jobsOpen: true }, { feedCollapsed: true, shift: -108, streetRoom: 0 }],
    ['1,000 px with the profile collapses the feed', { windowWidth: 1000, profileOpen: true }, { feedCollapsed: true, shift: -108, streetRoom: 0 }],
    ['1,200 px with the profile does not', { windowWidth: 1200, profileOpen: true }, { feedCollapsed: false, shift: -12, streetRoom: 0 }],
    ['1,000 px with no sheet keeps the feed', { windowWidth: 1000 }, { feedCollapsed: false, shift: 96, streetRoom: 0 }],
    ['the street', { street: true }, { feedCollapsed: false, shift: 0, streetRoom: 0 }],
    ['the street with the store drawer', { street: true, storeDrawerOpen: true }, { feedCollapsed: false, shift: 0, streetRoom: 384 }],
  ] as Array<[string, Partial<PanelState>, ReturnType<typeof panelLayout>]>)('%s', (_name, state, layout) => {
    expect(panelLayout({ ...base, ...state })).toEqual(layout);
  });

  it('never shifts the shop further than its host overhangs the window', () => {
    for (const storeDrawerOpen of [false, true]) {
      for (const profileOpen of [false, true]) {
        const { shift } = panelLayout({ ...base, storeDrawerOpen, profileOpen, feedOpen: false });
        expect(Math.abs(shift)).toBeLessThanOrEqual(110);
      }
    }
  });
});
