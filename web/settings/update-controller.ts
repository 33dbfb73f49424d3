// The main view's side of the application's own updates: the page's copy of the status and
// preferences, the card and its put-away note, the settings button's dot, the two notices,
// and the actions the card and the settings dialog call.
import type { UpdatePrefs, UpdateStatus } from '../host/values';
import type { Notice } from '../ui/notice';
import { cardLook, putAwayNoteLine, putAwayNoteTitle, settingsButtonTip, settingsDot, type CardLook } from './update-card-look';
import { UpdateSamples, updateKey, updateProgress, versionOf, type PageUpdateStatus, type UpdateProgress } from './update-progress';

export interface UpdateHost {
  status(): Promise<UpdateStatus>;
  prefs(): Promise<UpdatePrefs>;
  setPrefs(prefs: UpdatePrefs): Promise<unknown>;
  check(): Promise<UpdateStatus>;
  download(): Promise<UpdateStatus>;
  /** Settles only when the restart failed. */
  restart(): Promise<unknown>;
}

/** What the controller needs of the settings dialog. */
export interface UpdatePanelLink {
  readonly isOpen: boolean;
  /** The tab shown while open, else null. */
  readonly showing: string | null;
  refresh(): void;
  refreshUpdate(): void;
  markUpdates(flag: boolean): void;
}

export interface UpdateCardView {
  /** The card for a look, or hidden for null. */
  drawCard(look: CardLook | null): void;
  drawNote(title: string, line: string): void;
  setLeaving(on: boolean): void;
  setDot(dot: boolean, tip: string): void;
}

export interface NoticeLink {
  readonly isOpen: boolean;
  show(notice: Notice): void;
}

export interface UpdateDeps {
  host: UpdateHost | null;
  now(): number;
  /** Runs after two animation frames, so what was drawn is on screen first. */
  afterTwoFrames(fn: () => void): void;
  after(ms: number, fn: () => void): unknown;
  cancel(timer: unknown): void;
  reducedMotion(): boolean;
  panel(): UpdatePanelLink | null;
  notices(): NoticeLink | null;
  view: UpdateCardView | null;
}

export const noteShownMs = 4000;
export const noteFadeMs = 300;
export const noticeRetryMs = 30_000;

export class UpdateController {
  state: PageUpdateStatus = { state: 'off' };
  prefs: UpdatePrefs | null = null;
  readonly samples = new UpdateSamples();
  readonly putAway = new Set<string>();
  seenKey = '';
  readyOffered = '';
  availableOffered = '';
  private noteTimer: unknown = null;
  private shownDot: { dot: boolean; tip: string } | null = null;

  constructor(private readonly deps: UpdateDeps) {}

  /** Asks the host for the status and the preferences. */
  start(): void {
    const host = this.deps.host;
    if (!host) return;
    host.status().then((s) => this.applyUpdateStatus(s), () => {});
    host.prefs().then((p) => {
      this.prefs = p;
      this.deps.panel()?.refresh();
    }, () => {});
  }

  applyUpdateStatus(s: PageUpdateStatus): void {
    // The host's answer is outside data: anything without a state word leaves the card as it is.
    if (!s || typeof s !== 'object' || typeof s.state !== 'string') return;
    const previous = this.state;
    this.state = s;
    this.samples.note(s, this.deps.now());
    this.showUpdate();
    const panel = this.deps.panel();
    if (panel?.isOpen) {
      if (s.state === 'downloading' && previous.state === 'downloading' && s.version === previous.version) panel.refreshUpdate();
      else panel.refresh();
    }
    if (s.state === 'ready') this.offerReadyUpdate(s.version);
    if (s.state === 'available') this.offerAvailableUpdate(s.version);
  }

  progress(): UpdateProgress | null {
    return updateProgress(this.state, this.deps.now(), this.samples);
  }

  showUpdate(): void {
    this.refreshSettingsDot();
    if (this.noteTimer !== null) return;
    this.deps.view?.drawCard(cardLook(this.state, this.progress(), this.putAway));
  }

  putAwayUpdateCard(): void {
    const v = versionOf(this.state);
    if (v === null) return;
    this.putAway.add(v);
    this.refreshSettingsDot();
    if (this.deps.reducedMotion()) {
      this.showUpdate();
      return;
    }
    this.deps.view?.drawNote(putAwayNoteTitle(this.state.state), putAwayNoteLine);
    if (this.noteTimer !== null) this.deps.cancel(this.noteTimer);
    this.deps.view?.setLeaving(false);
    this.noteTimer = this.deps.after(noteShownMs, () => {
      this.deps.view?.setLeaving(true);
      this.noteTimer = this.deps.after(noteFadeMs, () => {
        this.deps.view?.setLeaving(false);
        this.noteTimer = null;
        this.showUpdate();
      });
    });
  }

