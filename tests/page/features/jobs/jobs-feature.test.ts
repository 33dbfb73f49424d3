// @vitest-environment happy-dom
// The jobs feature in the booted main view: the assistant counts what the shop plays, the
// daily summary reaches it from the service, and the start-up notices come once.
import { describe, expect, it, vi } from 'vitest';
import type { HostBridge } from '../../../../web/bridge';
import type { ShopperEvent } from '../../../../web/service/events';
import { event, visitor } from '../../ui/fixtures';
import { mainView } from '../../../../web/views/main';
import { bootedPagePerTest } from '../../views/start-view';

const mainViewNames = mainView.features.map((f) => f.name);


const booted = bootedPagePerTest({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });

function connectedStore(level: 'read' | 'write' = 'read') {
  window.localStorage.setItem('vantor.pellax.v1', JSON.stringify({
    stores: [{ handle: 'north-shop', name: 'North Shop', domain: 'north-shop.myshopify.com', logo: null, type: 'general', typeChosen: true }],
    active: 'north-shop', first: 'north-shop', levels: { 'north-shop': level },
    balances: { 'north-shop': { allowance: 500, used: 0, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true } },
  }));
}

function serviceBridge(summary: Record<string, unknown>, tools: string[]): HostBridge {
  return {
    invoke: async (name, args) => {
      if (name !== 'pellax_call') throw new Error('offline: no network in this test');
      const tool = (args as { tool: string }).tool;
      tools.push(tool);
      if (tool === 'get_daily_summary') return { structuredContent: summary };
      return { structuredContent: { events: [], cursor: 'c1' } };
    },
    listen: async () => () => {},
    emit: async () => null,
  };
}

const storeDayNow = () => new Date(Date.now()).toLocaleDateString('en-CA');

