// Shared pieces of the browser tests: one static server for the built page and every other
// page a test opens (as the host serves it: exact paths, MIME by extension), Debian's
// Chromium driven by playwright-core (never a downloaded browser), and waits on the page's
// own signals. Nothing here waits a fixed time: on a busy machine a page may take minutes to
// boot, and a slow page is not a broken one.
import { createServer } from 'node:http';
import { readFile, stat, mkdtemp, rm, mkdir } from 'node:fs/promises';
import { join, extname, resolve, normalize } from 'node:path';
import { tmpdir } from 'node:os';
import { chromium } from 'playwright-core';

export const repoRoot = resolve(new URL('../..', import.meta.url).pathname);
export const distDir = join(repoRoot, 'build', 'web-dist');
export const outputDir = join(repoRoot, 'test-output', 'browser');

/**
 * The main window at a small size it allows (its least is 900 × 600), for tests that look at
 * more than the layout: the shop is drawn in software, and every pixel costs.
 */
export const smallWindow = { width: 1024, height: 700 };

const mime = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg', '.svg': 'image/svg+xml', '.glb': 'model/gltf-binary', '.mp4': 'video/mp4',
  '.woff2': 'font/woff2', '.woff': 'font/woff', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8',
};

/** A request handler that answers files under `root` by exact path, 404 for anything else. */
export function staticFiles(root) {
  return async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
      const rel = normalize(path === '/' ? '/index.html' : path);
      const file = join(root, rel);
      if (!file.startsWith(root + '/')) throw new Error('outside');
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      res.writeHead(200, { 'content-type': mime[extname(file).toLowerCase()] ?? 'application/octet-stream' });
      res.end(await readFile(file));
    } catch {
      res.writeHead(404, { 'content-length': '0' });
      res.end();
    }
  };
}

/**
 * One server on 127.0.0.1 at a free port for the whole run. The built page is at `url`; a
 * test page of its own (a fixture build, the gallery) is a site: `site(name, root or
 * handler)` answers `http://<name>.localhost:<port>`, which Chromium sends to the same
 * server. Each site is its own origin, so no page sees another's files or storage.
 */
export async function startServer(root = distDir) {
  const sites = new Map();
  const main = staticFiles(root);
  const server = createServer((req, res) => {
    const host = (req.headers.host ?? '').replace(/:\d+$/, '');
    const name = host.endsWith('.localhost') ? host.slice(0, -'.localhost'.length) : null;
    const handler = name === null ? main : sites.get(name);
    if (handler) return handler(req, res);
    res.writeHead(404, { 'content-length': '0' });
    res.end();
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}`,
    site(name, rootOrHandler) {
      if (!/^[a-z0-9-]+$/.test(name)) throw new Error(`not a host name: ${name}`);
      sites.set(name, typeof rootOrHandler === 'string' ? staticFiles(rootOrHandler) : rootOrHandler);
      return `http://${name}.localhost:${port}`;
    },
    close: () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }),
  };
}

/**
 * Launches headless Chromium from Debian with a fresh profile. Playwright's own 30-second
 * limits are switched off: every wait in the tests is on a signal of the page, and the
 * runner stops a test that never gets one.
 */
