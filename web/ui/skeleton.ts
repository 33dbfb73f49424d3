// Brings the static page to life in either view: view class, icons, the stamp, tooltips,
// picture fallbacks and the village icon swap.
import { installActivityIconFallback, swapVillageIcons } from './activity-icon';
import { hydrateIcons } from './icons';
import { installPictureListeners } from './pictures';
import { stampHtml } from './stamp';
import { installFloatingTips, installTipPlacement } from './tips';

export type View = 'main' | 'mini';

export function viewOf(search: string): View {
  return new URLSearchParams(search).has('mini') ? 'mini' : 'main';
}

export function setupSkeleton(view: View, doc: Document = document): void {
  doc.documentElement.dataset.view = view;
  doc.body.classList.add(view);
  for (const slot of Array.from(doc.querySelectorAll('.stamp-slot'))) slot.innerHTML = stampHtml();
  hydrateIcons(doc);
  installActivityIconFallback(doc);
  installPictureListeners(doc);
  installTipPlacement(doc);
  if (view === 'main') installFloatingTips(doc);
  swapVillageIcons(doc);
}
