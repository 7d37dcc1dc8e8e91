// What the browser tests share: the page's folder served on a local port (with its gzip copies,
// and with faults to order), headless Chromium, the game's state read from the running page, the
// game's screen points on the page, and the pixels of a screenshot.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { existsSync, readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const webDir = path.resolve(root, process.env.MITOSIS_WEB ?? "build-web");
export const pageDir = path.join(webDir, "page");
export const outDir = path.join(webDir, "test-output");
const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

/// Serves the page's folder on a free port of 127.0.0.1, as scripts/web-serve does: a file's gzip
/// copy to a browser that accepts gzip (unless `gzip` is false). `fault(name)` may answer instead: a status to send, or
/// "drop" to cut the connection halfway through the file. `served` counts the requests per file.
export async function servePage({ fault = () => null, gzip: offerGzip = true } = {}) {
  const served = {};
  const sockets = new Set();
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/\/$/, "/index.html");
    const file = path.join(pageDir, path.normalize(name));
    served[name] = (served[name] ?? 0) + 1;
    try {
      if (!file.startsWith(pageDir + path.sep) || file.endsWith(".gz")) throw new Error("outside");
      const plain = readFileSync(file);
      const failure = fault(name);
      if (typeof failure === "number") return response.writeHead(failure).end();
      const gzip = offerGzip && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "") && existsSync(file + ".gz");
      const body = gzip ? readFileSync(file + ".gz") : plain;
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-cache",
        ...(gzip ? { "Content-Encoding": "gzip" } : {}),
      });
      if (failure === "drop") {
        response.write(body.subarray(0, body.length >> 1));
        return setTimeout(() => request.socket.destroy(), 50);
      }
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  /// Stops at once, open connections and all.
  const stop = () =>
    new Promise((resolve) => {
      for (const socket of sockets) socket.destroy();
      server.close(resolve);
    });
  return { server, served, stop, url: `http://127.0.0.1:${server.address().port}/` };
}

export function launchChromium() {
  return chromium.launch({
    executablePath: chromiumPath,
    // Root in CI needs --no-sandbox; WebGL runs on SwiftShader, the software renderer.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
  });
}

/// The pixels of a PNG as Chromium writes its screenshots (8-bit RGB or RGBA, not interlaced).
export function decodePng(png) {
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const chunk = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      assert.equal(chunk[8], 8, "8-bit PNG");
      channels = { 2: 3, 6: 4 }[chunk[9]];
      assert.ok(channels && chunk[12] === 0, "RGB or RGBA, not interlaced");
    } else if (type === "IDAT") data.push(chunk);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

/// The game's state as the runner's dumps show it, read from the running page; null while the
/// page is still loading.
export async function state(page) {
  try {
    return await page.evaluate(() =>
      typeof Module !== "undefined" && Module.calledRun ? JSON.parse(UTF8ToString(Module._mitosis_state())) : null,
    );
  } catch (error) {
    if (/context was destroyed|navigation|ABORT|UTF8ToString/i.test(String(error))) return null;
    throw error;
  }
}

export async function waitFor(page, what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && check(s)) return s;
    if (Date.now() > deadline) assert.fail(`${what} within ${seconds} s; last state: ${JSON.stringify(s && { t: s.t, game: s.game, panels: s.panels })}`);
    await page.waitForTimeout(100);
  }
}

/// The line over the canvas (loading, an error, the end of a run), or "" while the game alone shows.
export const statusLine = (page) => page.evaluate(() => (document.getElementById("status").hidden ? "" : document.getElementById("statusText").textContent));

/// The game's screen in pixels, as the page gave it (the "screen" key the page adds, or the address's).
export async function gameScreen(page) {
  const text = await page.evaluate(() => Module.arguments[Module.arguments.findIndex((a, i) => i % 2 === 0 && a === "screen") + 1]);
  return text.split("x").map(Number);
}

/// Where a point of the game's screen (letterboxed when its shape is not the window's) is on the page.
export async function pagePoint(page, [x, y]) {
  const [width, height] = await gameScreen(page);
  const box = await page.locator("canvas").boundingBox();
  const scale = Math.min(box.width / width, box.height / height);
  return { x: box.x + (box.width - width * scale) / 2 + x * scale, y: box.y + (box.height - height * scale) / 2 + y * scale };
}

/// A point given in the game's design units across (750 wide) on the game's screen.
export async function designX(page, x) {
  const [width] = await gameScreen(page);
  return (x * width) / 750;
}

/// Presses on a point of the game's screen, drags to another and lets go, with the real mouse.
export async function dragAndDrop(page, from, to) {
  const start = await pagePoint(page, from);
  const end = await pagePoint(page, to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 12 });
  await page.waitForTimeout(100);
  await page.mouse.up();
}

export const waitingBall = (s) => s.balls.find((b) => b.parent === "CreatBallHolder" && b.active);
export const uiText = (s, name) => s.ui.find((u) => u.path.endsWith("/" + name))?.text;

/// Plays as a person would until the best score reaches `target`: small balls (kinds 5 and 6,
/// which fit through the gaps) are dropped over a gap (the one right of the middle), the others
/// well to the sides. Returns the state with the score.
export async function playUntilBest(page, target, drops = 30) {
  let scored = await state(page);
  for (let drop = 0; drop < drops && scored.game.bestScore < target; ++drop) {
    const ready = await waitFor(page, "the next waiting ball", (s) => waitingBall(s) !== undefined || s.game.bestScore >= target);
    if (ready.game.bestScore >= target) break;
    const ball = waitingBall(ready);
    const kind = Number(ball.name.split("_")[1]);
    const x = await designX(page, kind >= 5 ? 433 : drop % 2 ? 130 : 620);
    await dragAndDrop(page, ball.screen, [x, ball.screen[1]]);
    scored = await waitFor(page, "the ball on its way", (s) => s.balls.find((b) => b.id === ball.id)?.parent !== "CreatBallHolder", 5);
  }
  return waitFor(page, `a best score of ${target}`, (s) => s.game.bestScore >= target, 20);
}
