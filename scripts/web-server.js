// Serves a folder on 127.0.0.1 for `scripts/web serve`: node web-server.js FOLDER PORT (0: any
// free port). Static files only; paths stay inside the folder. The page needs no particular
// headers: any static server can serve it. This one serves it as a good host does:
//  - a file's brotli or gzip copy (NAME.br, NAME.gz, made by scripts/web build) when the
//    browser takes it, with Content-Encoding;
//  - validators (ETag, Last-Modified) and 304 answers to a browser that has the file already;
//  - files whose names carry their content's hash are kept by browsers for a year, the rest
//    (the page, its service worker and manifest) are checked again at every visit.
'use strict';
const crypto = require('node:crypto');
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const root = path.resolve(process.argv[2]);
const port = Number(process.argv[3]);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json'
};
const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;  // scripts/web-package.js
const encodings = [['br', '.br'], ['gzip', '.gz']];

// ETags by file, path and size and time: a rebuilt file gets a new one.
const etags = new Map();
function etagOf(file, stat) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  if (!etags.has(key)) etags.set(key, '"' + crypto.createHash('sha1').update(fs.readFileSync(file)).digest('hex').slice(0, 20) + '"');
  return etags.get(key);
}

function statFile(file) {
  try {
    const stat = fs.statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

/// The content codings an Accept-Encoding header takes ("br;q=1, gzip, identity;q=0.5"), those
/// with a weight of 0 left out.
function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [coding, ...parameters] = part.split(';').map((p) => p.trim().toLowerCase());
    const weight = parameters.find((p) => p.startsWith('q='));
    if (coding && (!weight || Number(weight.slice(2)) > 0)) taken.add(coding);
  }
  return taken;
}

const server = http.createServer((request, response) => {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400).end('bad request');
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  const stat = statFile(file);
  if (!file.startsWith(root + path.sep) || (request.method !== 'GET' && request.method !== 'HEAD') || !stat) {
    response.writeHead(404).end('not found');
    return;
  }
  const accepted = acceptedEncodings(request.headers['accept-encoding']);
  let sent = file, sentStat = stat, encoding = null;
  for (const [coding, suffix] of encodings) {
    const copy = accepted.has(coding) && statFile(file + suffix);
    if (copy) {
      [sent, sentStat, encoding] = [file + suffix, copy, coding];
      break;
    }
  }
  const etag = etagOf(sent, sentStat);
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': hashedName.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'ETag': etag,
    'Last-Modified': stat.mtime.toUTCString(),
    'Vary': 'Accept-Encoding'
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  const since = request.headers['if-modified-since'];
  const fresh = request.headers['if-none-match'] !== undefined
    ? request.headers['if-none-match'].split(',').map((t) => t.trim().replace(/^W\//, '')).includes(etag)
    : since !== undefined && Date.parse(since) >= Math.floor(stat.mtimeMs / 1000) * 1000;
  if (fresh) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = sentStat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else fs.createReadStream(sent).pipe(response);
});
server.on('error', (error) => {
  console.error(`web: cannot serve on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`web: serving ${root} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
});
