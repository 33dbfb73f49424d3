// Starts a fresh copy of the page's modules on a fresh copy of index.html at an address,
// as the entry module does; the shop's drawing only when the test brings one (there is no
// WebGL here).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, vi } from 'vitest';
import type { MakeStage } from '../../../web/app/page-context';
import type { RunningPage } from '../../../web/app/start-page';
import type { HostBridge } from '../../../web/bridge';

const indexHtml = readFileSync(join(process.cwd(), 'web', 'index.html'), 'utf8');
/** The page's own markup, as index.html holds it. */
export const bodyHtml = (indexHtml.match(/<body>([\s\S]*)<\/body>/) as RegExpMatchArray)[1] as string;

export interface StartOptions {
  bridge?: HostBridge | null;
  storage?: Storage;
  reload?: () => void;
  makeStage?: MakeStage;
}

export async function startViewAt(query: string, options: StartOptions = {}): Promise<RunningPage> {
  vi.resetModules();
  window.history.replaceState(null, '', `/index.html${query}`);
  document.documentElement.removeAttribute('data-view');
  document.body.className = '';
  document.body.innerHTML = bodyHtml;
  const { startPage } = await import('../../../web/app/start-page');
  const { viewOf } = await import('../../../web/app/page-view');
  const { mainView } = await import('../../../web/views/main');
  const { miniView } = await import('../../../web/views/mini');
  return startPage(viewOf(window.location.search) === 'mini' ? miniView : mainView, {
    win: window,
    bridge: options.bridge ?? null,
    storage: options.storage ?? window.localStorage,
    reload: options.reload ?? (() => {}),
    ...(options.makeStage ? { makeStage: options.makeStage } : {}),
  });
}

type FakeTimerConfig = Parameters<typeof vi.useFakeTimers>[0];

export interface BootedPages {
  /** Starts the page at the address; it is stopped after the test. */
  start(query: string, options?: StartOptions): Promise<RunningPage>;
  /** The page the running test started last, if any. */
  readonly page: RunningPage | null;
}

/**
 * The set-up every test file that boots the page shares: each test begins with empty local
 * storage and fake timers, and the page it started is stopped after it.
 */
export function bootedPagePerTest(fakeTimers?: FakeTimerConfig): BootedPages {
  let page: RunningPage | null = null;
  beforeEach(() => {
    window.localStorage.clear();
    vi.useFakeTimers(fakeTimers);
  });
  afterEach(() => {
    page?.stop();
    page = null;
    vi.useRealTimers();
  });
  return {
    async start(query, options) {
      page = await startViewAt(query, options);
      return page;
    },
    get page() {
      return page;
    },
  };
}
