// The loopback answer pages as a browser gets them from the real listener: under their
// own content policy the style sheet and the icon load, both colour schemes apply, and
// the link leads back into the application.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { check, repoRoot, screenshotPath } from '../harness.mjs';

const serverBinary = join(repoRoot, 'build', 'tests', 'native', 'connect', 'answer_page_server');

async function startServer() {
  const server = spawn(serverBinary, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(String(data).trim()));
    server.once('error', reject);
  });
  return {
    url: `http://127.0.0.1:${port}`,
    stop: () => new Promise((done) => { server.once('exit', done); server.stdin.end(); }),
  };
}

const schemes = {
  light: { bg: 'rgb(244, 246, 248)', card: 'rgb(255, 255, 255)', link: 'rgb(13, 107, 99)' },
  dark: { bg: 'rgb(16, 20, 24)', card: 'rgb(23, 28, 34)', link: 'rgb(95, 211, 195)' },
};

export const tests = [
  {
    name: 'answer pages render under their content policy in both colour schemes',
    async run({ context }) {
      check(existsSync(serverBinary), `build the host first: ${serverBinary} is missing`);
      const server = await startServer();
      try {
        // First, before the browser keeps idle connections open: the listener serves one
        // connection at a time, so an idle one would hold this request for 10 s.
        const missing = await fetch(`${server.url}/elsewhere`);
        check(missing.status === 404 && (await missing.text()) === '', 'any other path is an empty 404');
        const pages = [['/connected', 'Your store is connected'], ['/not-connected', 'Not connected'],
          ['/added', 'brenvoll-demo is added'], ['/already', 'That store is already connected']];
        for (const [scheme, colours] of Object.entries(schemes)) {
          for (const [path, title] of pages) {
            const page = await context.newPage();
            const problems = [];
            page.on('console', (message) => problems.push(message.text()));
            page.on('pageerror', (error) => problems.push(String(error)));
            await page.emulateMedia({ colorScheme: scheme });
            const response = await page.goto(`${server.url}${path}`);
            check(response.status() === 200, `${path}: status ${response.status()}`);
            check(response.headers()['content-security-policy'] ===
              "default-src 'none'; img-src data:; style-src 'unsafe-inline'", `${path}: content policy`);
            const seen = await page.evaluate(() => {
              const style = (selector) => getComputedStyle(document.querySelector(selector));
              const icon = document.querySelector('.brand img');
              return {
                title: document.querySelector('h1').textContent,
                bg: style('body').backgroundColor,
                card: style('.card').backgroundColor,
                link: style('a').color,
                href: document.querySelector('a').getAttribute('href'),
                icon: [icon.naturalWidth, icon.naturalHeight, icon.getBoundingClientRect().width],
              };
            });
            check(seen.title === title, `${path}: title ${seen.title}`);
            check(seen.bg === colours.bg && seen.card === colours.card && seen.link === colours.link,
              `${path} ${scheme}: colours ${JSON.stringify(seen)}`);
            check(seen.href === 'viderirodo://open', `${path}: link ${seen.href}`);
            check(seen.icon.join() === '128,128,64', `${path}: icon ${seen.icon}`);
            check(problems.length === 0, `${path} ${scheme}: ${problems.join('\n')}`);
            if (path === '/added') await page.screenshot({ path: await screenshotPath(`connect-answer-${scheme}.png`) });
            await page.close();
          }
        }
      } finally {
        await server.stop();
      }
    },
  },
];
