// @vitest-environment happy-dom
// The main keyboard handler started alone on a fake context: Escape closes the profile by
// selecting nobody, Cmd or Ctrl with "," is kept from the browser, and nothing happens while
// a notice is open or after the page stopped.
import { beforeEach, describe, expect, it } from 'vitest';
import type { PersonLike } from '../../../../web/app/stage-events';
import { keyboard } from '../../../../web/features/keyboard/feature';
import type { NoticeDialog } from '../../../../web/features/notices/notice-dialog';
import type { VisitorProfile } from '../../../../web/features/profile/visitor-profile';
import { fakeContext } from '../../app/fake-context';

const press = (init: KeyboardEventInit): boolean =>
  !document.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));

beforeEach(() => {
  document.body.innerHTML = '<dialog id="settings"></dialog><section id="welcome" hidden></section>';
});

describe('the keyboard on a fake context', () => {
  it.each([
    ['Escape with the profile open selects nobody', { key: 'Escape' }, { profile: true }, [null], false],
    ['Escape with nothing open does nothing', { key: 'Escape' }, {}, [], false],
    ['Escape under an open notice does nothing', { key: 'Escape' }, { profile: true, notice: true }, [], false],
    ['Ctrl with "," is kept from the browser', { key: ',', ctrlKey: true }, {}, [], true],
  ] as const)('%s', (_name, key, open: { profile?: boolean; notice?: boolean }, selects, prevented) => {
    const ctx = fakeContext();
    ctx.services.provide('profile', { open: open.profile ?? false } as VisitorProfile);
    ctx.services.provide('notices', { isOpen: open.notice ?? false, show: () => {} } as NoticeDialog);
    const selected: Array<PersonLike | null> = [];
    ctx.bus.on('select', (person) => selected.push(person));
    keyboard.start(ctx);
    expect(press(key)).toBe(prevented);
    expect(selected).toEqual(selects);
    ctx.life.stop();
    expect(press(key)).toBe(false);
    expect(selected).toEqual(selects);
  });
});
