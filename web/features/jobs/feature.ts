// The main view's side of the assistant: the assistant itself, counting every event the shop
// plays; the jobs drawer with its badge and the calling shop assistant; the notice at start-up
// (yesterday's report or the follow-up of a fix); the warning about write access; and the
// daily summary fetched from the service and handed to the assistant.
import type { Feature, FeatureContext } from '../../app/page-context';
import { interactionOf } from '../../app/stage-interaction';
import { Assistant } from '../../service/assistant';
import { dailySummary, dailySummaryDue, loadDailySummary, saveDailySummary } from '../../service/daily-summary-cache';
import type { DailySummary } from '../../service/daily-summary';
import { ServiceClient } from '../../service/service-client';
import { storeDay, storeTimeText } from '../../service/store-clock';
import { todayMemory } from '../../service/today-memory';
import { pageStorage } from '../../settings/storage';
import { openLink, openServicePage, serviceSettingsUrl } from '../../ui/outside-links';
import { dailyReportNotice, fixFollowUpNotice, fixWorkedStamps, followUpVerdict, writeAccessNotice } from './assistant-texts';
import { JobsDrawer, type JobStamps } from './jobs-drawer';
import { assistantPart, createSummaryCheck } from './summary-check';
import { takeWriteAccessTurn } from './write-access-told';

/** What other features ask of the jobs drawer. */
export interface JobsService {
  readonly isOpen: boolean;
  setOpen(open: boolean): void;
  openFinding(id: string | null): void;
  jobReward(id: string): number;
  render(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    jobs: JobsService;
    assistant: Assistant;
    /** The stamp ledger: each kind pays once per key. */
    stamps: JobStamps;
  }
}

const summaryEveryMs = 600_000;
const startNoticeLatestMs = 8_000;
const writeWarningAfterMs = 6_000;
const writeWarningAfterChangeMs = 1_000;
const saveEveryMs = 5_000;

function startUpNotice(ctx: FeatureContext, assistant: Assistant, drawer: JobsDrawer): void {
  const notices = ctx.services.need('notices');
  if (!notices) return;
  const report = ctx.settings.get().dailyReport ? assistant.takeReport() : null;
  if (report) {
    notices.show(dailyReportNotice(report, (id) => drawer.openFinding(id)));
    return;
  }
  const followUp = assistant.takeFollowUp(ctx.clock.now());
  if (!followUp) return;
  const stamps = ctx.services.need('stamps');
  const earned = followUpVerdict(followUp) !== 'not-yet' && stamps ? stamps.earn('fix_worked', followUp.finding.id, followUp.finding.title) : 0;
  notices.show(fixFollowUpNotice(followUp, earned > 0 ? fixWorkedStamps : 0, (page) => openServicePage(page)));
}

export const jobs: Feature = {
  name: 'jobs',
  element: 'jobs',
  start(ctx) {
    const { element: sheet, activeStore, settings, services, doc, bus, life, account } = ctx;
    if (!sheet || !activeStore || ctx.view !== 'main') return;
    const handle = activeStore.handle;
    let drawer: JobsDrawer | null = null;
    const assistant = new Assistant(handle, () => drawer?.render(), () => settings.get().jobAfter, { now: ctx.clock.now });
    drawer = new JobsDrawer({
      sheet,
      button: doc.getElementById('open-jobs'),
      badge: doc.getElementById('jobs-badge'),
      assistant,
      assistantOn: () => settings.get().assistant,
      stamps: () => services.need('stamps'),
      call: (name) => interactionOf(services.need('shop')?.stage).call?.(name),
      beforeOpen: () => {
        bus.emit('select', null);
        bus.emit('drawer-opened', 'jobs');
      },
      layout: () => services.need('layout')?.layoutPanels(),
      openPage: (page) => openServicePage(page),
      openSettings: () => services.need('settings-panel')?.open('assistant'),
      refreshSettings: () => services.need('settings-panel')?.refresh(),
      copy: (text) => ctx.win.navigator.clipboard.writeText(text),
      timeText: storeTimeText,
      after: (ms, fn) => void life.after(ms, fn),
      signal: life.signal,
    });
    const shown = drawer;
    life.onStop(services.provide('assistant', assistant));
    life.onStop(services.provide('jobs', {
      get isOpen() { return shown.isOpen; },
      setOpen: (open) => shown.setOpen(open),
      openFinding: (id) => shown.openFinding(id),
      jobReward: (id) => shown.jobReward(id),
      render: () => shown.render(),
    }));

    ctx.on('activity', ({ event }) => assistant.note(event));
    ctx.on('assistant', () => shown.openFinding(null));
    ctx.on('select', (person) => {
      if (person) shown.setOpen(false);
    });
    ctx.on('drawer-opened', (which) => {
      if (which !== 'jobs') shown.setOpen(false);
    });
    ctx.on('settings-changed', ({ changed }) => {
      if (changed.has('assistant') || changed.has('jobAfter')) shown.render();
    });
    life.every(saveEveryMs, () => assistant.saveIfDirty());
    life.listen(ctx.win, 'pagehide', () => assistant.saveIfDirty());
    life.onStop(() => assistant.saveIfDirty());
    shown.render();

    let noticeShown = false;
    const noticeOnce = () => {
      if (noticeShown || life.stopped) return;
      noticeShown = true;
      startUpNotice(ctx, assistant, shown);
    };

    const client = account instanceof ServiceClient ? account : null;
    if (!client) {
      noticeOnce();
      return;
    }

    const apply = (summary: DailySummary) => {
      assistant.fromPellax(assistantPart(summary));
      services.need('milestones')?.fromPellax(summary.totals);
      services.need('pictures')?.scheduleProducts();
      todayMemory.touch();
    };
    if (loadDailySummary(handle)) apply(dailySummary() as DailySummary);
    const summaryCheck = createSummaryCheck({
      handle,
      client,
      cache: { due: dailySummaryDue, save: saveDailySummary },
      now: ctx.clock.now,
      hidden: () => doc.visibilityState === 'hidden',
      apply: (summary) => {
        if (!life.stopped) apply(summary);
      },
    });
    void summaryCheck.check().then(noticeOnce);
    life.after(startNoticeLatestMs, noticeOnce);
    life.every(summaryEveryMs, () => void summaryCheck.check());

    const warnWriteAccess = () => {
      const names = client.writeStores().map((s) => s.name);
      if (names.length === 0) return;
      if (!takeWriteAccessTurn(pageStorage(), storeDay(ctx.clock.now()))) return;
      const notices = services.need('notices');
      if (!notices || notices.isOpen) return;
      notices.show(writeAccessNotice(names, () => openLink(serviceSettingsUrl())));
    };
    life.after(writeWarningAfterMs, warnWriteAccess);
    life.onStop(account.subscribe(() => void life.after(writeWarningAfterChangeMs, warnWriteAccess)));
  },
};
