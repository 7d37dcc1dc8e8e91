// A page session recorded in headless Chromium (real mouse drags and drops) and played again by
// the Node runner from the page's replay: the same balls, score and best score, every ball where
// the page had it to 1e-3 (the browser's maths library and Node's round differently).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const root = path.resolve(import.meta.dirname, "../..");
const webDir = path.resolve(root, process.env.MITOSIS_WEB ?? "build-web");
const pageDir = path.join(webDir, "page");
const nodeRunner = path.join(webDir, "mitosis.js");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

async function serve() {
  const server = createServer((request, response) => {
    const name = new URL(request.url, "http://x").pathname.replace(/^\/$/, "/index.html");
    const file = path.join(pageDir, path.normalize(name));
    try {
      if (!file.startsWith(pageDir + path.sep)) throw new Error("outside");
      const body = readFileSync(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

/// The page's state and its replay, read together between two frames.
const snapshot = (page) =>
  page.evaluate(() =>
    typeof Module !== "undefined" && Module.calledRun
      ? { state: JSON.parse(UTF8ToString(Module._mitosis_state())), replay: UTF8ToString(Module._mitosis_replay()) }
      : null,
  );

async function waitFor(page, what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const s = await snapshot(page).catch(() => null);
    if (s && check(s.state)) return s;
    if (Date.now() > deadline) assert.fail(`${what} within ${seconds} s`);
    await page.waitForTimeout(100);
  }
}

test("a page session replays on the Node runner to the same balls", async (t) => {
  const { server, url } = await serve();
  t.after(() => server.close());
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
  });
  t.after(() => browser.close());
  const page = await (await browser.newContext({ viewport: { width: 450, height: 800 } })).newPage();
  await page.goto(url + "?seed=5&record=/session.replay");
  await waitFor(page, "the game entered", (s) => s.panels.LogoPanel === false && s.game.gameIsOver === false);

  const box = await page.locator("canvas").boundingBox();
  const scale = Math.min(box.width / 750, box.height / 1334);
  const at = ([x, y]) => [box.x + (box.width - 750 * scale) / 2 + x * scale, box.y + (box.height - 1334 * scale) / 2 + y * scale];
  // Three drops as a player makes them: press on the waiting ball, drag it sideways, let go.
  for (const x of [200, 560, 330]) {
    await waitFor(page, "a waiting ball", (s) => s.balls.some((b) => b.parent === "CreatBallHolder" && b.active));
    await page.mouse.move(...at([375, 262]));
    await page.mouse.down();
    await page.mouse.move(...at([x, 262]), { steps: 10 });
    await page.waitForTimeout(100);
    await page.mouse.up();
    await page.waitForTimeout(1500);
  }
  const { state, replay } = await snapshot(page);
  assert.match(replay, /\n0 build web\n/);
  assert.equal((replay.match(/ up\n/g) ?? []).length, 3, "the three releases are in the replay");

  const dir = mkdtempSync(path.join(tmpdir(), "mitosis-replay-"));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, "page.replay");
  writeFileSync(file, replay);
  const out = execFileSync(process.execPath, [nodeRunner, "--headless", "--quiet", "--replay", file, "--dump", "-"], {
    encoding: "utf8",
    maxBuffer: 64 << 20,
  });
  const replayed = JSON.parse(out.trim());
  assert.equal(replayed.frame, state.frame, "the replay ends on the page's frame");
  const shape = (d) => d.balls.map((b) => [b.id, b.name, b.parent, b.body].join(" "));
  assert.deepEqual(shape(replayed), shape(state), "the same balls");
  let largest = 0;
  state.balls.forEach((b, i) => {
    for (const axis of [0, 1]) largest = Math.max(largest, Math.abs(replayed.balls[i].world[axis] - b.world[axis]));
  });
  assert.ok(largest <= 1e-3, `every ball within 1e-3 of the page's (largest ${largest})`);
  assert.equal(replayed.game.curGetScore, state.game.curGetScore);
  assert.equal(replayed.game.bestScore, state.game.bestScore);
  // A dropped ball is in play, or parked once it has fallen through a gap.
  const dropped = state.balls.filter((b) => b.body === "dynamic" || (b.parent === "HideBallHolder" && !b.active));
  assert.ok(dropped.length >= 3, "the drops fell");
  t.diagnostic(`${state.frame} frames, ${state.balls.length} balls, largest difference ${largest.toExponential(2)}`);
});
