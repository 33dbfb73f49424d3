// The small view's bell: shows and flips the shared notifications switch.
import type { Feature } from '../../app/page-context';
import { icon } from '../../ui/icons';
import { bellLook } from './bell';

export const miniBell: Feature = {
  name: 'mini-bell',
  element: 'm-bell',
  start(ctx) {
    const { element: bell, settings, life } = ctx;
    if (!bell) return;
    const apply = (): void => {
      const look = bellLook(settings.get().notify);
      bell.innerHTML = icon(look.icon, 19);
      bell.setAttribute('aria-pressed', String(look.pressed));
      bell.setAttribute('aria-label', look.tip);
      bell.dataset.tip = look.tip;
    };
    apply();
    life.listen(bell, 'click', () => settings.set({ notify: !settings.get().notify }));
    ctx.on('settings-changed', ({ changed }) => {
      if (changed.has('notify')) apply();
    });
  },
};