  refreshSettingsDot(): void {
    const panel = this.deps.panel();
    if (panel?.isOpen && panel.showing === 'updates') this.seenKey = updateKey(this.state);
    const dot = settingsDot(this.state, this.putAway, this.seenKey);
    const tip = settingsButtonTip(this.state, dot);
    if (this.shownDot?.dot !== dot || this.shownDot.tip !== tip) {
      this.shownDot = { dot, tip };
      this.deps.view?.setDot(dot, tip);
    }
    panel?.markUpdates(dot);
  }

  /** The Updates tab was shown: its news counts as seen. */
  sawUpdates(): void {
    this.seenKey = updateKey(this.state);
    this.refreshSettingsDot();
  }

  checkUpdate(): void {
    const host = this.deps.host;
    if (!host) return;
    host.check().then((s) => this.applyUpdateStatus(s), () => this.applyUpdateStatus({ state: 'failed' }));
  }

  downloadUpdate(): void {
    const host = this.deps.host;
    if (!host) return;
    host.download().then((s) => this.applyUpdateStatus(s), () => this.applyUpdateStatus({ state: 'failed' }));
  }

  setUpdatePrefs(prefs: UpdatePrefs): void {
    const previous = this.prefs;
    this.prefs = { ...prefs };
    this.deps.panel()?.refresh();
    const host = this.deps.host;
    if (!host) return;
    host.setPrefs({ ...prefs }).catch(() => {
      this.prefs = previous;
      this.deps.panel()?.refresh();
    });
  }

  restartToUpdate(): void {
    const s = this.state;
    if (s.state !== 'ready' && s.state !== 'install-failed') return;
    const v = s.version;
    this.putAway.delete(v);
    this.applyUpdateStatus({ state: 'installing', version: v });
    this.deps.afterTwoFrames(() => {
      const host = this.deps.host;
      const failed = () => this.applyUpdateStatus({ state: 'install-failed', version: v });
      if (!host) failed();
      else host.restart().catch(failed);
    });
  }

  /** The card's action button, by state. */
  cardAction(): void {
    const state = this.state.state;
    if (state === 'ready' || state === 'install-failed') this.restartToUpdate();
    else if (state === 'available' || state === 'download-failed') this.downloadUpdate();
  }

  offerReadyUpdate(v: string): void {
    if (this.readyOffered === v) return;
    if (this.deps.panel()?.isOpen) {
      this.readyOffered = v;
      return;
    }
    const notices = this.deps.notices();
    if (!notices) return;
    if (notices.isOpen) {
      this.deps.after(noticeRetryMs, () => this.offerReadyUpdate(v));
      return;
    }
    this.readyOffered = v;
    notices.show({
      kind: 'info',
      icon: 'spark',
      title: 'A new version is ready',
      text: `Pellax Vudi ${v} has been downloaded. Restart to install it. Your shop and settings stay as they are.`,
      actions: [{ label: 'Restart now', main: true, run: () => this.restartToUpdate() }, { label: 'Later', run: () => {} }],
      dismiss: () => {},
      // This host installs a downloaded update on the way out, whatever the platform.
      hint: 'Later: it installs by itself when you quit Pellax Vudi',
    });
  }

  offerAvailableUpdate(v: string): void {
    if (this.availableOffered === v) return;
    if (this.deps.panel()?.isOpen) {
      this.availableOffered = v;
      return;
    }
    const notices = this.deps.notices();
    if (!notices) return;
    if (notices.isOpen) {
      this.deps.after(noticeRetryMs, () => this.offerAvailableUpdate(v));
      return;
    }
    if (this.state.state !== 'available' || this.state.version !== v) return;
    this.availableOffered = v;
    notices.show({
      kind: 'info',
      icon: 'spark',
      title: 'A new version is available',
      text: `Pellax Vudi ${v} is available. Download it now? Your shop and settings stay as they are.`,
      actions: [{ label: 'Download', main: true, run: () => this.downloadUpdate() }, { label: 'Later', run: () => {} }],
      dismiss: () => {},
      hint: 'Later: Settings → Updates has it whenever you want it',
    });
  }
}
