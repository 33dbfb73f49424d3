import { describe, expect, it } from 'vitest';
import type { ConnectState, StoreRecord } from '../../../../web/service/account';
import { addStoreErrors, connectErrors } from '../../../../web/service/connect-errors';
import {
  footerShown,
  welcomeBody,
  welcomeCard,
  type WelcomeBody,
  type WelcomeInput,
  type WelcomeMode,
} from '../../../../web/features/welcome/welcome-model';

const store = (over: Partial<StoreRecord> = {}): StoreRecord => ({
  handle: 'fern-and-finch', name: 'Fern & Finch', domain: 'fern-and-finch.myshopify.com', logo: null, type: 'home', typeChosen: true, ...over,
});

const input = (state: ConnectState, over: Partial<WelcomeInput> = {}): WelcomeInput => ({
  mode: 'first', state, canStartOver: true, formShown: false, picked: null, ...over,
});

/** The buttons of a body as "act:label", in order. */
const acts = (body: WelcomeBody): string[] => ('buttons' in body ? body.buttons : []).map((b) => `${b.act}:${b.label}${b.disabled ? ' (off)' : ''}${b.install ? ` [${b.install}]` : ''}`);

describe('the card around the actions', () => {
  it('first mode: the video, its heading and lead, the install footer, no close', () => {
    expect(welcomeCard('first')).toEqual({
      mode: 'first',
      close: null,
      brand: 'Pellax Vudi',
      video: { src: '/onboarding/preview.mp4', poster: '/onboarding/poster.jpg', label: 'Pellax Vudi showing a store\'s visitors as shoppers in a small shop' },
      heading: 'Watch your store come alive',
      lead: 'Every visitor to your online store becomes a shopper in your own little shop. See them browse, search, add to cart and check out, as it happens.',
      footer: {
        before: 'New to Pellax?',
        link: { act: 'install', label: 'Install it from the Shopify App Store', install: 'welcome' },
        after: ', then come back to connect.',
      },
    });
  });

  it('add mode: a close button, its own heading and lead, no video or footer', () => {
    expect(welcomeCard('add')).toEqual({
      mode: 'add',
      close: 'Close',
      brand: 'Pellax Vudi',
      video: null,
      heading: 'Connect another store',
      lead: 'Each store gets its own shop. You can switch between them from the store list.',
      footer: null,
    });
  });

  it.each<[WelcomeMode, ConnectState, boolean]>([
    ['first', { step: 'idle' }, true],
    ['first', { step: 'waiting', address: null, returned: false }, false],
    ['first', { step: 'failed', error: 'declined', address: null }, false],
    ['first', { step: 'connected', store: store() }, false],
    ['add', { step: 'idle' }, false],
  ])('the footer in mode %s at %j: %s', (mode, state, shown) => {
    expect(footerShown(mode, state)).toBe(shown);
  });
});

describe('idle', () => {
  const note = 'Opens Shopify in your browser. You pick your store and approve the connection in Pellax, then come back here.';

  it('first mode: only "Connect a store" and its note', () => {
    const body = welcomeBody(input({ step: 'idle' }));
    expect(body).toMatchObject({ kind: 'idle', note, typeLink: null, form: null });
    expect(acts(body)).toEqual(['connect:Connect a store']);
  });

  it('add mode: the link to type an address, then the form once chosen', () => {
    expect(welcomeBody(input({ step: 'idle' }, { mode: 'add' }))).toMatchObject({ kind: 'idle', note, typeLink: 'Enter your store address instead', form: null });
    const withForm = welcomeBody(input({ step: 'idle' }, { mode: 'add', formShown: true }));
    expect(withForm).toMatchObject({ kind: 'idle', typeLink: null, form: { label: 'Store address', button: 'Connect' } });
    expect(withForm.kind === 'idle' && withForm.form?.example).toMatch(/\.myshopify\.com$/);
    expect(acts(withForm)).toEqual(['connect:Connect a store']);
  });
});

describe('waiting', () => {
  it.each<WelcomeMode>(['first', 'add'])('in the browser (%s mode)', (mode) => {
    const body = welcomeBody(input({ step: 'waiting', address: 'x', returned: false }, { mode }));
    expect(body).toMatchObject({
      kind: 'waiting',
      heading: 'Finish in your browser',
      text: 'Choose your store in Shopify and approve Pellax Vudi in Pellax. This screen updates by itself once your store is connected.',
      install: { before: 'Store does not have Pellax yet?', link: { act: 'install', label: 'Install Pellax', install: 'not-installed' }, after: ', then connect again.' },
    });
    expect(acts(body)).toEqual(['again:Open the page again', 'cancel:Cancel']);
  });

  it('back from the browser: a spinner and no actions', () => {
    expect(welcomeBody(input({ step: 'waiting', address: null, returned: true }))).toEqual({
      kind: 'returned',
      heading: 'Connecting your store',
      text: 'Pellax approved Pellax Vudi. Getting your store ready, this takes a few seconds.',
    });
  });
});

