// PNG to RGBA, for the browsers' screenshots: 8 bits a channel, grey, RGB,
// grey with alpha or RGBA, not interlaced (what both browsers write).
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kChannels = { 0: 1, 2: 3, 4: 2, 6: 4 };

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes row y's filter into `rows`, in place: one loop a filter, as a
// screenshot at scale 2 is four million bytes.
function unfilter(rows, raw, y, stride, channels) {
  const filter = raw[y * (stride + 1)];
  const at = y * (stride + 1) + 1;
  const out = y * stride;
  const above = out - stride;
  switch (filter) {
    case 0:
      rows.set(raw.subarray(at, at + stride), out);
      return;
    case 1:
      for (let i = 0; i < stride; i++) rows[out + i] = raw[at + i] + (i >= channels ? rows[out + i - channels] : 0);
      return;
    case 2:
      for (let i = 0; i < stride; i++) rows[out + i] = raw[at + i] + (y > 0 ? rows[above + i] : 0);
      return;
    case 3:
      for (let i = 0; i < stride; i++) {
        const left = i >= channels ? rows[out + i - channels] : 0;
        const up = y > 0 ? rows[above + i] : 0;
        rows[out + i] = raw[at + i] + ((left + up) >> 1);
      }
      return;
    case 4:
      for (let i = 0; i < stride; i++) {
        const left = i >= channels ? rows[out + i - channels] : 0;
        const up = y > 0 ? rows[above + i] : 0;
        const upLeft = y > 0 && i >= channels ? rows[above + i - channels] : 0;
        rows[out + i] = raw[at + i] + paeth(left, up, upLeft);
      }
      return;
    default:
      throw new Error(`PNG row ${y} has filter ${filter}`);
  }
}

// { width, height, rgba: Uint8Array of width * height * 4 }
export function decodePng(png) {
  if (!png.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG');
  let header = null;
  const data = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colorType: body[9],
        interlace: body[12],
      };
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!header) throw new Error('PNG without a header');
  const channels = kChannels[header.colorType];
  if (header.depth !== 8 || !channels || header.interlace !== 0)
    throw new Error(`PNG of depth ${header.depth}, color type ${header.colorType}, interlace ${header.interlace}: not read here`);
  const { width, height } = header;
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  // A Uint8Array keeps each sum's low byte, as the filters add modulo 256.
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; y++) unfilter(rows, raw, y, stride, channels);
  if (channels === 4) return { width, height, rgba: rows };
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; p++) {
    const s = p * channels;
    const grey = channels <= 2;
    rgba[p * 4] = rows[s];
    rgba[p * 4 + 1] = grey ? rows[s] : rows[s + 1];
    rgba[p * 4 + 2] = grey ? rows[s] : rows[s + 2];
    rgba[p * 4 + 3] = channels === 2 ? rows[s + 1] : channels === 4 ? rows[s + 3] : 255;
  }
  return { width, height, rgba };
}
