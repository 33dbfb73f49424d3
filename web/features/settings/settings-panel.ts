// The settings dialog: eight tabs down the left, the open tab's controls and figures on the
// right. Controls write the settings store or call a hook; the markup is built once and only
// the figures are redrawn, so a slider being dragged is never replaced under the pointer.
import {
  checkRates, defaultHiddenRate, defaultOpenRate, lookIds, notifyKinds, rateTexts, soundNames, storeTypes,
  type Settings, type SettingsKey,
} from '../../settings/settings';
import { isFindingKind } from '../../service/daily-summary';
import type { SettingsStore } from '../../settings/settings-store';
import type { SettingsHooks } from '../../settings/settings-hooks';
import {
  buildingFact, checkCostFact, count, creditMeter, creditTag, hoursAt, jobsLine, planFacts, rateCost, rateSeconds, rateWords,
  stampsWord, storeTypeNote, tickLabel, typeAccessibleName, typeTag, updateRow,
} from '../../settings/settings-figures';
import { appVersion, lookTexts, notifyTexts, soundTexts, storeTypeTexts } from '../../settings/settings-texts';
import { settingsTabs, tabTitle, type SettingsTab } from '../../settings/settings-tabs';
import { barLook } from '../../settings/update-progress';
import { escapeHtml, formatHours, reducedMotion } from '../../ui/format';
import { icon } from '../../ui/icons';
import { rewrite } from '../../ui/rewrite';
import type { SettingsPanelService } from './panel-service';

export const closingMs = 160;
export const openFindingAfterMs = 220;

const h = escapeHtml;
const picture = (src: string, cls = 'set-pic') => `<img class="${cls}" src="${h(src)}" alt="" draggable="false">`;

function switchRow(attrs: string, label: string, hint: string, pic = ''): string {
  return `<div class="set-row">${pic}<div class="set-row-text"><b>${h(label)}</b>${hint ? `<span>${h(hint)}</span>` : ''}</div>` +
    `<button type="button" role="switch" class="switch" aria-checked="false" aria-label="${h(label)}" ${attrs}><i></i></button></div>`;
}

function sliderCard(key: string, title: string, hint: string, min: number, max: number, step: number, unit: string, ends: [string, string], aria = title): string {
  return `<div class="set-card"><div class="set-card-head"><b>${h(title)}</b><span class="set-value"><b data-fig="${key}-value"></b> ${h(unit)}</span></div>` +
    `<p class="set-hint">${h(hint)}</p>` +
    `<input type="range" class="range" data-range="${key}" data-key="${key}" min="${min}" max="${max}" step="${step}" aria-label="${h(aria)}">` +
    `<div class="set-ends"><span>${h(ends[0])}</span><span>${h(ends[1])}</span></div></div>`;
}

function rateCard(key: 'rateOpen' | 'rateHidden', title: string, hint: string): string {
  return `<div class="set-card rate-card"><div class="set-card-head"><b>${h(title)}</b></div><p class="set-hint">${h(hint)}</p>` +
    `<div class="rate-top" data-fig="${key}-top"></div>` +
    `<div class="rate-slide"><span class="rate-end" data-tip="Slower: fewer checks, fewer credits">${icon('turtle', 18)}</span>` +
    `<input type="range" class="range" data-range="${key}" data-key="${key}" min="0" max="9" step="1" aria-label="${h(title)}">` +
    `<span class="rate-end" data-tip="Faster: closer to live, more credits">${icon('rabbit', 18)}</span></div>` +
    `<div class="rate-ticks" data-fig="${key}-ticks"></div><p class="rate-line" data-fig="${key}-line"></p></div>`;
}

const lead = (text: string) => `<p class="set-lead">${h(text)}</p>`;

