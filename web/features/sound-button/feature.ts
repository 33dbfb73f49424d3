// The top bar's sound button, redrawn when the sound switch changes; its click is the
// controls' (it flips the setting).
import type { Feature } from '../../app/page-context';
import { icon } from '../../ui/icons';
import { soundLook } from './sound-look';

export const soundButton: Feature = {
  name: 'sound-button',
  element: 'sound',
  start(ctx) {
    const { element: button, settings } = ctx;
    if (!button) return;
    let shown: boolean | null = null;
    const apply = (): void => {
      const on = settings.get().sound;
      if (on === shown) return;
      shown = on;
      const look = soundLook(on);
      button.innerHTML = icon(look.icon, 19);
      button.setAttribute('aria-pressed', String(look.pressed));
      button.setAttribute('aria-label', look.tip);
      button.dataset.tip = look.tip;
    };
    apply();
    ctx.on('settings-changed', ({ changed }) => {
      if (changed.has('sound') || changed.has('volume') || changed.has('sounds')) apply();
    });
  },
};
