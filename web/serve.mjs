// Serves the browser build (build-web/) on 127.0.0.1: `node web/serve.mjs [DIR] [--port N]`.
// The page is cross-origin isolated (the game's threads share memory, which browsers allow
// only then), .wasm goes out as application/wasm, and text and binaries are sent gzipped to
// a browser that takes it. Only the files at the top of DIR are served.
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

const Gzip = promisify(gzip);

// `extra` maps an address path ("/broken.json") to [content type, body], or to a function
// (request, response, headers) that answers it, for tests.
export async function serve({ root, port = 8080, host = '127.0.0.1', extra = {} }) {
  // file -> the promise of {mtime, raw, gzip}. Each file is compressed once, off the event
  // loop, before the server listens: a page's first visit does not wait for its module and
  // its content to be compressed, nor one file for another's.
  const cache = new Map();
  function Entry(file, type, mtime) {
    const known = cache.get(file);
    if (known && known.mtime === mtime) return known.entry;
    const entry = readFile(file).then(async (raw) => ({ raw, gzip: type === 'image/png' ? null : await Gzip(raw, { level: 9 }) }));
    cache.set(file, { mtime, entry });
    entry.catch(() => cache.delete(file));
    return entry;
  }
  await Promise.all((await readdir(root, { withFileTypes: true }).catch(() => []))
    .filter((e) => e.isFile() && kTypes[path.extname(e.name)])
    .map(async (e) => {
      const file = path.join(root, e.name);
      await Entry(file, kTypes[path.extname(e.name)], (await stat(file)).mtimeMs).catch(() => {});
    }));
  const server = createServer(async (req, res) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-cache',
    };
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400, headers).end('bad address\n');
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, headers).end();
      return;
    }
    if (typeof extra[urlPath] === 'function') {
      extra[urlPath](req, res, headers);
      return;
    }
    if (extra[urlPath]) {
      const [type, body] = extra[urlPath];
      res.writeHead(200, { ...headers, 'Content-Type': type }).end(body);
      return;
    }
    const name = urlPath === '/' ? 'index.html' : urlPath.slice(1);
    const type = kTypes[path.extname(name)];
    // One plain file name, nothing below or above the folder.
    if (!type || name.includes('/') || name.includes('\\') || name.startsWith('.')) {
      res.writeHead(404, headers).end('not found\n');
      return;
    }
    const file = path.join(root, name);
    try {
      const entry = await Entry(file, type, (await stat(file)).mtimeMs);
      const takesGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const body = takesGzip && entry.gzip ? entry.gzip : entry.raw;
      res.writeHead(200, {
        ...headers,
        'Content-Type': type,
        'Content-Length': body.length,
        ...(body === entry.gzip ? { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' } : {}),
      });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, headers).end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build-web');
  let port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') {
      port = Number(args[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error(`serve: --port needs a port number, not '${args[i]}'`);
        process.exit(2);
      }
    } else if (args[i].startsWith('-')) {
      console.error(`serve: unknown option '${args[i]}' (serve.mjs [DIR] [--port N])`);
      process.exit(2);
    } else {
      root = args[i];
    }
  }
  try {
    await stat(path.join(root, 'washer.js'));
  } catch {
    console.error(`serve: no browser build in ${root} (run make web first)`);
    process.exit(1);
  }
  serve({ root, port }).then(
    (s) => console.log(`serve: the game is at http://127.0.0.1:${s.address().port}/ (Ctrl+C stops)`),
    (e) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port} (${e.code || e.message})`);
      process.exit(1);
    });
}
