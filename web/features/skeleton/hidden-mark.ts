// While the page is out of sight its root carries `data-hidden`, so the styles pause its
// endless animations (the live dots' ping, the loading shimmer, the spinners); seen again,
// they take up where they were.
import type { Lifetime } from '../../app/lifetime';

export function markWhileHidden(doc: Document, life: Lifetime): void {
  const root = doc.documentElement;
  const follow = () => {
    if (doc.visibilityState === 'visible') delete root.dataset.hidden;
    else root.dataset.hidden = '';
  };
  life.listen(doc, 'visibilitychange', follow);
  life.onStop(() => delete root.dataset.hidden);
  follow();
}
