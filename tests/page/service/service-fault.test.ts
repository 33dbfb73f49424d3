import { describe, expect, it } from 'vitest';
import { ServiceFault, faultOfText, serviceFaults, toServiceFault } from '../../../web/service/service-fault';

describe('reading a rejection', () => {
  it.each([
    ['busy: Pellax asked the app to slow down', 'busy'],
    ['not-connected: no store is connected', 'not-connected'],
    ['  offline  : the app could not reach Pellax', 'offline'],
    ['not-open: MCP is not open for that store', 'not-open'],
    ['Busy: capitals are not a fault word', 'failed'],
    ['only https addresses are opened', 'failed'],
    ['no update is waiting', 'failed'],
    // A word alone, without its colon, carries no fault.
    ['busy', 'failed'],
    ['gone: a word the host never sends', 'failed'],
    ['failed: busy: the word before the first colon decides', 'failed'],
    ['', 'failed'],
  ])('%j reads as %s', (text, fault) => {
    expect(faultOfText(text)).toBe(fault);
    const read = toServiceFault(text);
    expect([read.fault, read.message]).toEqual([fault, text]);
  });

  it.each([
    ['an error object, by its message', new Error('timeout: the browser did not come back'), 'timeout', 'timeout: the browser did not come back'],
    ['an object with a message', { message: 'declined: the merchant said no' }, 'declined', 'declined: the merchant said no'],
    ['a number, as text', 42, 'failed', '42'],
    ['nothing', undefined, 'failed', 'undefined'],
  ])('reads %s', (_label, reason, fault, message) => {
    const read = toServiceFault(reason);
    expect(read).toBeInstanceOf(ServiceFault);
    expect([read.fault, read.message]).toEqual([fault, message]);
  });

  it('keeps a fault already read', () => {
    const fault = new ServiceFault('waiting', 'another connection is being made');
    expect(toServiceFault(fault)).toBe(fault);
  });

  it('knows every fault word the host sends', () => {
    for (const word of serviceFaults) expect(faultOfText(`${word}: text`)).toBe(word);
  });
});
