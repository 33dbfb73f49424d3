// @vitest-environment happy-dom
// The profile feature on a fake context: it follows the selected shopper and redraws when
// that shopper signs in during the visit.
import { beforeEach, describe, expect, it } from 'vitest';
import { profile } from '../../../../web/features/profile/feature';
import { pageSettings } from '../../../../web/settings/page-settings';
import { fakeContext } from '../../app/fake-context';
import { visitor } from '../../ui/fixtures';

let host: HTMLElement;

beforeEach(() => {
  pageSettings().set({ hideDetails: false });
  document.body.innerHTML = '<aside id="profile" inert></aside>';
  host = document.getElementById('profile') as HTMLElement;
});

const chips = () => [...host.querySelectorAll('.pf-chips .chip')].map((c) => c.textContent);

describe('the profile on a fake context', () => {
  it('redraws the selected shopper on sign-in, and no one else', () => {
    const ctx = fakeContext({ element: host });
    profile.start(ctx);
    const ada = visitor('ada12345x', { signedIn: false });
    const bo = visitor('bo123456x', { signedIn: false });
    ctx.bus.emit('select', { visitor: ada, history: [] });
    expect(chips()).not.toContain('Signed in');
    ada.signedIn = true;
    bo.signedIn = true;
    ctx.bus.emit('visitor-signed-in', bo);
    expect(chips()).not.toContain('Signed in');
    ctx.bus.emit('visitor-signed-in', ada);
    expect(chips()).toContain('Signed in');
  });
});
