// Serves the browser build's page folder on 127.0.0.1 (never another folder,
// never another interface) and prints its URL:
//   node scripts/web/serve.mjs PAGE_FOLDER [--port N]     (N = 0: any free port)
// Files are sent gzipped when the browser takes it, as a web host would.
import { createServer } from 'node:http';
import { readFileSync, realpathSync, statSync } from 'node:fs';
import { extname, join, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

export function startServer(folder, port = 8080) {
  const root = realpathSync(folder);
  const cache = new Map();  // path -> {mtime, body, gzipped}

  function fileFor(urlPath) {
    let path;
    try {
      path = decodeURIComponent(urlPath.split('?')[0]);
    } catch {
      return null;
    }
    if (path === '/') path = '/index.html';
    if (path.includes('\0') || path.split('/').some((p) => p === '..')) return null;
    let real;
    try {
      real = realpathSync(join(root, path));
    } catch {
      return null;
    }
    if (!real.startsWith(root + sep) || !statSync(real).isFile() || !TYPES[extname(real)]) return null;
    return real;
  }

  const server = createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(req.url ?? '/');
    if (!file) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const mtime = statSync(file).mtimeMs;
    let entry = cache.get(file);
    if (!entry || entry.mtime !== mtime) {
      const body = readFileSync(file);
      entry = { mtime, body, gzipped: gzipSync(body, { level: 9 }) };
      cache.set(file, entry);
    }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
    const body = gzip ? entry.gzipped : entry.body;
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)],
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
    });
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const folder = args[0];
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/web/serve.mjs PAGE_FOLDER [--port N]');
    process.exit(2);
  }
  startServer(folder, port).then(
    ({ url }) => console.log(`Vestro is served at ${url} (Ctrl-C stops it)`),
    (e) => {
      console.error(`cannot serve on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