describe('the jobs feature', () => {
  it('turns what the shop plays into jobs on the badge, and opens on the calling assistant', async () => {
    const page = await booted.start('?selftest');
    const bus = page.context.bus;
    const play = (e: ShopperEvent) => bus.emit('activity', { event: e, person: null });
    for (let i = 0; i < 5; i++) play(event(visitor(`v${i}`), 'no_results', { query: 'Wellies' }, Date.now()));
    expect(document.getElementById('jobs-badge')?.hidden).toBe(false);
    expect(document.getElementById('jobs-badge')?.textContent).toBe('1');
    bus.emit('assistant', null);
    expect(page.need('jobs')?.isOpen).toBe(true);
    expect(document.querySelector('#jobs .job-title')?.textContent).toBe('5 shoppers searched “wellies” and found nothing');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    expect(page.need('jobs')?.isOpen).toBe(false);
    (document.getElementById('open-jobs') as HTMLElement).click();
    expect(page.need('jobs')?.isOpen).toBe(true);
    bus.emit('select', { visitor: visitor('v1'), history: [] } as never);
    expect(page.need('jobs')?.isOpen).toBe(false);
  });

  it('pays a finished job’s stamps into the page’s stamp ledger, once', async () => {
    const page = await booted.start('?selftest');
    const bus = page.context.bus;
    for (let i = 0; i < 5; i++) bus.emit('activity', { event: event(visitor(`v${i}`), 'no_results', { query: 'Wellies' }, Date.now()), person: null });
    const stamps = page.need('stamps');
    const id = 'no_results:wellies';
    expect(stamps?.wasPaid('job_done', id)).toBe(false);
    expect(page.need('jobs')?.jobReward(id)).toBe(3);
    bus.emit('assistant', null);
    (document.querySelector('#jobs [data-act="done"]') as HTMLElement).click();
    expect(stamps?.wasPaid('job_done', id)).toBe(true);
    expect(page.need('jobs')?.jobReward(id)).toBe(0);
  });

  it('shows yesterday’s report once at start-up on the demo account', async () => {
    const yesterday = new Date(Date.now() - 86_400_000).toLocaleDateString('en-CA');
    const day = { visitors: 4, carts: 1, orders: 1, revenue: 30, seen: {}, dismissed: [], fixed: [], cleared: [], pellaxOnly: false };
    window.localStorage.setItem('vantor.assistant.v1.bramble-and-button', JSON.stringify({ days: { [yesterday]: day }, reported: null, fixes: [] }));
    let page = await booted.start('?selftest');
    expect(page.context.activeStore?.handle).toBe('bramble-and-button');
    expect(document.getElementById('notice-title')?.textContent).toBe('While you were away');
    expect(document.getElementById('notice-text')?.textContent).toContain('4 visitors, 1 added to cart, 1 order worth');
    page.stop();
    page = await booted.start('?selftest');
    expect(page.need('notices')?.isOpen).toBe(false);
  });

  it('pays the stamps of a fix that worked at start-up without a service account, once across a reload', async () => {
    const fix = { id: 'no_results:wellies', kind: 'no_results', subject: 'wellies', at: Date.now() - 8 * 86_400_000, before: 6, told: false };
    window.localStorage.setItem('vantor.assistant.v1.bramble-and-button', JSON.stringify({ days: {}, reported: null, fixes: [fix] }));
    let page = await booted.start('?selftest');
    expect(document.getElementById('notice-title')?.textContent).toBe('That fix worked');
    expect(document.getElementById('notice-text')?.textContent).toContain('You earned 10 stamps for a fix that worked.');
    expect(page.need('stamps')?.wasPaid('fix_worked', fix.id)).toBe(true);
    const balance = page.need('purchases')?.stamps();
    expect(page.need('purchases')?.stampsView().recent.some((e) => e.stamps === 10 && (e.detail ?? '').includes('“wellies”'))).toBe(true);
    page.stop();
    page = await booted.start('?selftest');
    expect(page.need('notices')?.isOpen).toBe(false);
    expect(page.need('purchases')?.stamps()).toBe(balance);
  });

  it('a stored entry of a kind the assistant does not know is dropped, and the rest of the page starts', async () => {
    const today = new Date(Date.now()).toLocaleDateString('en-CA');
    const who = ['a', 'b', 'c', 'd', 'e'];
    const seen = {
      'cart_stall:x': { kind: 'cart_stall', subject: 'x', who, first: 0, last: 0 },
      'no_results:wellies': { kind: 'no_results', subject: 'wellies', who, first: 0, last: 0 },
      'sold_out:boot': { kind: 'sold_out', subject: 'boot', who: 'everyone', first: 0, last: 0 },
    };
    const day = { visitors: 5, carts: 0, orders: 0, revenue: 0, seen, dismissed: [], fixed: [], cleared: [], pellaxOnly: false };
    window.localStorage.setItem('vantor.assistant.v1.bramble-and-button', JSON.stringify({ days: { [today]: day }, reported: today, fixes: [] }));
    const page = await booted.start('?selftest');
    expect(page.started).toContain('jobs');
    expect(page.started.at(-1)).toBe(mainViewNames.at(-1));
    // The entry without its shoppers is kept with none: below the threshold, it shows no job.
    expect(page.need('assistant')?.findings().map((f) => [f.id, f.count])).toEqual([['no_results:wellies', 5]]);
    expect(document.getElementById('jobs-badge')?.textContent).toBe('1');
    expect(document.getElementById('store-name')?.textContent).not.toBe('Your shop');
    expect(document.getElementById('st-left')?.textContent).not.toBe('–');
    page.need('settings-panel')?.open('assistant');
    const pictures = [...document.querySelectorAll('#settings .job-row img')].map((img) => img.getAttribute('src'));
    expect(pictures.every((src) => src === '/icons/no_results.png')).toBe(true);
  });

  it('merges the service’s summary into the jobs, and warns once a day about write access', async () => {
    connectedStore('write');
    const tools: string[] = [];
    const summary = {
      date: storeDayNow(),
      findings: [{ kind: 'sold_out', key: 'boot', title: 'Rain boot', visitors: 6 }, { kind: 'cart_stall', key: 'x', visitors: 9 }],
    };
    let page = await booted.start('', { bridge: serviceBridge(summary, tools) });
    await vi.advanceTimersByTimeAsync(100);
    expect(tools).toContain('get_daily_summary');
    expect(document.getElementById('jobs-badge')?.textContent).toBe('1');
    page.need('jobs')?.openFinding(null);
    expect(document.querySelector('#jobs .job-title')?.textContent).toBe('6 shoppers wanted “Rain boot”, and it is sold out');
    expect(page.need('notices')?.isOpen).toBe(false);
    await vi.advanceTimersByTimeAsync(6_000);
    expect(document.getElementById('notice-title')?.textContent).toBe('Pellax Vudi only needs Read access');
    expect(window.localStorage.getItem('vantor.write.told.v1')).toBe(storeDayNow());
    page.stop();
    page = await booted.start('', { bridge: serviceBridge(summary, tools) });
    await vi.advanceTimersByTimeAsync(7_000);
    expect(page.need('notices')?.isOpen).toBe(false);
    const asked = tools.filter((t) => t === 'get_daily_summary').length;
    expect(asked).toBe(1);
  });
});
