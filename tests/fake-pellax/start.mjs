// Starts the fake Pellax from a Node test: makes a certificate with openssl, starts
// server.mjs, and gives its origin, the CA file, a request helper that trusts it, the
// control endpoints and stop().
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

function firstLine(stream) {
  return new Promise((resolve, reject) => {
    let text = '';
    const onData = (chunk) => {
      text += chunk;
      const end = text.indexOf('\n');
      if (end >= 0) {
        stream.off('data', onData);
        resolve(text.slice(0, end));
      }
    };
    stream.on('data', onData);
    stream.on('end', () => reject(new Error(`the fake service did not start: ${text}`)));
  });
}

export async function startFakePellax({ ttlSeconds = 900 } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fake-pellax-'));
  const caFile = path.join(folder, 'cert.pem');
  const keyFile = path.join(folder, 'key.pem');
  execFileSync('openssl', [
    'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1', '-days', '1', '-keyout', keyFile, '-out', caFile,
  ], { stdio: 'ignore' });
  const child = spawn(process.execPath, [path.join(here, 'server.mjs'), '--cert', caFile, '--key', keyFile, '--ttl', String(ttlSeconds)], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  child.stdout.setEncoding('utf8');
  const { port, origin } = JSON.parse(await firstLine(child.stdout));
  const agent = new https.Agent({ ca: fs.readFileSync(caFile), keepAlive: false });
  const exited = new Promise((resolve) => child.on('exit', resolve));

  function request(method, pathname, { body, headers = {} } = {}) {
    return new Promise((resolve, reject) => {
      const req = https.request(new URL(pathname, origin), { method, agent, headers }, (res) => {
        let text = '';
        res.setEncoding('utf8');
        res.on('data', (c) => (text += c));
        res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, text }));
        res.on('error', reject);
      });
      req.on('error', reject);
      req.end(body);
    });
  }

  async function admin(what, body = {}) {
    const answer = await request('POST', `/_admin/${what}`, { body: JSON.stringify(body), headers: { 'content-type': 'application/json' } });
    return JSON.parse(answer.text);
  }

  async function stop() {
    child.stdin.end();
    await exited;
    fs.rmSync(folder, { recursive: true, force: true });
  }

  return { origin, port, caFile, request, admin, stop };
}
