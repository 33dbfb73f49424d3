import { describe, expect, it } from 'vitest';
import { failureFromText, freeResetsFromText, longestServiceWaitSecs, toolFailure } from '../../../web/service/tool-failure';

const burstText = (secs: number) => `Too many Pellax requests in a short time. Wait ${secs} seconds and try again.`;
const noMcp = 'This store\'s Pellax plan does not include MCP access. Change the plan in the store\'s Pellax settings.';
const gone = 'blue-fox is no longer on this connection.';
const error = (reason: unknown, extra: Record<string, unknown> = {}) => ({ 'pellax/error': { reason, ...extra } });

describe('the failure of a tool', () => {
  it.each([
    // Bursts: the service's own wait first when it is at least a second, then the text's, then a minute.
    ['burst, retry_after_secs 0, the text names 12', burstText(12), error('burst', { retry_after_secs: 0 }), { why: 'burst', wait: 12 }],
    ['burst, retry_after_secs 0, no seconds in the text', 'Slow down.', error('burst', { retry_after_secs: 0 }), { why: 'burst', wait: 60 }],
    ['burst, retry_after_secs 12', 'Slow down.', error('burst', { retry_after_secs: 12 }), { why: 'burst', wait: 12 }],
    ['burst, retry_after_secs over the text', burstText(30), error('burst', { retry_after_secs: 5 }), { why: 'burst', wait: 5 }],
    ['burst, retry_after_secs absent', burstText(30), error('burst'), { why: 'burst', wait: 30 }],
    ['burst, retry_after_secs not a number', burstText(7), error('burst', { retry_after_secs: '90' }), { why: 'burst', wait: 7 }],
    ['burst text alone', burstText(45), null, { why: 'burst', wait: 45 }],
    ['burst text without seconds', 'Too many Pellax requests in a short time.', null, { why: 'failed' }],
    // A wait of hours from the service is cut to the longest the page takes.
    ['burst, retry_after_secs of a day', 'Slow down.', error('burst', { retry_after_secs: 86_400 }), { why: 'burst', wait: longestServiceWaitSecs }],
    ['burst text of a day', burstText(86_400), null, { why: 'burst', wait: longestServiceWaitSecs }],
    // Busy always carries its wait.
    ['the busy text', 'Pellax is busy reading for this store. Try again soon.', null, { why: 'busy', wait: 10 }],
    ['busy by reason alone', 'Please wait.', error('busy'), { why: 'busy', wait: 10 }],
    // The plan: the text's no-MCP stays over the reason's plan limit.
    ['plan limit with the no-MCP text', noMcp, error('plan_limit'), { why: 'no-mcp' }],
    ['plan limit with another text', 'That is not in the plan.', error('plan_limit'), { why: 'not-in-plan' }],
    ['the no-MCP text alone', noMcp, null, { why: 'no-mcp' }],
    ['blocked', 'Nope.', error('blocked'), { why: 'plan-inactive' }],
    ['monthly limit', 'Nope.', error('monthly_limit'), { why: 'quota' }],
    // Forbidden: a store that left the connection stays "store-gone".
    ['forbidden with "no longer on this connection"', gone, error('forbidden'), { why: 'store-gone' }],
    ['forbidden alone', 'This connection is not allowed to do that.', error('forbidden'), { why: 'level' }],
    ['the store-gone text alone', gone, null, { why: 'store-gone' }],
    ['token', 'Sign in again.', error('token'), { why: 'disconnected' }],
    ['the disconnected text', 'The connection to Pellax is no longer valid.', null, { why: 'disconnected' }],
    // Other reasons decide over the text, unknown ones leave it to the text.
    ['not_found over an "unavailable" text', 'Pellax is not available right now.', error('not_found'), { why: 'failed' }],
    ['an unknown reason', 'Pellax is not available right now.', error('mystery'), { why: 'unavailable' }],
    ['a reason that is not text', 'Pellax has used all of this month\'s requests.', error(7), { why: 'quota' }],
    ['a reason named after an object member', 'Something went wrong.', error('toString'), { why: 'failed' }],
    ['the other plan texts', 'This store\'s Pellax plan is not active.', null, { why: 'plan-inactive' }],
    ['the not-in-plan text', 'This is not included in this store\'s current Pellax plan.', null, { why: 'not-in-plan' }],
    ['anything else', 'Something went wrong.', null, { why: 'failed' }],
  ])('%s', (_label, text, meta, expected) => {
    expect(toolFailure(text, meta)).toEqual(expected);
  });

  it('reads a wait only from the start of the burst text', () => {
    expect(failureFromText(`Note: ${burstText(12)}`)).toEqual({ why: 'failed' });
  });

  it.each([
    ['Pellax has used all of this month\'s requests. Extra requests can be added in Pellax; the store has 2 free limit resets left.', 2],
    ['Pellax has used all requests; the store has 1 free limit reset left.', 1],
    ['Pellax has used all of this month\'s requests. Extra requests can be added in the store\'s settings.', null],
    ['Pellax has used all of this month\'s requests; extra requests can be added in the store\'s settings.', 0],
    ['Pellax has used all requests; extra requests can be added in settings, or a free limit reset.', null],
    ['Pellax has used all of this month\'s requests.', null],
  ])('free resets in %j: %s', (text, expected) => {
    expect(freeResetsFromText(text)).toBe(expected);
  });
});
