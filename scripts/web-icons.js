// The page's PNG icons, drawn from the same picture as app/web/icon.svg (a dark rounded square,
// two dashed rings, a golden ball), for the web app manifest and home screens:
//   node web-icons.js FOLDER   writes icon-192.png, icon-512.png and icon-maskable-512.png
// A maskable icon fills its square and keeps the picture inside the middle 80 %, which every
// home screen's mask leaves whole.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const background = [0x1b, 0x23, 0x33], ring = [0x8f, 0xb8, 0xff], ball = [0xf2, 0xb1, 0x34];
// icon.svg's picture on its 64-unit square: rings of radius, width, dash and gap.
const rings = [{ r: 22, width: 5, dash: 30, gap: 8 }, { r: 12, width: 4, dash: 16, gap: 6 }];
const ballRadius = 5, corner = 14;

/// The colour (or null: transparent) at a point of the 64-unit picture; `fill`: the background
/// covers the whole square (maskable), else a rounded square.
function colourAt(x, y, fill) {
  const dx = x - 32, dy = y - 32, d = Math.hypot(dx, dy);
  if (d <= ballRadius) return ball;
  for (const { r, width, dash, gap } of rings) {
    if (Math.abs(d - r) > width / 2) continue;
    // SVG's dashes start at the circle's rightmost point and run with the angle (y down).
    let angle = Math.atan2(dy, dx);
    if (angle < 0) angle += 2 * Math.PI;
    if ((angle * r) % (dash + gap) < dash) return ring;
  }
  if (fill) return background;
  const cx = Math.min(Math.max(x, corner), 64 - corner), cy = Math.min(Math.max(y, corner), 64 - corner);
  return Math.hypot(x - cx, y - cy) <= corner ? background : null;
}

/// RGBA pixels of a `size` square, 4 x 4 samples a pixel; `scale`: the picture's share of it.
function draw(size, { fill, scale }) {
  const pixels = Buffer.alloc(size * size * 4);
  const samples = 4;
  for (let py = 0; py < size; ++py)
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < samples; ++sy)
        for (let sx = 0; sx < samples; ++sx) {
          const u = ((px + (sx + 0.5) / samples) / size - 0.5) / scale + 0.5;
          const v = ((py + (sy + 0.5) / samples) / size - 0.5) / scale + 0.5;
          const inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
          const c = inside ? colourAt(u * 64, v * 64, fill) : fill ? background : null;
          if (!c) continue;
          for (let k = 0; k < 3; ++k) sum[k] += c[k];
          sum[3] += 255;
        }
      const n = samples * samples, at = (py * size + px) * 4, covered = sum[3] / 255;
      for (let k = 0; k < 3; ++k) pixels[at + k] = covered ? Math.round(sum[k] / covered) : 0;
      pixels[at + 3] = Math.round(sum[3] / n);
    }
  return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4), crc = Buffer.alloc(4), body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  length.writeUInt32BE(data.length);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
function png(size, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const folder = process.argv[2];
for (const [name, size, look] of [['icon-192.png', 192, { fill: false, scale: 1 }], ['icon-512.png', 512, { fill: false, scale: 1 }],
  ['icon-maskable-512.png', 512, { fill: true, scale: 0.8 }]])
  fs.writeFileSync(path.join(folder, name), png(size, draw(size, look)));
