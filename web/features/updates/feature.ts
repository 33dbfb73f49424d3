// The application's own update in the main view: the card at the bottom right, the dot on
// the settings button, the two notices, and the update hooks of the settings dialog. In a
// plain browser there is no host and the status stays off.
import type { Feature } from '../../app/page-context';
import { UpdateController } from '../../settings/update-controller';
import { reducedMotion } from '../../ui/format';
import { createUpdateCardView } from './update-card';

declare module '../../app/page-services' {
  interface PageServices {
    updates: UpdateController;
  }
}

export const updates: Feature = {
  name: 'updates',
  element: 'update-card',
  start(ctx) {
    const { host, doc, services, life, element: card } = ctx;
    const controller = new UpdateController({
      host: host && {
        status: () => host.invoke('update_status'),
        prefs: () => host.invoke('update_prefs'),
        setPrefs: (prefs) => host.invoke('set_update_prefs', { prefs }),
        check: () => host.invoke('check_update'),
        download: () => host.invoke('download_update'),
        restart: () => host.invoke('restart_app'),
      },
      now: () => ctx.win.performance.now(),
      afterTwoFrames: (fn) => void life.frame(() => void life.frame(() => fn())),
      after: (ms, fn) => life.after(ms, fn),
      cancel: (timer) => life.cancel(timer as number),
      reducedMotion,
      panel: () => services.need('settings-panel'),
      notices: () => services.need('notices'),
      view: createUpdateCardView(doc),
    });
    life.onStop(services.provide('updates', controller));
    ctx.on('update-status', (status) => controller.applyUpdateStatus(status));
    controller.showUpdate();
    controller.start();

    if (card) {
      life.listen(card, 'click', (event) => {
        const target = event.target instanceof Element ? event.target : null;
        if (target?.closest('#uc-close')) controller.putAwayUpdateCard();
        else if (target?.closest('#uc-act')) controller.cardAction();
        else services.need('settings-panel')?.open('updates');
      });
    }
  },
};