function panelsHtml(): Record<SettingsTab, string> {
  return {
    speed: lead('How often the app checks your store. Each check is one Pellax MCP call and costs one credit, and brings back everything that happened since the last one. Faster feels more live and uses credits faster.') +
      rateCard('rateOpen', 'While the window is open', 'You are watching, so keep it lively.') +
      rateCard('rateHidden', 'While minimized to the menu bar', 'Each check here costs a credit too. Slow is plenty for notifications.'),
    credits: lead('Credits pay for checking your store, one for each check, and for building your shop. Stamps are earned, and pay for decoration.') +
      '<div class="set-card credit-summary" data-fig="credit-summary"></div>' +
      `<div class="set-facts"><div class="set-fact"><b>One credit is one check on your store</b><span>${h(checkCostFact())}</span></div>` +
      `<div class="set-fact"><b>Credits also build your shop</b><span>${h(buildingFact())}</span></div></div>` +
      '<div class="set-facts" data-fig="plan"></div>' +
      sliderCard('lowCredits', 'Low-credit warning', 'Watching pauses and asks you before the last credits are spent.', 10, 300, 10, 'credits', ['', ''], 'Warn me when credits drop to') +
      '<div class="set-note"><b>Need more credits?</b><span>Credits are your Pellax MCP requests. Buy more, or use a free reset if you still have one, in your store\'s Pellax settings. The purchase is approved in Shopify, never in this app.</span>' +
      '<button type="button" class="btn" data-act="buy">Buy credits</button></div>' +
      '<h3 id="set-stamps" class="set-sub">Stamps</h3>' +
      `<p class="set-hint">${h('Stamps are earned by running your store well: clearing what gets in your shoppers’ way, and the orders that follow. They pay for decoration in the Shop, and they cannot be bought.')}</p>` +
      '<div data-fig="stamps"></div>',
    shoppers: lead('Keep the shop readable when your store is busy.') +
      sliderCard('maxShoppers', 'Most shoppers shown at once', 'Extra visitors are still counted, just not drawn.', 5, 60, 1, 'shoppers', ['5 · cosy', '60 · packed']) +
      switchRow('data-set="hoverTags"', 'Name tag when you point at a shopper', 'Hovering a shopper shows who they are and what they are doing, before you click.') +
      switchRow('data-set="hideDetails"', 'Hide customer details', 'Names, emails and cities are kept off the screen, so you can share a screenshot or a recording safely.') +
      switchRow('data-set="shareUsage"', 'Share anonymous usage counts', 'How often the app is opened, whether a store was connected, and crashes. Never anything about your store, your shoppers or your customers.'),
    notifications: lead('A nudge on your desktop while the app sits in the menu bar.') +
      switchRow('data-set="notify"', 'Notify me', 'Turn everything on or off in one go.') +
      `<div class="set-group" data-dim="notify">${notifyKinds.map((k) => switchRow(`data-notify="${k}"`, notifyTexts[k].label, notifyTexts[k].hint, picture(`/icons/${k}.png`))).join('')}</div>`,
    sounds: lead('Little chimes so you can keep an ear on the store while you work.') +
      switchRow('data-set="sound"', 'Play sounds', 'The speaker button in the top bar does the same.') +
      '<div class="set-group" data-dim="sound">' +
      '<div class="set-row volume-row"><input type="range" class="range" data-range="volume" data-key="volume" min="0" max="100" step="1" aria-label="Volume"><b data-fig="volume-value"></b></div>' +
      soundNames.map((name) => {
        const t = soundTexts[name];
        return `<div class="set-row">${picture(`/icons/${t.kind}.png`)}<div class="set-row-text"><b>${h(t.label)}</b></div>` +
          `<button type="button" class="icon-btn small" data-preview="${name}" aria-label="${h(`Play the ${t.label} sound`)}" data-tip="Hear it">${icon('play', 16)}</button>` +
          `<button type="button" role="switch" class="switch" aria-checked="false" aria-label="${h(t.label)}" data-sound="${name}"><i></i></button></div>`;
      }).join('') + '</div>',
    look: lead('Same shoppers, same store, a different art style.') +
      `<div class="look-choices" role="radiogroup" aria-label="Look">${lookIds.map((id) =>
        `<button type="button" role="radio" class="look-choice" data-look="${id}" data-key="look-${id}" aria-checked="false">${picture(`/looks/${id}.jpg`, 'look-pic')}<b>${h(lookTexts[id].name)}</b><span>${h(lookTexts[id].line)}</span></button>`).join('')}</div>` +
      switchRow('data-set="dayNight"', 'Day and night', 'Evening and night in the shop follow your store\'s clock. Off keeps it daytime.') +
      switchRow('data-set="seasons"', 'Seasons', 'Snow and lights in the holiday season, and the season\'s pieces set out by themselves while it runs. Off keeps the shop as you arranged it.') +
      '<h3 class="set-sub">Store type</h3><p class="set-hint">Decides what stands on the shelves and displays in the shop.</p>' +
      '<p class="set-note" data-fig="type-note"></p><div class="type-choices" role="radiogroup" aria-label="Store type" data-fig="types"></div>',
    assistant: lead('Your shop assistant watches for things that cost you sales, and tells you when the same thing happens to more than one shopper.') +
      switchRow('data-set="assistant"', 'Speak up when something is costing sales', 'Searches that find nothing, broken links, sold-out products people want, clicks that do nothing.') +
      switchRow('data-set="dailyReport"', 'While you were away', 'A short report the first time you open the app each day.') +
      sliderCard('jobAfter', 'When a problem becomes a job', 'How many different shoppers must hit the same problem in a day. Lower catches more; higher keeps the list short on a busy store.', 2, 30, 1, 'shoppers', ['2 · everything', '30 · only the big ones']) +
      '<div class="set-card" data-fig="jobs"></div><p class="set-hint">Fixes are made in Pellax, where you approve each one.</p>',
    updates: lead('New versions bring fixes and new things for your shop. Your shop, stores and settings stay as they are.') +
      '<div class="set-group" data-dim="prefs">' +
      switchRow('data-pref="autoCheck"', 'Automatically check for updates', 'When the app opens and every six hours while it runs.') +
      `<div data-row="autoDownload">${switchRow('data-pref="autoDownload"', 'Always download updates', 'Automatically download new updates in the background.')}</div></div>` +
      `<div class="set-row update-row"><div class="set-row-text"><b>Pellax Vudi ${h(appVersion)}</b><span data-fig="update-line"></span></div>` +
      '<button type="button" class="btn" data-act="update" data-key="update-act"></button></div>' +
      '<div class="update-progress" data-fig-box="progress"><div class="up-bar" role="progressbar" aria-valuemin="0" aria-valuemax="100"><i></i></div>' +
      '<div class="uc-foot"><span data-fig="progress-pct"></span><span data-fig="progress-size"></span><span data-fig="progress-rest"></span></div></div>',
  };
}

