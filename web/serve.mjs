// Serves the browser build (build-web/) on 127.0.0.1: `node web/serve.mjs [DIR] [--port N]`.
// The page is cross-origin isolated (the game's threads share memory, which browsers allow
// only then), .wasm goes out as application/wasm, and text and binaries are sent gzipped to
// a browser that takes it. Only the files at the top of DIR are served.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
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

// `extra` maps an address path ("/broken.json") to [content type, body], or to a function
// (request, response, headers) that answers it, for tests.
export function serve({ root, port = 8080, host = '127.0.0.1', extra = {} }) {
  const cache = new Map();  // file -> {mtime, raw, gzip}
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
      const info = await stat(file);
      let entry = cache.get(file);
      if (!entry || entry.mtime !== info.mtimeMs) {
        const raw = await readFile(file);
        entry = { mtime: info.mtimeMs, raw, gzip: type === 'image/png' ? null : gzipSync(raw, { level: 9 }) };
        cache.set(file, entry);
      }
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
