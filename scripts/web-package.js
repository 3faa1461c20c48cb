// Makes the built page ready to serve (scripts/web build): node web-package.js FOLDER
//  - the program's files get content-hashed names (spindrop.<hash>.js, .wasm, .data), so a
//    server may let browsers keep them for good; index.html learns the names and sizes;
//  - the PNG icons of the web app manifest (web-icons.js);
//  - the service worker gets the list of files it keeps for playing offline, and a cache name
//    that changes with them;
//  - every file but the PNGs gets a gzip and a brotli copy beside it (NAME.gz, NAME.br), which
//    scripts/web serve sends to browsers that take them.
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');

const folder = path.resolve(process.argv[2]);
const at = (name) => path.join(folder, name);

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const brotli = (bytes) => zlib.brotliCompressSync(bytes, {
  params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length }
});

const files = {};
for (const name of ['spindrop.js', 'spindrop.wasm', 'spindrop.data']) {
  const bytes = fs.readFileSync(at(name));
  const ext = path.extname(name);
  const hashed = `${path.basename(name, ext)}.${hashOf(bytes)}${ext}`;
  fs.renameSync(at(name), at(hashed));
  // `sent`: the brotli size, what most browsers download; the loading bar weighs files by it.
  files[name] = { url: hashed, bytes: bytes.length, sent: brotli(bytes).length };
}

execFileSync('node', [path.join(__dirname, 'web-icons.js'), folder]);

const fill = (name, pattern, text) => {
  const before = fs.readFileSync(at(name), 'utf8');
  if (!pattern.test(before)) throw new Error(`web-package: ${name} has no place for the file list`);
  fs.writeFileSync(at(name), before.replace(pattern, text));
};
fill('index.html', /<script type="application\/json" id="files">[^<]*<\/script>/,
  `<script type="application/json" id="files">${JSON.stringify(files)}</script>`);

const kept = ['./', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
  ...Object.values(files).map((f) => f.url)];
const version = hashOf(fs.readFileSync(at('index.html')) + kept.join(' '));
fill('sw.js', /^const kept = \[\];.*$/m, `const kept = ${JSON.stringify(kept)};`);
fill('sw.js', /^const version = '';.*$/m, `const version = '${version}';`);

for (const name of fs.readdirSync(folder)) {
  if (name.endsWith('.png')) continue;
  const bytes = fs.readFileSync(at(name));
  fs.writeFileSync(at(name + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(at(name + '.br'), brotli(bytes));
}
