// The jobs drawer: today's jobs from the assistant, one finding's guide at a time, the badge
// on its button and the shop assistant who calls while something needs a look.
import { isFindingKind } from '../../service/daily-summary';
import type { Job } from '../../service/assistant';
import { fixPage, type Finding, type FixPage } from '../../service/finding-texts';
import { jobGuide } from '../../service/job-guide';
import { escapeHtml, formatCount } from '../../ui/format';
import { icon } from '../../ui/icons';
import { rewrite } from '../../ui/rewrite';
import { stampHtml } from '../../ui/stamp';
import { stampsText } from '../../ui/stamps-text';
import { badgeText, fixButtonLabel, fixPlace, fixWorkedStamps, jobDoneStamps, seenText } from './assistant-texts';

export type StampKind = 'job_done' | 'fix_worked';

/** What the drawer asks of the stamp ledger: each kind pays once per finding id. */
export interface JobStamps {
  wasPaid(kind: StampKind, key: string): boolean;
  /** Earns the kind's stamps for the key; answers the stamps earned, 0 when it paid before. */
  earn(kind: StampKind, key: string, detail: string): number;
}

/** What the drawer reads of the assistant and tells it. */
export interface JobsAssistant {
  findings(): Finding[];
  jobs(): Job[];
  today(): { visitors: number; carts: number; orders: number };
  fixed(id: string): void;
  unfix(id: string): void;
  dismiss(id: string): void;
  clearDone(): void;
}

export interface JobsDrawerDeps {
  sheet: HTMLElement;
  button: HTMLElement | null;
  badge: HTMLElement | null;
  assistant: JobsAssistant;
  assistantOn(): boolean;
  stamps(): JobStamps | null;
  /** The shop assistant who calls: the top finding's icon, or null to stop. */
  call(iconName: Finding['icon'] | null): void;
  /** Before opening: select nobody, close the other drawers. */
  beforeOpen(): void;
  /** After the drawer opened or closed: lay the panels out again. */
  layout(): void;
  openPage(page: FixPage | 'home'): void;
  openSettings(tab: string): void;
  refreshSettings(): void;
  copy(text: string): Promise<void>;
  timeText(at: number): string;
  after(ms: number, fn: () => void): void;
  signal: AbortSignal;
}

/** The picture of a finding: only the four finding kinds have one. */
function findingPicture(name: unknown, size: number): string {
  return isFindingKind(name) ? `<img class="job-pic" src="/icons/${name}.png" width="${size}" height="${size}" alt="" draggable="false">` : '';
}

const closeButton = `<button type="button" class="icon-btn small" data-act="close" data-key="close" aria-label="Close" data-tip="Close (Esc)" data-tip-at="end">${icon('close', 16)}</button>`;

export class JobsDrawer {
  private open = false;
  private shown: string | null = null;

  constructor(private readonly d: JobsDrawerDeps) {
    d.sheet.addEventListener('click', (e) => this.click(e), { signal: d.signal });
    d.button?.addEventListener('click', () => this.setOpen(!this.open), { signal: d.signal });
  }

  get isOpen(): boolean {
    return this.open;
  }

  /** The finding id on show, or null for the list. */
  get shownFinding(): string | null {
    return this.shown;
  }

  setOpen(open: boolean): void {
    if (open === this.open) return;
    if (open) this.d.beforeOpen();
    this.open = open;
    if (!open) this.shown = null;
    this.d.sheet.classList.toggle('open', open);
    this.d.sheet.inert = !open;
    this.d.button?.setAttribute('aria-pressed', String(open));
    this.d.button?.classList.toggle('pressed', open);
    this.d.layout();
    this.render();
  }

  /** Opens the drawer on a job's finding (the first job without an id), else on a finding. */
  openFinding(id: string | null): void {
    const job = this.jobs().find((j) => id === null || j.finding.id === id);
    const finding = job?.finding ?? this.d.assistant.findings().find((f) => id === null || f.id === id);
    if (!finding) return;
    this.shown = finding.id;
    this.setOpen(true);
    this.render();
  }

  /** The stamps marking this job done would earn now. */
  jobReward(id: string): number {
    const stamps = this.d.stamps();
    return stamps && !stamps.wasPaid('job_done', id) ? jobDoneStamps : 0;
  }

