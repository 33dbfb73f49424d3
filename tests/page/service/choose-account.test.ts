import { describe, expect, it } from 'vitest';
import { accountChoice, chooseAccount } from '../../../web/service/choose-account';
import { DemoAccount } from '../../../web/service/demo-account';
import type { ServiceInvoke } from '../../../web/service/invoke-service';
import { ServiceClient } from '../../../web/service/service-client';
import { memoryStorage } from '../../../web/settings/storage';

describe('account choice', () => {
  const cases: [string, boolean, object][] = [
    ['', false, { kind: 'demo', memory: false }],
    ['?mini=1', false, { kind: 'demo', memory: false }],
    ['?selftest', false, { kind: 'demo', memory: true }],
    ['', true, { kind: 'service', passive: false }],
    ['?mini=1', true, { kind: 'service', passive: true }],
    ['?selftest=1', true, { kind: 'demo', memory: true }],
    ['?selftest=1&mini=1', true, { kind: 'demo', memory: true }],
  ];
  it.each(cases)('%j, in the application %s', (query, inApp, choice) => {
    expect(accountChoice(new URLSearchParams(query), inApp)).toEqual(choice);
  });

  it('builds the service client when there is one, passive in the small view', () => {
    const made: boolean[] = [];
    const fake = new DemoAccount(true);
    const account = chooseAccount(new URLSearchParams('?mini=1'), true, {
      storage: null, serviceClient: (passive) => { made.push(passive); return fake; },
    });
    expect([account, made]).toEqual([fake, [true]]);
  });

  it('runs a browser on the stored demo and the self-test on the in-memory one', () => {
    const storage = memoryStorage();
    const browser = chooseAccount(new URLSearchParams(''), false, { storage }) as DemoAccount;
    const selftest = chooseAccount(new URLSearchParams('?selftest'), false, { storage }) as DemoAccount;
    expect([browser.memory, browser.active()]).toEqual([false, null]);
    expect([selftest.memory, selftest.active()?.handle]).toEqual([true, 'bramble-and-button']);
  });

  it.each([['', false], ['?mini=1', true]])('runs the application at %j on the service client, passive %s', async (query, passive) => {
    const sent: string[] = [];
    const invoke = (async (name: string) => { sent.push(name); return { connected: false }; }) as ServiceInvoke;
    const account = chooseAccount(new URLSearchParams(query), true, { storage: memoryStorage(), invoke });
    expect(account).toBeInstanceOf(ServiceClient);
    expect((account as ServiceClient).passive).toBe(passive);
    await (account as ServiceClient).ready;
    // Only the main view asks the host whether a connection is stored.
    expect(sent).toEqual(passive ? [] : ['pellax_status']);
  });
});