function shellHtml(): string {
  const panels = panelsHtml();
  const tabs = settingsTabs.map((t) =>
    `<button type="button" role="tab" id="set-tab-${t.id}" class="set-tab" data-tab="${t.id}" aria-controls="set-panel-${t.id}" aria-selected="false" tabindex="-1">` +
    `${picture(`/icons/${t.picture}`, 'set-tab-pic')}<span>${h(t.label)}</span><i class="tab-dot" hidden></i></button>`).join('');
  const bodies = settingsTabs.map((t) =>
    `<div role="tabpanel" id="set-panel-${t.id}" class="set-panel" data-panel="${t.id}" aria-labelledby="set-tab-${t.id}" hidden>${panels[t.id]}</div>`).join('');
  return '<div class="set-shell"><nav class="set-side"><h2 class="set-h">Settings</h2>' +
    `<div class="set-tabs" role="tablist" aria-orientation="vertical" aria-label="Settings">${tabs}</div>` +
    '<button type="button" class="btn set-reset" data-act="reset">Reset to defaults</button>' +
    `<p class="set-version">Pellax Vudi ${h(appVersion)}</p></nav>` +
    '<section class="set-main"><header class="set-head"><h2 id="set-title"></h2>' +
    `<button type="button" class="icon-btn set-close" data-act="close" aria-label="Close settings" data-tip="Close (Esc)">${icon('close', 18)}</button></header>` +
    `<div class="set-scroll">${bodies}</div></section></div>`;
}

function ticksHtml(current: number, recommended: number): string {
  return checkRates.map((s, i) =>
    `<span class="rate-tick${i === current ? ' on' : ''}${i === recommended ? ' rec' : ''}">${tickLabel(s)}${i === recommended ? '<small>recommended</small>' : ''}</span>`).join('');
}

export interface SettingsPanel extends SettingsPanelService {}