  private jobs(): Job[] {
    return this.d.assistantOn() ? this.d.assistant.jobs() : [];
  }

  /** Redraws the drawer, the badge and the calling assistant. */
  render(): void {
    const on = this.d.assistantOn();
    this.d.call(on ? (this.d.assistant.findings()[0]?.icon ?? null) : null);
    const jobs = this.jobs();
    const open = jobs.filter((j) => !j.done).length;
    const badge = badgeText(open);
    if (this.d.badge) {
      this.d.badge.hidden = badge === null;
      this.d.badge.textContent = badge ?? '';
    }
    this.d.button?.classList.toggle('has-jobs', open > 0);
    const job = this.shown === null ? undefined : jobs.find((j) => j.finding.id === this.shown);
    if (!job) this.shown = null;
    rewrite(this.d.sheet, job ? this.findingHtml(job) : this.listHtml(jobs, on));
    this.d.refreshSettings();
  }

  private fixPaid(id: string): boolean {
    return this.d.stamps()?.wasPaid('fix_worked', id) ?? false;
  }

  private listHtml(jobs: Job[], on: boolean): string {
    const done = jobs.filter((j) => j.done).length;
    const today = this.d.assistant.today();
    const rows = jobs.map((j) => this.rowHtml(j)).join('');
    const empty = on ? 'No jobs right now. Nothing is getting in your shoppers’ way.' : 'The assistant is switched off.';
    return '<div class="jobs-head">' +
      '<div class="jobs-heading"><h2 id="jobs-title" class="jobs-title">Jobs for today</h2>' +
      (jobs.length > 0 ? `<span class="jobs-done">${formatCount(done)} of ${formatCount(jobs.length)} done</span>` : '') +
      `</div>${closeButton}</div>` +
      `<p class="jobs-lead">Things your assistant noticed are costing you sales today. So far: ${formatCount(today.visitors)} visitors, ${formatCount(today.carts)} added to cart, ${formatCount(today.orders)} orders.</p>` +
      (rows ? `<ul class="jobs-list">${rows}</ul>` : `<p class="jobs-empty">${empty}</p>`) +
      '<div class="jobs-foot">' +
      '<button type="button" class="btn" data-act="settings" data-key="settings">Assistant settings</button>' +
      (done > 0 ? '<button type="button" class="btn" data-act="clear" data-key="clear" data-tip="Take finished jobs off the list. The assistant still checks back on them.">Clear finished</button>' : '') +
      '</div>';
  }

  private rowHtml(job: Job): string {
    const f = job.finding;
    const id = escapeHtml(f.id);
    if (job.done) {
      const note = this.fixPaid(f.id)
        ? `The fix worked: you earned ${stampsText(fixWorkedStamps)}.`
        : `Done. The assistant checks back in a week: ${stampsText(fixWorkedStamps)} if the fix worked.`;
      return `<li><button type="button" class="job-row done" data-act="job" data-id="${id}" data-key="job-${id}">` +
        `<span class="job-tick">${icon('check', 18)}</span>` +
        `<span class="job-text"><b>${escapeHtml(f.title)}</b><span>${note}</span></span></button></li>`;
    }
    const reward = this.jobReward(f.id);
    const earn = reward > 0
      ? `<span class="job-earn" data-tip="Marking it done earns ${stampsText(reward)}">${stampHtml()}+${formatCount(reward)}</span>`
      : '';
    return `<li><button type="button" class="job-row" data-act="job" data-id="${id}" data-key="job-${id}">` +
      findingPicture(f.icon, 36) +
      `<span class="job-text"><b>${escapeHtml(f.title)}</b><span>See what happened and how to fix it</span></span>` +
      `${earn}<span class="job-go">${icon('chevron', 16)}</span></button></li>`;
  }

