// The settings dialog of the main view, and what opens it: the top bar's settings button,
// the credits box and the stamps button. Its hooks are filled from the services other
// features provide; where one is missing (no store, no economy yet) the dialog shows its
// unknown texts and the action does nothing.
import type { Feature, FeatureContext } from '../../app/page-context';
import type { Balance } from '../../service/account';
import { storeDateText } from '../../service/store-clock';
import type { TypeStanding } from '../../settings/settings-figures';
import type { SettingsHooks } from '../../settings/settings-hooks';
import type { StoreType } from '../../settings/settings';
import { createSettingsPanel } from './settings-panel';
import { openLink, serviceSettingsUrl } from '../../ui/outside-links';

const resetText =
  'Speed, shoppers, notifications, sounds and the assistant go back to how the app came. Your credits, connected stores and the way you arranged your shop are not touched.';

/** Without the economy: the store's own type and General are free, the rest locked. */
function standingWithoutEconomy(type: StoreType, own: string | null): TypeStanding {
  if (type === own) return 'own';
  return type === 'general' ? 'free' : 'locked';
}

export function settingsHooks(ctx: FeatureContext): SettingsHooks {
  const { services, account, activeStore, settings } = ctx;
  const knownBalance = (): Balance | null => {
    if (!activeStore) return null;
    const b = account.balance();
    return b.known === false ? null : b;
  };
  const updates = () => services.need('updates');
  return {
    credits: () => {
      const snap = services.need('watch')?.snapshot();
      return snap && snap.creditsKnown ? snap.credits : null;
    },
    allowance: () => {
      const b = knownBalance();
      return b ? b.allowance + b.extra : 0;
    },
    balance: knownBalance,
    stamps: () => services.need('purchases')?.stampsView() ?? null,
    jobReward: (id) => services.need('jobs')?.jobReward(id) ?? 0,
    typeStanding: (type) => services.need('purchases')?.typeStanding(type) ?? standingWithoutEconomy(type, activeStore?.type ?? null),
    pickType: (type) => {
      const purchases = services.need('purchases');
      if (purchases) purchases.pickType(type);
      else if (standingWithoutEconomy(type, activeStore?.type ?? null) !== 'locked') settings.set({ storeType: type });
    },
    jobs: () => services.need('assistant')?.jobs() ?? null,
    today: () => services.need('assistant')?.today() ?? null,
    openFinding: (id) => services.need('jobs')?.openFinding(id),
    confirmReset: (run) => {
      services.need('notices')?.show({
        kind: 'warn',
        icon: 'reset',
        title: 'Reset all settings?',
        text: resetText,
        actions: [{ label: 'Reset settings', main: true, run }, { label: 'Cancel', run: () => {} }],
        dismiss: () => {},
        hint: 'Esc cancels',
      });
    },
    buyCredits: () => services.need('watch')?.buyCredits(),
    openServiceSettings: () => openLink(serviceSettingsUrl()),
    askNotifyPermission: () => void services.need('notifications')?.ask(),
    previewSound: (name) => services.need('sounds')?.preview(name),
    update: () => updates()?.state ?? { state: 'off' },
    updatePrefs: () => updates()?.prefs ?? null,
    setUpdatePrefs: (prefs) => updates()?.setUpdatePrefs(prefs),
    checkUpdate: () => updates()?.checkUpdate(),
    downloadUpdate: () => updates()?.downloadUpdate(),
    restartToUpdate: () => updates()?.restartToUpdate(),
    sawUpdates: () => updates()?.sawUpdates(),
    updateProgress: () => updates()?.progress() ?? null,
    dateText: (at, withYear = true) =>
      storeDateText(at, withYear ? { month: 'short', day: 'numeric', year: 'numeric' } : { month: 'short', day: 'numeric' }),
  };
}

export const settingsPanel: Feature = {
  name: 'settings',
  element: 'settings',
  start(ctx) {
    const { element: dialog, doc, services, life, account, settings } = ctx;
    if (!(dialog instanceof HTMLDialogElement)) return;
    const panel = createSettingsPanel(dialog, settingsHooks(ctx), settings, life.signal);
    life.onStop(services.provide('settings-panel', panel));
    const opener = (id: string, open: () => void) => {
      const el = doc.getElementById(id);
      if (el) life.listen(el, 'click', open);
    };
    opener('open-settings', () => panel.open());
    opener('credits', () => panel.open('credits'));
    opener('stamps', () => panel.open('credits', 'set-stamps'));
    ctx.on('credits', () => panel.refresh());
    life.onStop(account.subscribe(() => panel.refresh()));
    life.onStop(() => {
      if (dialog.open) dialog.close();
    });
  },
};
