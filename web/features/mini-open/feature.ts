// The small view's main button: brings the main window forward (and hides this one).
import type { Feature } from '../../app/page-context';

export const miniOpen: Feature = {
  name: 'mini-open',
  element: 'open',
  start({ element: button, host, activeStore, life }) {
    if (!button) return;
    button.textContent = activeStore ? 'Open the shop' : 'Connect a store';
    life.listen(button, 'click', () => {
      host?.invoke('open_main').catch(() => {});
    });
  },
};
