// Brings the static page to life in either view: view class, icons, the stamp, tooltips,
// picture fallbacks and the village icon swap.
import { installActivityIconFallback, swapVillageIcons } from '../../ui/activity-icon';
import { hydrateIcons } from '../../ui/icons';
import { installPictureListeners } from '../../ui/pictures';
import { stampHtml } from '../../ui/stamp';
import type { View } from '../../app/page-view';
import { installFloatingTips, installTipPlacement } from './tips';

/**
 * `signal` removes the document listeners when it aborts; the answer stops the icon swap's
 * observer and settings subscription.
 */
export function setupSkeleton(view: View, doc: Document = document, signal?: AbortSignal): () => void {
  doc.documentElement.dataset.view = view;
  doc.body.classList.add(view);
  for (const slot of Array.from(doc.querySelectorAll('.stamp-slot'))) slot.innerHTML = stampHtml();
  hydrateIcons(doc);
  installActivityIconFallback(doc, signal);
  installPictureListeners(doc, signal);
  installTipPlacement(doc, signal);
  if (view === 'main') installFloatingTips(doc, signal);
  return swapVillageIcons(doc);
}