  private findingHtml(job: Job): string {
    const f = job.finding;
    const guide = jobGuide(f);
    const page = fixPage(f);
    const steps = guide.steps.map((s) => `<li>${escapeHtml(s)}</li>`).join('');
    const copy = guide.copy
      ? `<div class="job-copy"><span>${escapeHtml(guide.copy.label)}</span><code>${escapeHtml(guide.copy.value)}</code>` +
        `<button type="button" class="btn small" data-act="copy" data-key="copy" data-value="${escapeHtml(guide.copy.value)}">Copy</button></div>`
      : '';
    let foot: string;
    if (job.done) {
      const note = this.fixPaid(f.id)
        ? `A week later the fix was working, and you earned ${stampsText(fixWorkedStamps)}.`
        : `The assistant checks back in a week to see if it worked. If it did, that is ${stampsText(fixWorkedStamps)} more.`;
      foot = `<p class="job-marked">${icon('check', 16)}Marked done</p><p class="job-note">${note}</p>` +
        '<button type="button" class="btn" data-act="undo" data-key="undo">Not done yet</button>';
    } else {
      const reward = this.jobReward(f.id);
      const earn = reward > 0 ? ` ${stampHtml()}+${formatCount(reward)}` : '';
      const note = reward > 0
        ? `Marking it done earns ${stampsText(reward)}. If the fix is still working a week later, ${stampsText(fixWorkedStamps)} more.`
        : 'You have already earned this job’s stamps.';
      foot = `<button type="button" class="btn primary" data-act="done" data-key="done">Mark as done${earn}</button>` +
        `<p class="job-note">${note}</p>` +
        '<button type="button" class="btn" data-act="not-now" data-key="not-now">Not now</button>';
    }
    return '<div class="jobs-head">' +
      `<button type="button" class="btn small" data-act="back" data-key="back" aria-label="Back to all jobs" data-tip="All jobs">${icon('chevron', 14)}</button>` +
      `<h2 id="jobs-title" class="jobs-title">Job</h2>${closeButton}</div>` +
      '<div class="job-page">' +
      `<div class="job-top">${findingPicture(f.icon, 44)}<div><h3 class="job-title">${escapeHtml(f.title)}</h3>` +
      `<p class="job-seen">${escapeHtml(seenText(f, this.d.timeText))}</p></div></div>` +
      `<h4>What happened</h4><p>${escapeHtml(guide.what)}</p>` +
      `<h4>Why it matters</h4><p>${escapeHtml(guide.why)}</p>` +
      `<h4>How to fix it</h4><ol class="job-steps">${steps}</ol>${copy}` +
      `<button type="button" class="btn" data-act="open-page" data-key="open-page" data-page="${page}">${fixButtonLabel(page)}</button>` +
      `<h4>Check it worked</h4><p>${escapeHtml(guide.check)}</p>` +
      `<p class="job-never">The app never changes your store. You make the change in ${fixPlace(page)}, then mark the job done here.</p>` +
      `</div><div class="jobs-foot job-foot">${foot}</div>`;
  }

  private markDone(id: string): void {
    this.d.assistant.fixed(id);
    const job = this.d.assistant.jobs().find((j) => j.finding.id === id);
    if (job?.done && this.jobReward(id) > 0) this.d.stamps()?.earn('job_done', id, job.finding.title);
  }

  private click(e: Event): void {
    const target = e.target instanceof Element ? e.target.closest<HTMLElement>('[data-act]') : null;
    if (!target || !this.d.sheet.contains(target)) return;
    const shown = this.shown;
    switch (target.dataset.act) {
      case 'close':
        this.setOpen(false);
        return;
      case 'job':
        this.openFinding(target.dataset.id ?? null);
        return;
      case 'settings':
        this.d.openSettings('assistant');
        return;
      case 'clear':
        this.d.assistant.clearDone();
        break;
      case 'back':
        this.shown = null;
        break;
      case 'open-page':
        if (shown) {
          const job = this.jobs().find((j) => j.finding.id === shown);
          this.d.openPage(job ? fixPage(job.finding) : 'home');
        }
        return;
      case 'done':
        if (shown) this.markDone(shown);
        break;
      case 'undo':
        if (shown) this.d.assistant.unfix(shown);
        break;
      case 'not-now':
        if (shown) this.d.assistant.dismiss(shown);
        this.shown = null;
        break;
      case 'copy': {
        const value = target.dataset.value ?? '';
        this.d.copy(value).then(() => {
          target.textContent = 'Copied';
          this.d.after(1600, () => (target.textContent = 'Copy'));
        }, () => {});
        return;
      }
      default:
        return;
    }
    this.render();
  }
}
