// The small view's status pill, coloured through the body's `data-shop`. With a store it
// shows live until the main window's first status arrives, which it repeats every 5 s.
import type { Feature } from '../../app/page-context';
import { pillLook } from './pill';

export const miniStatus: Feature = {
  name: 'mini-status',
  element: 'm-status',
  start(ctx) {
    const { element, doc, activeStore } = ctx;
    const text = doc.getElementById('m-status-tx');
    const show = (status: unknown): void => {
      const look = pillLook(activeStore !== null, status);
      doc.body.dataset.shop = look.state;
      if (text) text.textContent = look.text;
      if (element) element.dataset.tip = look.tip;
    };
    show('live');
    ctx.on('status', show);
  },
};
