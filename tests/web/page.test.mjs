// The page in a real browser (Debian's Chromium, headless, driven by playwright-core): it loads
// with no console error, the logo fades and the game is entered, a real mouse drag moves the
// waiting ball and the release drops it, a screenshot shows the board, and the best score earned
// in play is still there after a reload.
import { test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = path.resolve(root, process.env.MITOSIS_WEB ?? "build-web");
const pageDir = path.join(webDir, "page");
const outDir = path.join(webDir, "test-output");
const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

/// Serves the page's folder on a free port of 127.0.0.1.
async function servePage() {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/$/, "/index.html");
    const file = path.join(pageDir, path.normalize(name));
    try {
      if (!file.startsWith(pageDir + path.sep)) throw new Error("outside");
      const body = readFileSync(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

/// The pixels of a PNG as Chromium writes its screenshots (8-bit RGB or RGBA, not interlaced).
function decodePng(png) {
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
async function state(page) {
  try {
    return await page.evaluate(() =>
      typeof Module !== "undefined" && Module.calledRun ? JSON.parse(UTF8ToString(Module._mitosis_state())) : null,
    );
  } catch (error) {
    if (/context was destroyed|navigation/i.test(String(error))) return null;
    throw error;
  }
}

async function waitFor(page, what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && check(s)) return s;
    if (Date.now() > deadline) assert.fail(`${what} within ${seconds} s; last state: ${JSON.stringify(s && { t: s.t, game: s.game, panels: s.panels })}`);
    await page.waitForTimeout(100);
  }
}

/// Where a point of the game's logical screen (750 x 1334, letterboxed) is on the page.
async function pagePoint(page, [x, y]) {
  const box = await page.locator("canvas").boundingBox();
  const scale = Math.min(box.width / 750, box.height / 1334);
  return { x: box.x + (box.width - 750 * scale) / 2 + x * scale, y: box.y + (box.height - 1334 * scale) / 2 + y * scale };
}

/// Presses on a point of the logical screen, drags to another and lets go, with the real mouse.
async function dragAndDrop(page, from, to) {
  const start = await pagePoint(page, from);
  const end = await pagePoint(page, to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 12 });
  await page.waitForTimeout(100);
  await page.mouse.up();
}

const waitingBall = (s) => s.balls.find((b) => b.parent === "CreatBallHolder" && b.active);
const uiText = (s, name) => s.ui.find((u) => u.path.endsWith("/" + name))?.text;

test("the page plays the game in headless Chromium", async (t) => {
  const { server, url } = await servePage();
  t.after(() => server.close());
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    // Root in CI needs --no-sandbox; WebGL runs on SwiftShader, the software renderer.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
  });
  t.after(() => browser.close());
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const page = await context.newPage();
  const consoleErrors = [];
  const gameErrors = [];
  page.on("console", (m) => {
    if (m.type() === "error") consoleErrors.push(m.text());
    if (m.text().includes("] [error] ")) gameErrors.push(m.text());
  });
  page.on("pageerror", (e) => consoleErrors.push(String(e)));
  mkdirSync(outDir, { recursive: true });

  await t.test("the logo fades and the game is entered", async () => {
    // A fixed seed deals a small ball first, which a drop over a gap turns into a point.
    await page.goto(url + "?seed=5");
    const first = await waitFor(page, "the logo panel open", (s) => s.panels.LogoPanel === true);
    assert.equal(first.game.gameIsOver, true, "nothing moves under the logo");
    const alphas = [];
    const entered = await waitFor(page, "the game entered", (s) => {
      const logo = s.ui.find((u) => u.path.endsWith("LogoPanel/logoIcon"));
      if (logo && s.panels.LogoPanel) alphas.push(logo.alpha);
      return s.panels.LogoPanel === false && s.game.gameIsOver === false;
    });
    assert.ok(alphas.some((a) => a > 0 && a < 1), `the logo was seen half faded (alphas ${alphas.join(", ")})`);
    assert.ok(alphas.every((a, i) => i === 0 || a <= alphas[i - 1] + 1e-6), "the logo only fades out");
    assert.equal(uiText(entered, "bestScoreTxt"), "最佳:0", "a first visit has no best score");
    t.diagnostic(`game entered at t=${entered.t.toFixed(2)} s of game time`);
  });

  await t.test("the frame rate of headless Chromium on software WebGL", async () => {
    const before = await state(page);
    const started = Date.now();
    await page.waitForTimeout(3000);
    const after = await state(page);
    const fps = (after.frame - before.frame) / ((Date.now() - started) / 1000);
    assert.ok(after.frame > before.frame, "frames go on");
    t.diagnostic(`${fps.toFixed(1)} frames per second`);
    writeFileSync(path.join(outDir, "fps.txt"), `${fps.toFixed(1)}\n`);
  });

  await t.test("a real mouse drag moves the waiting ball and the release drops it", async () => {
    const ready = await waitFor(page, "a waiting ball", (s) => waitingBall(s) !== undefined);
    const ball = waitingBall(ready);
    await page.mouse.move(...Object.values(await pagePoint(page, ball.screen)));
    await page.mouse.down();
    const to = await pagePoint(page, [ball.screen[0] - 170, ball.screen[1]]);
    await page.mouse.move(to.x, to.y, { steps: 12 });
    const dragged = await waitFor(page, "the ball following the pointer", (s) => {
      const b = s.balls.find((x) => x.id === ball.id);
      return b.parent === "CreatBallHolder" && b.world[0] < ball.world[0] - 0.5;
    }, 5);
    const held = dragged.balls.find((x) => x.id === ball.id);
    assert.equal(held.body, "static", "a held ball does not fall");
    await page.mouse.up();
    const dropped = await waitFor(page, "the ball dropped", (s) => {
      const b = s.balls.find((x) => x.id === ball.id);
      return b.parent === "ShowBallHolder" && b.body === "dynamic" && b.world[1] < held.world[1] - 1;
    }, 5);
    const fallen = dropped.balls.find((x) => x.id === ball.id);
    assert.ok(Math.abs(fallen.world[0] - held.world[0]) < 0.5, "it falls where it was let go");
  });

  await t.test("a screenshot shows the board", async () => {
    const file = path.join(outDir, "page.png");
    const { width, height, channels, pixels } = decodePng(await page.screenshot({ path: file }));
    const colors = new Set();
    for (let i = 0; i < width * height; i += 7) colors.add(pixels.readUIntBE(i * channels, 3));
    assert.ok(colors.size > 2000, `the board, its balls and the HUD are drawn (${colors.size} colours)`);
    t.diagnostic(`screenshot in ${file}, ${colors.size} colours`);
  });

  await t.test("the best score earned in play is there after a reload", async () => {
    // Played as a person would: small balls (kinds 5 and 6, which fit through the gaps) are
    // dropped over a gap (the one right of the middle, at x 0.5), the others well to the sides,
    // until a ball falls through.
    let scored = await state(page);
    for (let drop = 0; drop < 12 && scored.game.bestScore === 0; ++drop) {
      const ready = await waitFor(page, "the next waiting ball", (s) => waitingBall(s) !== undefined || s.game.bestScore > 0);
      if (ready.game.bestScore > 0) break;
      const ball = waitingBall(ready);
      const kind = Number(ball.name.split("_")[1]);
      const x = kind >= 5 ? 433 : drop % 2 ? 130 : 620;
      await dragAndDrop(page, ball.screen, [x, ball.screen[1]]);
      scored = await waitFor(page, "the ball on its way", (s) => s.balls.find((b) => b.id === ball.id)?.parent !== "CreatBallHolder", 5);
    }
    scored = await waitFor(page, "a point scored", (s) => s.game.bestScore > 0, 20);
    const best = scored.game.bestScore;
    // The page is loaded anew at once: the score must have been kept when it was set.
    await page.reload();
    const reloaded = await waitFor(page, "the board after the reload", (s) => uiText(s, "bestScoreTxt") !== undefined);
    assert.equal(reloaded.game.bestScore, best);
    assert.equal(uiText(reloaded, "bestScoreTxt"), `最佳:${best}`);
    t.diagnostic(`best score ${best} kept`);
  });

  await t.test("a finger drags and drops the waiting ball as the mouse does", async () => {
    const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
    const touchPage = await phone.newPage();
    touchPage.on("pageerror", (e) => consoleErrors.push(String(e)));
    await touchPage.goto(url);
    const ready = await waitFor(touchPage, "the game entered with a waiting ball", (s) => s.game.gameIsOver === false && waitingBall(s) !== undefined);
    const ball = waitingBall(ready);
    const from = await pagePoint(touchPage, ball.screen);
    const to = await pagePoint(touchPage, [ball.screen[0] + 160, ball.screen[1]]);
    const cdp = await phone.newCDPSession(touchPage);
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    await touch("touchStart", [from]);
    for (let i = 1; i <= 10; ++i) await touch("touchMove", [{ x: from.x + ((to.x - from.x) * i) / 10, y: from.y }]);
    const held = await waitFor(touchPage, "the ball following the finger", (s) => {
      const b = s.balls.find((x) => x.id === ball.id);
      return b.parent === "CreatBallHolder" && b.world[0] > ball.world[0] + 0.5;
    }, 5);
    await touch("touchEnd", []);
    await waitFor(touchPage, "the ball dropped", (s) => s.balls.find((x) => x.id === ball.id).parent === "ShowBallHolder", 5);
    assert.ok(held.balls.find((x) => x.id === ball.id).world[0] > ball.world[0]);
    await phone.close();
  });

  assert.deepEqual(consoleErrors, [], "no console error");
  assert.deepEqual(gameErrors, [], "no error line in the game's log");
});