export function createSettingsPanel(dialog: HTMLDialogElement, hooks: SettingsHooks, store: SettingsStore, signal: AbortSignal): SettingsPanel {
  let built = false;
  let tab: SettingsTab = 'speed';
  let closing: ReturnType<typeof setTimeout> | null = null;
  let returnFocus: Element | null = null;
  let updatesDot = false;
  let unsubscribe: (() => void) | null = null;

  const q = <T extends Element = HTMLElement>(sel: string) => dialog.querySelector<T>(sel);
  const all = <T extends Element = HTMLElement>(sel: string) => Array.from(dialog.querySelectorAll<T>(sel));
  const fig = (name: string, html: string) => {
    const el = q(`[data-fig="${name}"]`);
    if (el) rewrite(el, html);
  };
  const isOpen = () => dialog.open && closing === null;

  function setChecked(el: HTMLElement, on: boolean) {
    const v = String(on);
    if (el.getAttribute('aria-checked') !== v) el.setAttribute('aria-checked', v);
  }
  function setRange(key: string, value: number) {
    const input = q<HTMLInputElement>(`input[data-range="${key}"]`);
    if (input && input.value !== String(value) && dialog.ownerDocument.activeElement !== input) input.value = String(value);
    if (input) input.style.setProperty('--f', String((Number(input.value) - Number(input.min)) / (Number(input.max) - Number(input.min))));
  }

  function drawSpeed(s: Settings, credits: number | null) {
    for (const [key, recommended] of [['rateOpen', defaultOpenRate], ['rateHidden', defaultHiddenRate]] as const) {
      const i = s[key];
      setRange(key, i);
      fig(`${key}-top`, `<b>${h(rateWords(i))}</b><span>${h(rateCost(i))}</span>`);
      fig(`${key}-ticks`, ticksHtml(i, recommended));
      let line = h(rateTexts[i] ?? '');
      if (credits === null) line += ' Pellax reports your credits with the next check.';
      else if (credits <= 0) line += ' You are out of credits.';
      else line += ` At this speed your <b>${count(credits)}</b> credits last <b>${h(formatHours(hoursAt(credits, i)))}</b>.`;
      fig(`${key}-line`, line);
    }
  }

  function drawCredits(s: Settings, credits: number | null) {
    const allowance = hooks.allowance();
    const meter = creditMeter(credits, allowance, s.lowCredits);
    const lasts = (i: number) => (credits === null ? '–' : formatHours(hoursAt(credits, i)));
    fig('credit-summary',
      `<div class="credit-big"><b>${credits === null ? '–' : count(credits)}</b><span>credits left</span><em class="tag">${h(creditTag(credits, s.lowCredits))}</em></div>` +
      `<div class="meter">${meter ? `<i style="width:${(meter.fill * 100).toFixed(1)}%"></i><u style="left:${(meter.mark * 100).toFixed(1)}%" data-tip="Low-credit warning"></u>` : ''}</div>` +
      `<div class="credit-lasts"><span>Window open: ${h(lasts(s.rateOpen))}</span><span>Minimized: ${h(lasts(s.rateHidden))}</span></div>`);
    const plan = planFacts(hooks.balance(), (at) => hooks.dateText(at));
    fig('plan',
      `<div class="set-fact"><b>This month's plan</b><span>${h(plan.plan)}</span></div>` +
      `<div class="set-fact"><b>Extra requests</b><span>${h(plan.extra)}</span></div>` +
      `<div class="set-fact"><b>Free resets</b><span>${h(plan.freeResets)}</span>${plan.freeButton ? `<button type="button" class="btn" data-act="service" data-key="free-resets">${h(plan.freeButton)}</button>` : ''}</div>`);
    setRange('lowCredits', s.lowCredits);
    fig('lowCredits-value', count(s.lowCredits));
    const stamps = hooks.stamps();
    const rules = stamps?.rules ?? [];
    const recent = (stamps?.recent ?? []).slice(0, 8);
    fig('stamps',
      `<div class="stamp-balance"><b>${stamps ? count(stamps.balance) : '–'}</b> <span>${h(stampsWord(stamps?.balance ?? 0))}</span></div>` +
      (rules.length ? `<h4>How stamps are earned</h4><ul class="stamp-rules">${rules.map((r) => `<li><b>${h(r.how)}</b><span>${h(r.limit)}</span><em>+${count(r.stamps)}</em></li>`).join('')}</ul>` : '') +
      '<h4>Recently earned</h4>' +
      (recent.length
        ? `<ul class="stamp-recent">${recent.map((e) => `<li><span>${h([e.label, e.detail, hooks.dateText(e.t, false)].filter(Boolean).join(' · '))}</span><em>+${count(e.stamps)}</em></li>`).join('')}</ul>`
        : '<p class="set-hint">Nothing yet. Your first stamps are one finished job or one order away.</p>'));
  }

  function drawSwitches(s: Settings) {
    for (const el of all('[data-set]')) setChecked(el, Boolean(s[el.dataset.set as SettingsKey]));
    for (const el of all('[data-notify]')) setChecked(el, s.notifyOn[el.dataset.notify as keyof Settings['notifyOn']]);
    for (const el of all('[data-sound]')) setChecked(el, s.sounds[el.dataset.sound as keyof Settings['sounds']]);
    for (const group of all('[data-dim="notify"]')) dim(group, !s.notify);
    for (const group of all('[data-dim="sound"]')) dim(group, !s.sound);
    setRange('maxShoppers', s.maxShoppers);
    fig('maxShoppers-value', count(s.maxShoppers));
    setRange('volume', Math.round(s.volume * 100));
    fig('volume-value', `${Math.round(s.volume * 100)}%`);
    setRange('jobAfter', s.jobAfter);
    fig('jobAfter-value', count(s.jobAfter));
    for (const el of all('[data-look]')) setChecked(el, el.dataset.look === s.look);
  }

  function dim(group: HTMLElement, off: boolean) {
    group.classList.toggle('dim', off);
    if (off) group.setAttribute('inert', '');
    else group.removeAttribute('inert');
  }

  function drawTypes(s: Settings) {
    const standings = storeTypes.map((t) => [t, hooks.typeStanding(t)] as const);
    fig('type-note', h(storeTypeNote(standings.some(([, st]) => st === 'choice'))));
    fig('types', standings.map(([t, st]) => {
      const locked = st === 'locked' || st === 'choice';
      return `<button type="button" role="radio" class="type-choice${locked ? ' locked' : ''}" data-type="${t}" data-key="type-${t}" aria-checked="${t === s.storeType}" aria-label="${h(typeAccessibleName(storeTypeTexts[t], st))}">` +
        `${picture(`/stores/${t}.jpg`, 'type-pic')}<b>${h(storeTypeTexts[t])}</b><em class="tag">${st === 'locked' ? `<img class="coin" src="/icons/coin.svg" width="14" height="14" alt="">` : ''}${h(typeTag(st))}</em></button>`;
    }).join(''));
  }

  function drawJobs(s: Settings) {
    const jobs = hooks.jobs();
    const list = s.assistant ? (jobs ?? []) : [];
    const done = list.filter((j) => j.done).length;
    let rows: string;
    if (list.length === 0) rows = `<p class="set-hint">${s.assistant ? 'No jobs right now. Nothing is getting in your shoppers’ way.' : 'The assistant is switched off.'}</p>`;
    else rows = list.map((j) => {
      if (j.done) return `<div class="job-row done">${icon('check', 16)}<b>${h(j.finding.title)}</b><span>You went to fix this. The assistant checks back in a week.</span></div>`;
      const reward = hooks.jobReward(j.finding.id);
      return `<button type="button" class="job-row" data-job="${h(j.finding.id)}" data-key="job-${h(j.finding.id)}">${isFindingKind(j.finding.icon) ? picture(`/icons/${j.finding.icon}.png`) : ''}` +
        `<b>${h(j.finding.title)}</b><span>See what happened and how to fix it</span>` +
        (reward > 0 ? `<em class="tag" data-tip="${h(`Marking it done earns ${reward} stamps`)}">+${count(reward)}</em>` : '') + `${icon('arrowRight', 16)}</button>`;
    }).join('');
    fig('jobs', `<div class="set-card-head"><b>Jobs for today</b><span>${count(done)} of ${count(list.length)} done</span></div>` +
      `<p class="set-hint">${h(jobsLine(hooks.today()))}</p>${rows}`);
  }

  function drawUpdates() {
    const status = hooks.update();
    const prefs = hooks.updatePrefs();
    const row = updateRow(status, prefs);
    for (const el of all('[data-pref]')) {
      setChecked(el, !row.switchesDisabled && Boolean(prefs?.[el.dataset.pref as 'autoCheck' | 'autoDownload']));
      (el as HTMLButtonElement).disabled = row.switchesDisabled;
    }
    for (const group of all('[data-dim="prefs"]')) group.classList.toggle('dim', row.switchesDisabled);
    const downloadRow = q('[data-row="autoDownload"]');
    if (downloadRow) downloadRow.hidden = row.downloadRowHidden;
    const version = 'version' in status ? status.version : '';
    fig('update-line', version ? h(row.line).replace(h(version), `<span class="nowrap">${h(version)}</span>`) : h(row.line));
    const act = q<HTMLButtonElement>('[data-act="update"]');
    if (act) {
      act.hidden = row.button === null;
      if (act.textContent !== (row.button ?? '')) act.textContent = row.button ?? '';
      act.disabled = row.disabled;
      act.classList.toggle('primary', row.primary);
    }
    const box = q('[data-fig-box="progress"]');
    const installing = status.state === 'installing';
    const shown = status.state === 'downloading' || installing;
    if (box) box.hidden = !shown;
    if (!shown) return;
    const p = installing ? null : hooks.updateProgress();
    const bar = barLook(p, installing);
    const barEl = q('[data-fig-box="progress"] .up-bar');
    if (barEl) {
      barEl.classList.toggle('unknown', bar.unknown);
      if (bar.fill) barEl.style.setProperty('--p', bar.fill);
      else barEl.style.removeProperty('--p');
      if (bar.value === null) barEl.removeAttribute('aria-valuenow');
      else barEl.setAttribute('aria-valuenow', String(bar.value));
    }
    fig('progress-pct', h(p?.percent ?? ''));
    fig('progress-size', h(installing ? 'This takes a few seconds.' : (p?.size ?? '')));
    fig('progress-rest', h([p?.speed ?? '', p?.left ?? ''].filter((x) => x !== '').join(' · ')));
  }

  function refreshAll() {
    if (!built) return;
    const s = store.get();
    const credits = hooks.credits();
    drawSpeed(s, credits);
    drawCredits(s, credits);
    drawSwitches(s);
    drawTypes(s);
    drawJobs(s);
    drawUpdates();
  }

  function select(next: SettingsTab, focus: boolean) {
    tab = next;
    for (const el of all('[role="tab"]')) {
      const on = el.dataset.tab === next;
      el.setAttribute('aria-selected', String(on));
      el.tabIndex = on ? 0 : -1;
      if (on && focus) el.focus();
    }
    for (const el of all('[data-panel]')) el.hidden = el.dataset.panel !== next;
    const title = q('#set-title');
    if (title) title.textContent = tabTitle(next);
    const scroller = q('.set-scroll');
    if (scroller) scroller.scrollTop = 0;
    q('.set-head')?.classList.remove('raised');
    if (next === 'updates') hooks.sawUpdates();
  }

  function finishClose() {
    if (closing !== null) clearTimeout(closing);
    closing = null;
    dialog.classList.remove('closing');
    if (dialog.open) dialog.close();
    if (returnFocus instanceof HTMLElement && returnFocus.isConnected) returnFocus.focus();
    returnFocus = null;
  }

  function close() {
    if (!dialog.open || closing !== null) return;
    dialog.classList.add('closing');
    if (reducedMotion()) finishClose();
    else closing = setTimeout(finishClose, closingMs);
  }

  function flip(key: SettingsKey) {
    const s = store.get();
    const next = !s[key];
    store.set({ [key]: next });
    if (key === 'notify' && next) hooks.askNotifyPermission();
  }

  function onClick(event: MouseEvent) {
    if (event.target === dialog) {
      close();
      return;
    }
    const target = event.target instanceof Element ? event.target : null;
    const el = target?.closest<HTMLElement>('[data-tab],[data-set],[data-notify],[data-sound],[data-preview],[data-look],[data-type],[data-job],[data-pref],[data-act]');
    if (!el || !dialog.contains(el) || el.closest('[inert]')) return;
    const d = el.dataset;
    const s = store.get();
    if (d.tab) select(d.tab as SettingsTab, true);
    else if (d.set) flip(d.set as SettingsKey);
    else if (d.notify && s.notify) store.set({ notifyOn: { ...s.notifyOn, [d.notify]: !s.notifyOn[d.notify as keyof Settings['notifyOn']] } });
    else if (d.sound && s.sound) store.set({ sounds: { ...s.sounds, [d.sound]: !s.sounds[d.sound as keyof Settings['sounds']] } });
    else if (d.preview && s.sound) hooks.previewSound(d.preview as (typeof soundNames)[number]);
    else if (d.look) store.set({ look: d.look });
    else if (d.type) hooks.pickType(d.type as (typeof storeTypes)[number]);
    else if (d.job) {
      const id = d.job;
      close();
      setTimeout(() => { if (!signal.aborted) hooks.openFinding(id); }, openFindingAfterMs);
    } else if (d.pref) {
      const prefs = hooks.updatePrefs();
      if (!prefs || (el as HTMLButtonElement).disabled) return;
      const key = d.pref as 'autoCheck' | 'autoDownload';
      hooks.setUpdatePrefs({ ...prefs, [key]: !prefs[key] });
    } else if (d.act === 'close') close();
    else if (d.act === 'buy') hooks.buyCredits();
    else if (d.act === 'service') hooks.openServiceSettings();
    else if (d.act === 'reset') {
      hooks.confirmReset(() => {
        store.reset();
        if (hooks.updatePrefs()) hooks.setUpdatePrefs({ autoCheck: true, autoDownload: true });
      });
    } else if (d.act === 'update') {
      const row = updateRow(hooks.update(), hooks.updatePrefs());
      if (row.runs === 'restart') hooks.restartToUpdate();
      else if (row.runs === 'download') hooks.downloadUpdate();
      else if (row.runs === 'check') hooks.checkUpdate();
    }
  }

  function onInput(event: Event) {
    const input = event.target;
    if (!(input instanceof HTMLInputElement) || !input.dataset.range) return;
    const key = input.dataset.range as SettingsKey;
    const value = Number(input.value);
    store.set({ [key]: key === 'volume' ? value / 100 : value });
  }

  function onKey(event: KeyboardEvent) {
    const tabEl = event.target instanceof HTMLElement ? event.target.closest<HTMLElement>('[role="tab"]') : null;
    if (!tabEl) return;
    const step = event.key === 'ArrowDown' || event.key === 'ArrowRight' ? 1 : event.key === 'ArrowUp' || event.key === 'ArrowLeft' ? -1 : 0;
    if (step === 0) return;
    event.preventDefault();
    const at = settingsTabs.findIndex((t) => t.id === tab);
    const next = settingsTabs[(at + step + settingsTabs.length) % settingsTabs.length];
    if (next) select(next.id, true);
  }

  function build() {
    built = true;
    dialog.innerHTML = shellHtml();
    dialog.addEventListener('click', onClick, { signal });
    dialog.addEventListener('input', onInput, { signal });
    dialog.addEventListener('keydown', onKey, { signal });
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      close();
    }, { signal });
    q('.set-scroll')?.addEventListener('scroll', (event) => {
      q('.set-head')?.classList.toggle('raised', (event.target as HTMLElement).scrollTop > 0);
    }, { signal });
    unsubscribe = store.subscribe(() => {
      if (isOpen()) refreshAll();
    });
    markUpdates(updatesDot);
  }

  function markUpdates(flag: boolean) {
    updatesDot = flag;
    const tabEl = q('#set-tab-updates');
    if (!tabEl) return;
    const dot = tabEl.querySelector<HTMLElement>('.tab-dot');
    if (dot) dot.hidden = !flag;
    const name = flag ? 'Updates: news not yet seen' : 'Updates';
    if (tabEl.getAttribute('aria-label') !== name) tabEl.setAttribute('aria-label', name);
  }

  signal.addEventListener('abort', () => {
    unsubscribe?.();
    if (closing !== null) clearTimeout(closing);
    closing = null;
  });

  return {
    get isOpen() {
      return isOpen();
    },
    get showing() {
      return isOpen() ? tab : null;
    },
    open(next, at) {
      if (!built) build();
      if (closing !== null) finishClose();
      const wasOpen = dialog.open;
      if (!wasOpen) {
        returnFocus = dialog.ownerDocument.activeElement;
        if (typeof dialog.showModal === 'function') dialog.showModal();
        else dialog.setAttribute('open', '');
      }
      select(next ?? tab, !wasOpen);
      refreshAll();
      if (at && /^[a-z-]+$/.test(at)) q(`#${at}`)?.scrollIntoView?.({ block: 'start' });
    },
    close,
    refresh() {
      if (isOpen()) refreshAll();
    },
    refreshUpdate() {
      if (isOpen()) drawUpdates();
    },
    markUpdates,
  };
}
