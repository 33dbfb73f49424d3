// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createWelcomeScreen } from '../../../../web/features/welcome/welcome-screen';
import type { StoreRecord } from '../../../../web/service/account';
import { DemoAccount } from '../../../../web/service/demo-account';
import { memoryStorage } from '../../../../web/settings/storage';
import { installUrl } from '../../../../web/ui/outside-links';

let controller: AbortController;

beforeEach(() => {
  vi.useFakeTimers();
  controller = new AbortController();
  document.body.className = '';
  document.body.innerHTML = '<section id="welcome" hidden></section>';
});
afterEach(() => {
  controller.abort();
  vi.useRealTimers();
});

function setup(account = new DemoAccount(false, { storage: memoryStorage() })) {
  const host = document.getElementById('welcome') as HTMLElement;
  const done = vi.fn<(store: StoreRecord) => void>();
  const opened: string[] = [];
  const screen = createWelcomeScreen(host, account, { done }, { signal: controller.signal, openLink: (url) => opened.push(url) });
  const $ = <T extends HTMLElement = HTMLElement>(selector: string) => host.querySelector<T>(selector);
  const click = (selector: string) => {
    const el = $(selector);
    if (!el) throw new Error(`nothing at ${selector}: ${host.innerHTML}`);
    el.click();
  };
  const acts = () => [...host.querySelectorAll<HTMLElement>('.wl-actions [data-act]')].map((el) => el.dataset.act);
  return { host, account, screen, done, opened, $, click, acts };
}

