// What the browser tests share: the page served on 127.0.0.1, Debian's Chromium on PATH driven
// as a phone, touches sent as a finger would, the page's console read as the game's output, and
// screenshots decoded to pixels.
import { spawn, execFileSync } from 'node:child_process';
import { inflateSync } from 'node:zlib';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

// A phone held upright: 390 x 844 CSS pixels at 3 device pixels each, with touch.
export const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Serves the folder on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', folder, '0'],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code}): ${seen}`)));
  });
}

// Debian's Chromium (or the one on PATH) headless on SwiftShader's software GL.
export function launch(extraArgs = []) {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath,
    args: ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extraArgs],
  });
}

// A page whose console lines are kept; waitFor(test, seconds) resolves to the first line (from
// the given one on) that passes the test, or fails naming what it waited for and the last lines.
export async function openPage(context, url, initScript) {
  const page = await context.newPage();
  if (initScript) await page.addInitScript({ path: initScript });
  const lines = [];
  const waiters = [];
  page.on('console', (message) => {
    lines.push(message.text());
    for (const w of [...waiters]) w();
  });
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  const waitFor = (what, test, seconds, from = 0) => new Promise((resolve, reject) => {
    let index = from;
    const check = () => {
      for (; index < lines.length; ++index) {
        if (test(lines[index])) {
          waiters.splice(waiters.indexOf(check), 1);
          clearTimeout(timer);
          resolve({ line: lines[index], index });
          return;
        }
      }
    };
    const timer = setTimeout(() => {
      waiters.splice(waiters.indexOf(check), 1);
      reject(new Error(`no ${what} within ${seconds} s; the page's last lines:\n  ` + lines.slice(-15).join('\n  ')));
    }, seconds * 1000);
    waiters.push(check);
    check();
  });
  await page.goto(url);
  return { page, lines, waitFor };
}

// The game's JSON lines (traces and the outcome) among the console's lines.
export function json(line) {
  if (!line.startsWith('{')) return null;
  try { return JSON.parse(line); } catch { return null; }
}
export const traced = (event, fields = {}) => (line) => {
  const record = json(line);
  return !!record && record.event === event && Object.entries(fields).every(([k, v]) => record[k] === v);
};

// A finger on the page: CSS pixel positions, moved in steps a frame or so apart.
export async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    async tap(x, y) {
      await touch('touchStart', [{ x, y }]);
      await page.waitForTimeout(150);
      await touch('touchEnd', []);
    },
    // midway, when given, runs with the finger half way along.
    async drag(from, to, seconds, midway) {
      const steps = Math.max(2, Math.round(seconds * 20));
      await touch('touchStart', [{ x: from[0], y: from[1] }]);
      for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await page.waitForTimeout(seconds * 1000 / steps);
        await touch('touchMove', [{ x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t }]);
        if (midway && i === Math.round(steps / 2)) await midway();
      }
      await touch('touchEnd', []);
    },
  };
}

// A screenshot as { width, height, at(x, y) -> [r, g, b] } (x, y in device pixels).
export async function pixels(page) {
  const png = await page.screenshot();
  return decodePng(png);
}

// 8-bit RGB or RGBA, not interlaced: what Chromium writes.
export function decodePng(png) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unexpected PNG form');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + i] = value & 0xff;
    }
  }
  return {
    width, height,
    at(x, y) { const i = (Math.round(y) * width + Math.round(x)) * channels; return [out[i], out[i + 1], out[i + 2]]; },
    colours() {
      const seen = new Set();
      for (let i = 0; i < out.length; i += channels * 7) seen.add((out[i] << 16) | (out[i + 1] << 8) | out[i + 2]);
      return seen.size;
    },
  };
}