export async function launchBrowser() {
  const profile = await mkdtemp(join(tmpdir(), 'vudi-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    timeout: 0,
    args: ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      // A page behind others on a busy machine must keep its timers and frames.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
  browser.setDefaultTimeout(0);
  browser.setDefaultNavigationTimeout(0);
  return {
    context: browser,
    close: async () => { await browser.close(); await rm(profile, { recursive: true, force: true }); },
  };
}

/**
 * Resolves once `wait` resolves; rejects at once when the page throws an uncaught error,
 * crashes or closes before that, so a page that cannot get there fails without waiting.
 */
async function unlessPageFails(page, wait, what) {
  let stop = () => {};
  const failed = new Promise((_, reject) => {
    const fail = (why) => reject(new Error(`${what}: ${why}`));
    const onError = (error) => fail(`page error: ${error?.message ?? error}`);
    const onCrash = () => fail('the page crashed');
    const onClose = () => fail('the page closed');
    page.on('pageerror', onError);
    page.on('crash', onCrash);
    page.on('close', onClose);
    stop = () => { page.off('pageerror', onError); page.off('crash', onCrash); page.off('close', onClose); };
  });
  try {
    return await Promise.race([wait, failed]);
  } finally {
    stop();
    failed.catch(() => {});
  }
}

/**
 * Makes time in `page` (this tab only, across its reloads) run `factor` times as fast as the
 * wall clock: the date and `performance.now()`, the timers, and the animation frames' times.
 * The page's own code is untouched; it simply lives faster, so a test that waits for demo
 * shoppers to act waits a fraction as long, and still waits on the page's signals. A quick day
 * starts at 9 in the morning of today, so it never runs past midnight into the next.
 * Animation frames come at most every `frameMs` of real time: the shop, drawn in software,
 * then leaves the page the time to live faster (its timer simulates between frames).
 * Animations run by the browser itself (CSS) keep real time. `setTimePace(page, 1)` brings
 * time back to the wall clock's pace from then on (frames stay spaced). With a factor of 1 the
 * clock is the wall clock's and only the frames are spaced: a test that works the page's panels
 * while the shop behind them stands still can hold the shop's drawing back that way.
 */
export async function quickenTime(page, factor, frameMs = 250) {
  await page.addInitScript(([pace, frameGap]) => {
    let k = pace;
    let gap = frameGap;
    let rearm = () => {};
    const RealDate = Date;
    const realNow = RealDate.now;
    const realPerf = performance.now.bind(performance);
    // Page time = the page time at the last change of pace + real time since, times the pace.
    let fromReal = realNow();
    let fromWall = pace > 1 ? new RealDate(fromReal).setHours(9, 0, 0, 0) : fromReal;
    let fromRealPerf = realPerf();
    let fromPerf = fromRealPerf;
    const wall = () => fromWall + (realNow() - fromReal) * k;
    const perf = (t = realPerf()) => fromPerf + (t - fromRealPerf) * k;
    // The test calls it once the page has what it waited for, so the rest runs at its usual pace.
    globalThis.__setTimePace = (pace) => {
      fromWall = wall();
      fromPerf = perf();
      fromReal = realNow();
      fromRealPerf = realPerf();
      k = pace;
    };
    // Answers the spacing it replaces; a new one holds at once for the frames already asked for.
    globalThis.__setFrameGap = (ms) => {
      const before = gap;
      giveUntil = 0;
      gap = ms;
      rearm();
      return before;
    };
    // Frames at once until `n` more were given, then spaced by `ms`; answers the spacing it
    // replaces and the count of frames given to wait for.
    let giveUntil = 0;
    let gapAfter = 0;
    globalThis.__giveFrames = (n, ms) => {
      const before = gap;
      giveUntil = globalThis.__framesGiven + n;
      gapAfter = ms;
      gap = 0;
      rearm();
      return { before, until: giveUntil };
    };
    globalThis.Date = new Proxy(RealDate, {
      construct: (target, args, newTarget) => Reflect.construct(target, args.length ? args : [wall()], newTarget),
      apply: () => new RealDate(wall()).toString(),
      get: (target, key) => (key === 'now' ? wall : Reflect.get(target, key)),
    });
    performance.now = () => perf();
    const later = globalThis.setTimeout;
    const drop = globalThis.clearTimeout;
    const frame = globalThis.requestAnimationFrame;
    const unframe = globalThis.cancelAnimationFrame;
    globalThis.setTimeout = (fn, ms, ...rest) => later(fn, (Number(ms) || 0) / k, ...rest);
    // A repeating timer re-arms itself at the pace of each moment, so a change of pace holds for it too.
    const repeating = new Map();
    let nextRepeat = 1e9;
    globalThis.setInterval = (fn, ms, ...rest) => {
      const id = nextRepeat++;
      const arm = () => repeating.set(id, later(() => {
        arm();
        fn(...rest);
      }, Math.max(4, Number(ms) || 0) / k));
      arm();
      return id;
    };
    const cancel = (id) => {
      if (!repeating.has(id)) return drop(id);
      drop(repeating.get(id));
      repeating.delete(id);
    };
    globalThis.clearInterval = cancel;
    globalThis.clearTimeout = cancel;
    // Every frame asked for in one slot is answered by the same real frame, as a browser does.
    let lastFrame = -Infinity;
    let nextId = 1;
    const waiting = new Map();
    // Real frames handed to the page so far: a test waits on them before a picture.
    globalThis.__framesGiven = 0;
    const arm = (id, entry) => {
      entry.timer = later(() => {
        entry.timer = 0;
        entry.frame = frame((t) => {
          waiting.delete(id);
          if (t > lastFrame) globalThis.__framesGiven += 1;
          if (giveUntil && globalThis.__framesGiven >= giveUntil) {
            giveUntil = 0;
            gap = gapAfter;
          }
          lastFrame = Math.max(lastFrame, t);
          entry.fn(perf(t));
        });
      }, Math.max(0, lastFrame + gap - realPerf()));
    };
    rearm = () => {
      for (const [id, entry] of waiting) {
        if (!entry.timer) continue;
        drop(entry.timer);
        arm(id, entry);
      }
    };
    globalThis.requestAnimationFrame = (fn) => {
      const id = nextId++;
      const entry = { fn, timer: 0, frame: 0 };
      waiting.set(id, entry);
      arm(id, entry);
      return id;
    };
    globalThis.cancelAnimationFrame = (id) => {
      const entry = waiting.get(id);
      if (!entry) return;
      waiting.delete(id);
      if (entry.timer) drop(entry.timer);
      if (entry.frame) unframe(entry.frame);
    };
  }, [factor, frameMs]);
}

/** Sets the pace of time in a tab made quick by `quickenTime`. */
export async function setTimePace(page, pace) {
  await page.evaluate((k) => globalThis.__setTimePace(k), pace);
}

/**
 * The least real time between animation frames in a tab made quick by `quickenTime`, from now
 * on; answers the spacing it replaces. A long one holds the shop's drawing back while a test
 * works the page's panels: each frame of the shop, drawn in software, takes the machine for
 * seconds, and the panels' clicks and the browser's own frames would wait behind it.
 */
export async function setFrameGap(page, frameMs) {
  return page.evaluate((ms) => globalThis.__setFrameGap(ms), frameMs);
}

/**
 * A screenshot of a tab made quick by `quickenTime` once it has been given a fresh frame, so the
 * picture shows the page drawn as it stands now. The next frames are held back while the browser
 * takes the picture, which would otherwise wait behind the shop's (each drawn in software); their
 * spacing is then put back.
 */
export async function freshScreenshot(page, name) {
  const { before, until } = await page.evaluate(() => globalThis.__giveFrames(1, 60_000));
  await waitUntil(page, (target) => globalThis.__framesGiven >= target, until, 'the page was given no more frames');
  await page.screenshot({ path: await screenshotPath(name) });
  await setFrameGap(page, before);
}

/** Waits until an element matching `selector` is in the page: a mark the page sets itself. */
export async function waitForMark(page, selector, what) {
  await unlessPageFails(page, page.waitForSelector(selector, { state: 'attached' }), what);
}

/**
 * Opens `url` and waits until the page says it has booted (`data-booted` on its root
 * element, set once the boot has built every panel of the view), not for its load event.
 */
export async function gotoBooted(page, url) {
  const response = await page.goto(url, { waitUntil: 'commit' });
  await waitForMark(page, 'html[data-booted]', `${url} never booted`);
  return response;
}

/** Waits until the shop has drawn a frame of `look` (`data-drawn` on the stage's element). */
export async function waitForShop(page, look) {
  await waitForMark(page, `#stage[data-drawn="${look}"]`, `the ${look} shop was never drawn`);
}

/** Waits for `test(arg)` to hold in the page, polling on a timer (the shop may starve animation frames). */
export async function waitUntil(page, test, arg, what) {
  await unlessPageFails(page, page.waitForFunction(test, arg, { polling: 100 }), what);
}

/**
 * Waits until every animation and transition of finite length in the page (or under
 * `selector`, pseudo-elements included) has finished. Endless ones, such as a pulsing dot,
 * are left running.
 */
export async function settled(page, selector = null) {
  await page.evaluate(async (sel) => {
    const running = () => (sel ? document.querySelector(sel)?.getAnimations({ subtree: true }) ?? [] : document.getAnimations())
      .filter((a) => a.playState !== 'finished' && a.effect?.getComputedTiming().endTime !== Infinity);
    for (let list = running(); list.length; list = running()) await Promise.all(list.map((a) => a.finished.catch(() => {})));
  }, selector);
}

export async function screenshotPath(name) {
  await mkdir(outputDir, { recursive: true });
  return join(outputDir, name);
}

/** A tiny assertion helper so a test reads plainly and fails with a clear text. */
export function check(condition, message) {
  if (!condition) throw new Error(message);
}