describe('the welcome screen', () => {
  it('opens in its first form: shown, the page marked welcoming, the video and the focused connect button', () => {
    const { host, screen, $ } = setup();
    screen.open('first');
    expect(screen.isOpen).toBe(true);
    expect(host.hidden).toBe(false);
    expect(document.body.classList.contains('welcoming')).toBe(true);
    expect($('video.wl-video')?.getAttribute('src')).toBe('/onboarding/preview.mp4');
    expect($('.wl-title')?.textContent).toBe('Watch your store come alive');
    expect($('.wl-close')).toBeNull();
    expect(document.activeElement).toBe($('[data-act="connect"]'));
    expect($('.wl-foot')?.hidden).toBe(false);
    expect($('.wl-actions')?.getAttribute('aria-live')).toBe('polite');
  });

  it('connects through the demo account’s pretend approval and hands the store on', async () => {
    const { screen, click, $, acts, done, account } = setup();
    screen.open('first');
    click('[data-act="connect"]');
    expect($('.wl-step')?.textContent).toBe('Finish in your browser');
    expect(acts()).toEqual(['again', 'cancel', 'install']);
    expect($('.wl-foot')?.hidden).toBe(true);
    await vi.advanceTimersByTimeAsync(account.approveAfter);
    expect($('.wl-done b')?.textContent).toBe('\u2068Bramble & Button\u2069 is connected');
    expect(acts()).toEqual(['open']);
    click('[data-act="open"]');
    expect(done).toHaveBeenCalledWith(expect.objectContaining({ handle: 'bramble-and-button' }));
    expect(account.state()).toEqual({ step: 'idle' });
  });

  it('cancel goes back to idle', () => {
    const { screen, click, acts, account } = setup();
    screen.open('first');
    click('[data-act="connect"]');
    click('[data-act="cancel"]');
    expect(account.state()).toEqual({ step: 'idle' });
    expect(acts()).toEqual(['connect']);
  });

  it('the install links open the listing with where the merchant came from, and never navigate', () => {
    const { screen, click, opened, $ } = setup();
    screen.open('first');
    const footer = $<HTMLAnchorElement>('.wl-foot a');
    expect(footer?.getAttribute('href')).toBe(installUrl('welcome'));
    const event = new MouseEvent('click', { bubbles: true, cancelable: true });
    footer?.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    click('[data-act="connect"]');
    click('.wl-actions [data-act="install"]');
    expect(opened).toEqual([installUrl('welcome'), installUrl('not-installed')]);
  });

  it('the add form: typed address, a failure with its address, retry fills the form again', async () => {
    const { screen, click, $, acts, opened, account } = setup();
    screen.open('add');
    expect($('.wl-title')?.textContent).toBe('Connect another store');
    expect($('video')).toBeNull();
    expect($('.wl-foot')).toBeNull();
    click('[data-act="type"]');
    const field = $<HTMLInputElement>('#wl-address');
    expect(field).not.toBeNull();
    expect(document.activeElement).toBe(field);
    expect([field?.getAttribute('autocomplete'), field?.getAttribute('autocapitalize'), field?.getAttribute('spellcheck')]).toEqual(['off', 'off', 'false']);
    // A blank address connects nothing.
    $<HTMLFormElement>('.wl-form')?.requestSubmit();
    expect(account.state()).toEqual({ step: 'idle' });
    (field as HTMLInputElement).value = ' fail-timeout ';
    field?.dispatchEvent(new Event('input', { bubbles: true }));
    $<HTMLFormElement>('.wl-form')?.requestSubmit();
    expect(account.state()).toEqual({ step: 'waiting', address: 'fail-timeout', returned: false });
    await vi.advanceTimersByTimeAsync(account.approveAfter);
    expect($('.wl-step')?.textContent).toBe('We did not hear back');
    expect(acts()).toEqual(['retry', 'install']);
    click('[data-act="install"]');
    expect(opened).toEqual([installUrl('not-installed')]);
    click('[data-act="retry"]');
    expect(account.state()).toEqual({ step: 'idle' });
    expect($<HTMLInputElement>('#wl-address')?.value).toBe('fail-timeout');
  });

  it('Escape closes the add form and goes no further; the first form stays', () => {
    const { screen, host, account } = setup();
    const further = vi.fn();
    document.addEventListener('keydown', further);
    screen.open('first');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    expect(screen.isOpen).toBe(true);
    expect(further).toHaveBeenCalledTimes(1);
    screen.open('add');
    void account.connect('somewhere');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }));
    expect(screen.isOpen).toBe(false);
    expect(further).toHaveBeenCalledTimes(1);
    expect(host.hidden).toBe(true);
    expect(host.innerHTML).toBe('');
    expect(document.body.classList.contains('welcoming')).toBe(false);
    expect(account.state()).toEqual({ step: 'idle' });
    document.removeEventListener('keydown', further);
  });

  it('close while connected hands the store on', async () => {
    const { screen, click, done, account } = setup();
    screen.open('add');
    click('[data-act="connect"]');
    await vi.advanceTimersByTimeAsync(account.approveAfter);
    click('[data-act="close"]');
    expect(done).toHaveBeenCalledTimes(1);
  });

  it('the actions area stays in place while its markup is the same', () => {
    const { screen, $, account } = setup();
    screen.open('first');
    const button = $('[data-act="connect"]');
    account.reset();
    account.switchTo('nothing');
    expect($('[data-act="connect"]')).toBe(button);
  });

  it('picks a kind of shop for a store that could not be told, and then says it', async () => {
    const { screen, click, $, acts, account } = setup();
    screen.open('add');
    click('[data-act="type"]');
    const field = $<HTMLInputElement>('#wl-address') as HTMLInputElement;
    field.value = 'maple-yarns.myshopify.com';
    $<HTMLFormElement>('.wl-form')?.requestSubmit();
    await vi.advanceTimersByTimeAsync(account.approveAfter);
    expect($('.wl-types')?.getAttribute('role')).toBe('radiogroup');
    expect($<HTMLButtonElement>('[data-act="choose"]')?.disabled).toBe(true);
    click('[data-type="crafts"]');
    click('[data-type="music"]');
    expect([...document.querySelectorAll('[data-type][aria-checked="true"]')].map((el) => (el as HTMLElement).dataset.type)).toEqual(['music']);
    expect(document.activeElement).toBe($('[data-type="music"]'));
    expect($<HTMLButtonElement>('[data-act="choose"]')?.disabled).toBe(false);
    click('[data-act="choose"]');
    expect(account.stores().find((s) => s.handle === 'maple-yarns')).toMatchObject({ type: 'music', typeChosen: true });
    expect($('.wl-actions .wl-text')?.textContent).toBe('Your shop is set up as Music and vinyl');
    expect(acts()).toEqual(['open']);
  });

  it('offers to start over only where the account can, and calls it', () => {
    const account = new DemoAccount(false, { storage: memoryStorage() });
    const startOver = vi.fn();
    Object.assign(account, { startOver });
    const { screen, click, acts } = setup(account);
    screen.open('first');
    account.fail('unavailable');
    expect(acts()).toEqual(['retry', 'start-over']);
    click('[data-act="start-over"]');
    expect(startOver).toHaveBeenCalledTimes(1);
  });

  it('escapes every store text', () => {
    const account = new DemoAccount(false, { storage: memoryStorage() });
    const { screen, host } = setup(account);
    screen.open('first');
    const hostile: StoreRecord = {
      handle: 'x', name: '<img src=x onerror=alert(1)>', domain: '"><b>d</b>', logo: '" onerror="alert(1)', type: 'pets', typeChosen: true,
    };
    account.connecting = { step: 'connected', store: hostile };
    account.save();
    expect(host.querySelector('.wl-done b')?.textContent).toBe('\u2068<img src=x onerror=alert(1)>\u2069 is connected');
    expect(host.querySelector('.wl-done small')?.textContent).toBe('"><b>d</b>');
    expect(host.querySelectorAll('.wl-done b b, .wl-done img[onerror]').length).toBe(0);
    expect(host.querySelector('.wl-done img')?.getAttribute('src')).toBe('" onerror="alert(1)');
  });
});
