// What the update card, its put-away note and the settings button's dot show for a status.
// Pure: the drawing takes these records as they are.
import { barLook, cardStates, updateKey, versionOf, type BarLook, type PageUpdateStatus, type UpdateProgress } from './update-progress';

export interface CardLook {
  state: PageUpdateStatus['state'];
  title: string;
  sub: string;
  /** The action button's text, or null when the state has none. */
  action: string | null;
  icon: 'download' | 'refresh';
  percent: string;
  size: string;
  left: string;
  bar: BarLook;
  closeHidden: boolean;
  actionHidden: boolean;
  actionDisabled: boolean;
}

const cardTexts: Partial<Record<PageUpdateStatus['state'], { title: string; action: string | null; icon: CardLook['icon'] }>> = {
  downloading: { title: 'Updating Pellax Vudi', action: null, icon: 'download' },
  ready: { title: 'Update ready', action: 'Restart to update', icon: 'refresh' },
  installing: { title: 'Installing the update', action: 'Installing…', icon: 'refresh' },
  'install-failed': { title: 'Update didn’t install', action: 'Try again', icon: 'refresh' },
  available: { title: 'Update available', action: 'Download', icon: 'download' },
  'download-failed': { title: 'Update didn’t download', action: 'Try again', icon: 'download' },
};

/** The card for a status, or null when it is hidden (not a card state, or put away). */
export function cardLook(s: PageUpdateStatus, progress: UpdateProgress | null, putAway: ReadonlySet<string>): CardLook | null {
  const v = versionOf(s);
  const texts = cardTexts[s.state];
  if (!texts || v === null || !cardStates.includes(s.state) || putAway.has(v)) return null;
  const installing = s.state === 'installing';
  let size = progress?.size ?? '';
  if (!progress) size = installing ? 'Pellax Vudi opens again by itself.' : s.state === 'ready' ? 'Your shop and settings stay as they are.' : '';
  let left = progress?.left ?? '';
  if (left === '' && progress && progress.share !== null) left = 'Working out the time left…';
  return {
    state: s.state,
    title: texts.title,
    sub: `Version ${v}`,
    action: texts.action,
    icon: texts.icon,
    percent: progress?.percent ?? '',
    size,
    left,
    bar: barLook(progress, installing),
    closeHidden: installing,
    actionHidden: texts.action === null || installing,
    actionDisabled: installing,
  };
}

/** The title of the short note that replaces a card the merchant closed. */
export function putAwayNoteTitle(state: PageUpdateStatus['state']): string {
  if (state === 'downloading') return 'Still downloading in the background';
  if (state === 'ready') return 'The update is waiting for you';
  return 'Update put away';
}

export const putAwayNoteLine = 'Find it in Settings → Updates';

/** A card the merchant put away has news that the Updates tab has not shown yet. */
export function settingsDot(s: PageUpdateStatus, putAway: ReadonlySet<string>, seenKey: string): boolean {
  const v = versionOf(s);
  return v !== null && cardStates.includes(s.state) && putAway.has(v) && updateKey(s) !== seenKey;
}

export function settingsButtonTip(s: PageUpdateStatus, dot: boolean): string {
  if (!dot) return 'Settings';
  if (s.state === 'downloading') return 'Settings: an update is downloading';
  if (s.state === 'ready') return 'Settings: an update is ready';
  return 'Settings: see Updates';
}
