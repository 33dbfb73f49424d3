// What the settings dialog is handed: the figures it shows and the actions it may ask for.
// The dialog never acts on the shop itself.
import type { UpdatePrefs } from '../host/values';
import type { Balance } from '../service/account';
import type { SoundName, StoreType } from './settings';
import type { TodayCounts, TypeStanding } from './settings-figures';
import type { PageUpdateStatus, UpdateProgress } from './update-progress';

/** One way of earning stamps: how, its limit, and the stamps it gives. */
export interface StampRule {
  label: string;
  how: string;
  limit: string;
  stamps: number;
}

/** One earned entry, newest first. */
export interface StampEntry {
  t: number;
  /** The rule's label. */
  label: string;
  detail?: string;
  stamps: number;
}

export interface StampsView {
  balance: number;
  recent: readonly StampEntry[];
  rules: readonly StampRule[];
}

/** A finding as the dialog lists it. */
export interface FindingView {
  id: string;
  title: string;
  /** The picture's name under "/icons/". */
  icon: string;
}

export interface JobView {
  finding: FindingView;
  done: boolean;
}

export interface SettingsHooks {
  /** Credits left, or null while not reported. */
  credits(): number | null;
  /** The month's allowance plus extra requests. */
  allowance(): number;
  balance(): Balance | null;
  /** Null where stamps are not kept. */
  stamps(): StampsView | null;
  jobReward(findingId: string): number;
  typeStanding(type: StoreType): TypeStanding;
  pickType(type: StoreType): void;
  /** Null while there is no assistant (no store). */
  jobs(): readonly JobView[] | null;
  today(): TodayCounts | null;
  openFinding(findingId: string): void;
  confirmReset(run: () => void): void;
  buyCredits(): void;
  openServiceSettings(): void;
  askNotifyPermission(): void;
  previewSound(name: SoundName): void;
  update(): PageUpdateStatus;
  updatePrefs(): UpdatePrefs | null;
  setUpdatePrefs(prefs: UpdatePrefs): void;
  checkUpdate(): void;
  downloadUpdate(): void;
  restartToUpdate(): void;
  /** The Updates tab was shown. */
  sawUpdates(): void;
  /** The download's progress, for the Updates section. */
  updateProgress(): UpdateProgress | null;
  /** Writes a time as month abbreviation, day and year in the store's zone; `withYear` false leaves the year out. */
  dateText(at: number, withYear?: boolean): string;
}
