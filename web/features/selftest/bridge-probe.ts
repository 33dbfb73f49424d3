// Proves the host's script bridge in a self-test run: each window notes that its script
// started, that its page booted and answered a round trip, and the main view notes the
// link-scheme event. Does nothing outside the application; outside a self-test the host
// drops its one note.

import { hostBridge } from '../../bridge';

// What the content policy and the origin allow, as one line.
function pagePolicy(): string {
  let evalBlocked = false;
  try {
    new Function('return 1')();
  } catch {
    evalBlocked = true;
  }
  const flag = '__vudiProbeInline';
  const inline = document.createElement('script');
  inline.textContent = `window.${flag} = true;`;
  document.head.append(inline);
  const inlineBlocked = !(window as unknown as Record<string, unknown>)[flag];
  let storage = false;
  try {
    localStorage.setItem('vudi.probe', '1');
    storage = localStorage.getItem('vudi.probe') === '1';
    localStorage.removeItem('vudi.probe');
  } catch {
    storage = false;
  }
  return `policy eval-blocked=${evalBlocked} inline-blocked=${inlineBlocked} storage=${storage}`;
}

// How the host answers the page's own file paths: exact, case-sensitive, typed by extension.
async function servedFiles(): Promise<string> {
  const ask = async (path: string) => {
    try {
      const answer = await fetch(path);
      return `${answer.status}:${answer.headers.get('content-type') ?? '-'}`;
    } catch {
      return 'failed';
    }
  };
  const script = document.querySelector('script[type="module"]')?.getAttribute('src') ?? '/missing.js';
  const asked: Array<[string, string]> = [
    ['/index.html', '/index.html'],
    ['/INDEX.html', '/INDEX.html'],
    ['script', script],
    ['/nothing-here.png', '/nothing-here.png'],
  ];
  const answers = await Promise.all(asked.map(([, path]) => ask(path)));
  return asked.map(([label], i) => `${label}=${answers[i]}`).join(' ');
}

// What the page is told about desktop notifications before it asks for anything.
function notificationPermission(): string {
  return typeof Notification === 'undefined' ? 'notifications none' : `notifications permission=${Notification.permission}`;
}

export async function runBridgeProbe(): Promise<void> {
  const bridge = hostBridge();
  if (!bridge) return;
  const view = new URLSearchParams(location.search).has('mini') ? 'mini' : 'main';
  const note = (text: string) => bridge.invoke('selftest_note', { text }).catch(() => undefined);
  // The launch benchmark times the page's first script by this line, as it times a bare web
  // view's by its first message: sent before the script waits on anything. The host keeps
  // notes only in a self-test run.
  void note(`probe ${view} first script`);
  try {
    if ((await bridge.invoke('selftest_wanted')) !== true) return;
    if (view === 'main') {
      await bridge.listen('pellax-store-added', (payload) => {
        void note(`probe main got pellax-store-added ${JSON.stringify(payload)}`);
      });
    } else {
      const stop = await bridge.listen('vantor-credits', (payload) => {
        stop();
        void note(`probe mini got vantor-credits ${JSON.stringify(payload)}`);
      });
    }
    await note(`probe ${view} bridge ok search=${location.search}`);
    await note(`probe ${view} ${pagePolicy()}`);
    if (view === 'main') {
      await note(`probe main files ${await servedFiles()}`);
      await note(`probe main ${notificationPermission()}`);
      // Leaving the packaged origin must do nothing.
      location.assign('https://example.com/');
      await new Promise((resolve) => setTimeout(resolve, 500));
      await note(`probe main stayed on ${location.protocol}//${location.host}${location.pathname}`);
    }
    // The small view may still be booting: send a few times, as the real page does.
    if (view === 'main') {
      for (let i = 0; i < 15; i += 1) {
        await bridge.emit('vantor-credits', null, 'mini');
        await new Promise((resolve) => setTimeout(resolve, 1000));
      }
    }
  } catch (error) {
    await note(`probe ${view} bridge failed`);
  }
}

void runBridgeProbe();