describe('connected', () => {
  it('with a kind of shop: says what it is set up as, and opens it', () => {
    const body = welcomeBody(input({ step: 'connected', store: store({ type: 'pets', typeChosen: false }) }));
    expect(body).toMatchObject({
      kind: 'connected',
      heading: '\u2068Fern & Finch\u2069 is connected',
      domain: 'fern-and-finch.myshopify.com',
      choose: null,
      setUpAs: { lead: 'Your shop is set up as', title: 'Pets' },
    });
    expect(acts(body)).toEqual(['open:Open my shop']);
  });

  it('a general store chosen as such is set up as "General store"', () => {
    const body = welcomeBody(input({ step: 'connected', store: store({ type: 'general', typeChosen: true }) }));
    expect(body).toMatchObject({ setUpAs: { title: 'General store' }, choose: null });
  });

  it('a general store never chosen asks for its kind among the twelve others', () => {
    const body = welcomeBody(input({ step: 'connected', store: store({ type: 'general', typeChosen: false }) }));
    if (body.kind !== 'connected' || !body.choose) throw new Error(`asked nothing: ${JSON.stringify(body)}`);
    expect(body.choose.title).toBe('Choose your kind of shop');
    expect(body.choose.text).toBe('We could not tell what \u2068Fern & Finch\u2069 sells, so the choice is yours. It is free, and it is made once.');
    expect(body.choose.group).toBe('Kind of shop');
    expect(body.choose.tiles.map((t) => t.title)).toEqual([
      'Fashion', 'Beauty and wellness', 'Home and decor', 'Electronics', 'Food and drink', 'Automotive', 'Music and vinyl',
      'Crafts and beads', 'Jewellery', 'Sports and outdoors', 'Pets', 'Toys and kids',
    ]);
    expect(body.choose.tiles.every((t) => t.picture === `/stores/${t.type}.jpg` && !t.checked)).toBe(true);
    expect(body.setUpAs).toBeNull();
    expect(acts(body)).toEqual(['choose:Use this shop (off)', 'open:Keep the general store']);
  });

  it('a picked tile is the only checked one and lets "Use this shop" go', () => {
    const body = welcomeBody(input({ step: 'connected', store: store({ type: 'general', typeChosen: false }) }, { picked: 'music' }));
    if (body.kind !== 'connected' || !body.choose) throw new Error('asked nothing');
    expect(body.choose.tiles.filter((t) => t.checked).map((t) => t.type)).toEqual(['music']);
    expect(acts(body)).toEqual(['choose:Use this shop', 'open:Keep the general store']);
  });
});

describe('failed', () => {
  const everyError = Object.keys(connectErrors);

  it.each(everyError)('first mode, "%s": the connect texts, try again, install and start over where they belong', (error) => {
    const body = welcomeBody(input({ step: 'failed', error, address: null }));
    const texts = connectErrors[error as keyof typeof connectErrors];
    expect(body).toMatchObject({ kind: 'failed', heading: texts.title, text: texts.text });
    const expected = ['retry:Try again'];
    if (error === 'timeout' || error === 'not-installed') expected.push('install:Install Pellax [not-installed]');
    if (error === 'unavailable' || error === 'plan') expected.push('start-over:Disconnect and start again');
    expect(acts(body)).toEqual(expected);
  });

  it.each(everyError)('add mode, "%s": the add texts where they have the word, and never start over', (error) => {
    const body = welcomeBody(input({ step: 'failed', error, address: 'x' }, { mode: 'add' }));
    const own = addStoreErrors[error as keyof typeof addStoreErrors];
    const texts = own ?? connectErrors[error as keyof typeof connectErrors];
    expect(body).toMatchObject({ kind: 'failed', heading: texts.title, text: texts.text });
    expect(acts(body).some((a) => a.startsWith('start-over'))).toBe(false);
  });

  it('add mode: "timeout" has the connect texts with the install button, "declined" the add texts', () => {
    const timeout = welcomeBody(input({ step: 'failed', error: 'timeout', address: null }, { mode: 'add' }));
    expect(timeout).toMatchObject({ heading: 'We did not hear back' });
    expect(acts(timeout)).toEqual(['retry:Try again', 'install:Install Pellax [not-installed]']);
    const declined = welcomeBody(input({ step: 'failed', error: 'declined', address: null }, { mode: 'add' }));
    expect(declined).toMatchObject({
      heading: 'The store was not added',
      text: 'Nothing changed, and your other stores stay connected. You can try again whenever you like.',
    });
  });

  it('no start over when the account cannot', () => {
    const body = welcomeBody(input({ step: 'failed', error: 'plan', address: null }, { canStartOver: false }));
    expect(acts(body)).toEqual(['retry:Try again']);
  });

  it('an unknown word reads as "unavailable"', () => {
    expect(welcomeBody(input({ step: 'failed', error: 'weird', address: null }))).toMatchObject({ heading: 'Pellax did not answer' });
  });

  it('the texts of both tables, word for word', () => {
    expect(Object.fromEntries(Object.entries(connectErrors).map(([k, v]) => [k, [v.title, 'install' in v]]))).toEqual({
      declined: ['The connection was not approved', false],
      'not-open': ['Not available for that store yet', false],
      timeout: ['We did not hear back', true],
      'not-installed': ['This store does not have Pellax yet', true],
      'not-found': ['We could not find that store', false],
      offline: ['No connection', false],
      already: ['That store is already connected', false],
      unavailable: ['Pellax did not answer', false],
      plan: ['Your Pellax plan does not include this', false],
    });
    expect(connectErrors['not-found'].text.startsWith('Check the address and try again. ')).toBe(true);
    expect(connectErrors.plan.text).toBe('The store’s Pellax plan does not include MCP, is not active, or has no requests left this month. Change it in your store’s Pellax settings, then try again, or disconnect and start again with another store.');
    expect(addStoreErrors.plan).toEqual({
      title: 'That store’s Pellax plan does not include this',
      text: 'Its Pellax plan does not include MCP, is not active, or has no requests left this month. Change it in that store’s Pellax settings, then try again. Your other stores stay connected.',
    });
    expect(addStoreErrors.unavailable.text).toBe('The store was not added, and your other stores stay connected. Try again in a minute.');
  });
});
