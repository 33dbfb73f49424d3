// The speed slider, the pause button and the sound button.
import type { Feature } from '../../app/page-context';

export const controls: Feature = {
  name: 'controls',
  start({ doc, settings, services, life }) {
    const rate = doc.getElementById('rate');
    if (rate instanceof HTMLInputElement) life.listen(rate, 'input', () => settings.set({ rateOpen: Number(rate.value) }));
    const pause = doc.getElementById('pause');
    if (pause) life.listen(pause, 'click', () => services.need('watch')?.pressPause());
    const sound = doc.getElementById('sound');
    if (sound) life.listen(sound, 'click', () => settings.set({ sound: !settings.get().sound }));
  },
};
