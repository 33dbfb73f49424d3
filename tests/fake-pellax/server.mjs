// A fake Pellax for tests: a real HTTPS server on 127.0.0.1 speaking the service's
// authorization, token, revocation, MCP and REST endpoints and its add-store page,
// with state and switchable faults. Control it over /_admin/* (see README.md).
//
//   node server.mjs --cert cert.pem --key key.pem [--port 0] [--ttl 900]
//
// Prints one line {"port": N, "origin": "https://127.0.0.1:N"} once listening. Ends
// when its standard input closes (the test that started it is gone) or after --ttl
// seconds, so it never outlives a test run.
import https from 'node:https';
import fs from 'node:fs';
import { createFakeState } from './state.mjs';
import { handleRequest } from './routes.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const certFile = option('cert');
const keyFile = option('key');
if (!certFile || !keyFile) {
  console.error('usage: node server.mjs --cert cert.pem --key key.pem [--port 0] [--ttl 900]');
  process.exit(2);
}
const ttlSeconds = Number(option('ttl', '900'));

const server = https.createServer({ cert: fs.readFileSync(certFile), key: fs.readFileSync(keyFile) });
let state;
server.on('request', (req, res) => {
  handleRequest(state, req, res).catch((error) => {
    if (!res.headersSent) {
      res.writeHead(500, { 'content-type': 'text/plain' });
      res.end(`fake pellax failed: ${error.message}`);
    } else {
      res.destroy();
    }
  });
});
server.on('tlsClientError', () => {});

server.listen(Number(option('port', '0')), '127.0.0.1', () => {
  const port = server.address().port;
  state = createFakeState(`https://127.0.0.1:${port}`);
  process.stdout.write(`${JSON.stringify({ port, origin: state.origin })}\n`);
});

const stop = () => process.exit(0);
process.stdin.on('end', stop);
process.stdin.on('close', stop);
process.stdin.on('error', stop);
process.stdin.resume();
setTimeout(stop, ttlSeconds * 1000);
process.on('SIGTERM', stop);
