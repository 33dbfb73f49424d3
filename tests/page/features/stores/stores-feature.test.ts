// @vitest-environment happy-dom
// The store drawer in the booted main view: its cards, and what a disconnect does.
import { describe, expect, it, vi } from 'vitest';
import type { HostBridge } from '../../../../web/bridge';
import { bootedPagePerTest } from '../../views/start-view';


const booted = bootedPagePerTest({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });

const shop = (handle: string, name: string) => ({ handle, name, domain: `${handle}.myshopify.com`, logo: null, type: 'general', typeChosen: true });
const balance = { allowance: 500, used: 0, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true };

function twoStores() {
  window.localStorage.setItem('vantor.pellax.v1', JSON.stringify({
    stores: [shop('north-shop', 'North Shop'), shop('south-shop', 'South Shop')],
    active: 'north-shop', first: 'north-shop', levels: { 'north-shop': 'read', 'south-shop': 'read' },
    balances: { 'north-shop': balance, 'south-shop': balance },
  }));
}

/** A host whose tool calls answer `answer`, or fail with its text. */
function bridgeWith(answer: (tool: string) => unknown): { bridge: HostBridge; tools: string[] } {
  const tools: string[] = [];
  return {
    tools,
    bridge: {
      invoke: async (name, args) => {
        if (name !== 'pellax_call') throw new Error('offline: no network in this test');
        const tool = (args as { tool: string }).tool;
        tools.push(tool);
        return answer(tool);
      },
      listen: async () => () => {},
      emit: async () => null,
    },
  };
}

const noticeText = () => document.getElementById('notice')?.textContent ?? '';
const clickNotice = (label: string) => [...document.querySelectorAll<HTMLButtonElement>('#notice button')].find((b) => b.textContent?.trim() === label)!.click();

describe('the stores feature', () => {
  it('lists the stores with the open one marked, and closes on Escape', async () => {
    twoStores();
    await booted.start('', { bridge: bridgeWith(() => ({ structuredContent: { events: [], cursor: 'c' } })).bridge });
    document.getElementById('store')!.click();
    const drawer = document.getElementById('stores')!;
    expect(drawer.classList.contains('open')).toBe(true);
    expect(document.body.classList.contains('has-stores')).toBe(true);
    expect(document.getElementById('store')!.getAttribute('aria-expanded')).toBe('true');
    expect([...drawer.querySelectorAll('.st-name b')].map((b) => b.textContent)).toEqual(['North Shop', 'South Shop']);
    expect(drawer.querySelector('.st-card.here [data-pick]')!.getAttribute('data-pick')).toBe('north-shop');
    expect(drawer.querySelector('[data-pick="south-shop"]')!.textContent).toContain('Not checked yet');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    expect(drawer.classList.contains('open')).toBe(false);
  });

  it('stepping out onto the street ends arranging and hides the arrange bar', async () => {
    twoStores();
    await booted.start('', { bridge: bridgeWith(() => ({ structuredContent: { events: [], cursor: 'c' } })).bridge });
    document.getElementById('arrange')!.click();
    expect(document.getElementById('arrange-bar')!.hidden).toBe(false);
    document.getElementById('store')!.click();
    document.querySelector<HTMLElement>('#stores [data-key="street"]')!.click();
    expect(document.body.classList.contains('on-street')).toBe(true);
    expect(document.getElementById('arrange-bar')!.hidden).toBe(true);
    expect(document.getElementById('arrange')!.getAttribute('aria-pressed')).toBe('false');
  });

  it('a failed disconnect shows a failure notice and does not reload', async () => {
    twoStores();
    const reload = vi.fn();
    const { bridge, tools } = bridgeWith((tool) => {
      if (tool === 'remove_store') throw new Error('offline: the network is down');
      return { structuredContent: { events: [], cursor: 'c' } };
    });
    await booted.start('', { bridge, reload });
    document.getElementById('store')!.click();
    document.querySelector<HTMLElement>('#stores [data-remove="south-shop"]')!.click();
    expect(noticeText()).toContain('Disconnect \u2068South Shop\u2069?');
    clickNotice('Disconnect');
    await vi.waitFor(() => expect(noticeText()).toContain('\u2068South Shop\u2069 is still connected'));
    expect(tools).toContain('remove_store');
    expect(noticeText()).toContain('Pellax could not be reached.');
    expect(reload).not.toHaveBeenCalled();
  });

  it('a disconnect that goes through reloads the page', async () => {
    twoStores();
    const reload = vi.fn();
    await booted.start('', { bridge: bridgeWith(() => ({ structuredContent: { events: [], cursor: 'c' } })).bridge, reload });
    document.getElementById('store')!.click();
    document.querySelector<HTMLElement>('#stores [data-remove="south-shop"]')!.click();
    clickNotice('Disconnect');
    await vi.waitFor(() => expect(reload).toHaveBeenCalled());
  });
});
