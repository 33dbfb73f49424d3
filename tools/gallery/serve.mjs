// Serves the gallery (development only, never packaged): the repository's files read-only
// plus a list of the models of a look, on 127.0.0.1.
//   node tools/gallery/serve.mjs [port]   then open /tools/gallery/index.html?look=village
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { join, extname, normalize, resolve } from 'node:path';
import { modelFiles, propTable, characterHeight } from '../assets/manifest.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.json': 'application/json', '.glb': 'model/gltf-binary', '.png': 'image/png', '.jpg': 'image/jpeg' };
const typeHeights = { bay: null, fixture: null, hero: 0.72 };

export function galleryList(look) {
  return modelFiles(look).map((f) => {
    const url = '/web/public/' + f.path;
    if (f.kind === 'prop') { const [h, yaw = 0] = propTable[look][f.name]; return { url, label: f.name, h, yaw, kind: f.kind }; }
    if (f.kind === 'character') return { url, label: f.name, h: characterHeight, yaw: 0, kind: f.kind };
    const h = typeHeights[f.name] ?? (f.name === 'bay' ? propTable[look].shelves[0] : 1.1);
    return { url, label: `${f.type} ${f.name}`, h, yaw: 0, kind: f.kind };
  });
}

/** Answers the gallery's requests: its list of models, and the repository's files read-only. */
export async function galleryHandler(req, res) {
  try {
    const u = new URL(req.url ?? '/', 'http://x');
    if (u.pathname === '/gallery-list.json') {
      res.writeHead(200, { 'content-type': 'application/json' });
      res.end(JSON.stringify(galleryList(u.searchParams.get('look') ?? 'soft-clay')));
      return;
    }
    const file = join(root, normalize(decodeURIComponent(u.pathname)));
    if (!file.startsWith(root + '/') || !(await stat(file)).isFile()) throw new Error('not found');
    res.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
    res.end(await readFile(file));
  } catch {
    res.writeHead(404); res.end();
  }
}

export function startGallery(port = 0) {
  const server = createServer(galleryHandler);
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() })));
}

if (resolve(process.argv[1] ?? '') === new URL(import.meta.url).pathname) {
  const { url } = await startGallery(Number(process.argv[2] ?? 5190));
  console.log(`gallery: ${url}/tools/gallery/index.html?look=soft-clay`);
}
