// The small view's credits: the saved balance at start, then each count the main window
// sends (null while it does not know). Hidden without a store.
import type { Feature } from '../../app/page-context';
import { creditsLeft } from '../../service/account';
import { creditsTexts } from './credits-texts';

export const miniCredits: Feature = {
  name: 'mini-credits',
  element: 'm-credits-box',
  start(ctx) {
    const { element: box, doc, account, activeStore } = ctx;
    if (!box) return;
    box.hidden = activeStore === null;
    const number = doc.getElementById('m-credits');
    const show = (credits: number | null): void => {
      const texts = creditsTexts(credits);
      if (number) number.textContent = texts.number;
      box.dataset.tip = texts.tip;
    };
    const saved = account.balance();
    show(saved.known === false ? null : creditsLeft(saved));
    ctx.on('credits', show);
  },
};
