// Usage counting: the page's start and its errors, each change of the account's connect
// step, and the queue emptied when the merchant stops sharing usage.
import type { Feature } from '../../app/page-context';
import { clearUsage, countUsage, startUsage } from '../../settings/page-settings';

export const usage: Feature = {
  name: 'usage',
  start(ctx) {
    const { account, life } = ctx;
    startUsage(life.signal);
    let step = account.state().step;
    life.onStop(account.subscribe(() => {
      const next = account.state().step;
      if (next !== step && next === 'waiting') countUsage('connect_started');
      if (next !== step && next === 'connected') countUsage('connected');
      step = next;
    }));
    ctx.on('settings-changed', ({ settings, changed }) => {
      if (changed.has('shareUsage') && !settings.shareUsage) clearUsage();
    });
  },
};
