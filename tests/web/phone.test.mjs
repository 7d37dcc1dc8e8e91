// The page as a phone player meets it: a shared link with keys the game does not know plays, a
// bad value or an early end says so on the page, two tabs never lower the stored best, the game
// fills a phone's whole screen (at a pixel ratio of 1 and of 3) and follows a rotation, a failed
// download of the game's files says so and offers to try again, the second visit loads from the
// service worker with no server, and the load times on a 10 Mbit/s link.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import {
  decodePng, gameScreen, launchChromium, outDir, playUntilBest, servePage, state, statusLine, uiText, waitFor,
} from "./browser.mjs";

const entered = (s) => s.game.gameIsOver === false && s.panels.LogoPanel === false;

/// Collects what the page writes to its console, and fails the test on a page error.
function watch(page) {
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + String(e)));
  return lines;
}

test("a shared link's unknown keys are left out; a bad value or an early end says so on the page", async (t) => {
  const { stop, url } = await servePage();
  t.after(stop);
  const browser = await launchChromium();
  t.after(() => browser.close());

  await t.test("a link with unknown keys plays, and the log names them once", async () => {
    const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
    const lines = watch(page);
    await page.goto(url + "?fbclid=IwAR0x&utm_source=news&seed=5&bogus");
    await waitFor(page, "the game entered", entered);
    const named = lines.filter((l) => l.includes("keys the game does not know"));
    assert.deepEqual(named, ["mitosis: the page's address has keys the game does not know, left out: 'fbclid' 'utm_source' 'bogus'"]);
    assert.equal(await statusLine(page), "");
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
    await page.close();
  });

  const cases = [
    { query: "?seed=abc", says: /^mitosis: --seed: expected a whole number from 0 to 4294967295, got 'abc'$/ },
    { query: "?scene=Nowhere", says: /^mitosis: --scene: scene 'Nowhere' cannot be loaded$/ },
    { query: "?headless", says: /^mitosis: --headless: the page always plays in its canvas/ },
    { query: "?frames=60", says: /^The game has ended\.$/ },
  ];
  for (const { query, says } of cases) {
    await t.test(`${query} shows its line on the page`, async () => {
      const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
      await page.goto(url + query);
      await page.locator("#playAgain").waitFor({ timeout: 30000 });
      await page.waitForTimeout(200);  // the loader's own lines come no more
      assert.match(await statusLine(page), says);
      await page.close();
    });
  }
});

test("two pages on one origin never lower the stored best", async (t) => {
  const { stop, url } = await servePage();
  t.after(stop);
  const browser = await launchChromium();
  t.after(() => browser.close());
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  // Tab B opens first and reads a best of 0; tab A then scores 2, which the store keeps.
  const tabB = await context.newPage();
  await tabB.goto(url + "?seed=5");
  await waitFor(tabB, "tab B in the game", entered);
  const tabA = await context.newPage();
  await tabA.goto(url + "?seed=5");
  await waitFor(tabA, "tab A in the game", entered);
  const a = (await playUntilBest(tabA, 2)).game.bestScore;
  // Tab B, still showing its own best of 0, scores its first point: lower than the stored best.
  await tabB.bringToFront();
  const b = (await playUntilBest(tabB, 1)).game.bestScore;
  assert.ok(b < a, `tab B's best (${b}) is below tab A's (${a}), or the test shows nothing`);
  const stored = await tabB.evaluate(() => Object.keys(localStorage).filter((k) => /best/i.test(k)).map((k) => localStorage.getItem(k)));
  const fresh = await context.newPage();
  await fresh.goto(url);
  const seen = await waitFor(fresh, "a new tab's board", (s) => uiText(s, "bestScoreTxt") !== undefined);
  assert.equal(seen.game.bestScore, a, `the store kept ${a} (holds ${stored.join(", ")})`);
  assert.equal(uiText(seen, "bestScoreTxt"), `最佳:${a}`);
  t.diagnostic(`tab A scored ${a}, tab B ${b}; a new tab shows ${a}`);
  await context.close();
});

/// The share of pixels in the rows from y0 to y1 (fractions of the height) that are black.
function blackShare({ width, height, channels, pixels }, y0, y1) {
  let black = 0, all = 0;
  for (let y = Math.floor(y0 * height); y < Math.floor(y1 * height); ++y) {
    for (let x = 0; x < width; x += 3) {
      const at = (y * width + x) * channels;
      if (pixels[at] < 6 && pixels[at + 1] < 6 && pixels[at + 2] < 6) ++black;
      ++all;
    }
  }
  return black / all;
}

test("the game fills a phone's whole screen at its pixel ratio and follows a rotation", async (t) => {
  const { stop, url } = await servePage();
  t.after(stop);
  const browser = await launchChromium();
  t.after(() => browser.close());
  mkdirSync(outDir, { recursive: true });
  const rates = [];
  for (const { ratio, screen, canvas } of [
    { ratio: 1, screen: [390, 844], canvas: [390, 844] },
    // A phone's 1170 x 2532 pixels, drawn at a pixel ratio of 2.
    { ratio: 3, screen: [780, 1688], canvas: [780, 1688] },
  ]) {
    await t.test(`390 x 844 at a pixel ratio of ${ratio}`, async () => {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
      const page = await context.newPage();
      await page.goto(url + "?seed=5");
      await waitFor(page, "the game entered", entered);
      assert.deepEqual(await gameScreen(page), screen);
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), canvas);
      await page.waitForTimeout(500);
      const shot = decodePng(await page.screenshot({ path: path.join(outDir, `phone-${ratio}x.png`) }));
      assert.equal(shot.height, 844 * ratio);
      // Letterboxed, the top and bottom ninths of the screen were black.
      const top = blackShare(shot, 0, 0.04), bottom = blackShare(shot, 0.96, 1);
      assert.ok(top < 0.05 && bottom < 0.05, `no black band above the HUD (${(top * 100).toFixed(1)}% black) or below the buttons (${(bottom * 100).toFixed(1)}%)`);

      const before = await state(page);
      const started = Date.now();
      await page.waitForTimeout(3000);
      const fps = ((await state(page)).frame - before.frame) / ((Date.now() - started) / 1000);
      rates.push(`${390 * ratio}x${844 * ratio} (pixel ratio ${ratio}): ${fps.toFixed(1)} frames a second`);
      t.diagnostic(rates.at(-1));

      // Turned to landscape: the canvas follows the window and the game is letterboxed in it.
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(([w, h]) => canvas.width === w && canvas.height === h, [844 * Math.min(ratio, 2), 390 * Math.min(ratio, 2)]);
      const frame = (await state(page)).frame;
      await waitFor(page, "frames in landscape", (s) => s.frame > frame + 10, 5);
      await context.close();
    });
  }
  writeFileSync(path.join(outDir, "phone-fps.txt"), rates.join("\n") + "\n");
});

test("a failed download of the game's data says so and offers to try again", async (t) => {
  const browser = await launchChromium();
  t.after(() => browser.close());
  for (const fault of [404, "drop"]) {
    await t.test(`mitosis.data ${fault === "drop" ? "cut off halfway" : "answered with " + fault}`, async () => {
      let failing = true;
      const { stop, url } = await servePage({ fault: (name) => (failing && name === "/mitosis.data" ? fault : null) });
      const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
      await page.goto(url);
      await page.waitForFunction(() => !document.getElementById("retry").hidden, null, { timeout: 20000 });
      assert.match(await statusLine(page), fault === 404 ? /mitosis\.data: the server answered 404/ : /mitosis\.data: /);
      failing = false;
      await page.click("#retry");
      await waitFor(page, "the game after trying again", entered);
      await page.close();
      await stop();
    });
  }
});

test("the second visit loads from the service worker, with no server, and shows the no-network panel", async (t) => {
  const { stop, url, served } = await servePage();
  const browser = await launchChromium();
  t.after(() => browser.close());
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  await page.goto(url);
  await waitFor(page, "the game entered", entered);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the page is in the worker's hands");
  assert.equal(served["/mitosis.data"], 1, "the game's data came over the network once");
  await stop();
  await context.setOffline(true);
  const fromWorker = [];
  page.on("response", (r) => fromWorker.push([new URL(r.url()).pathname, r.fromServiceWorker()]));
  await page.reload();
  const offline = await waitFor(page, "the board with no connection", (s) => s.panels.NetworkPanel === true);
  for (const name of ["/", "/mitosis.js", "/mitosis.wasm", "/mitosis.data"])
    assert.ok(fromWorker.some(([p, w]) => p === name && w), `${name} from the service worker (${JSON.stringify(fromWorker)})`);
  t.diagnostic(`offline at t=${offline.t.toFixed(2)} s, panels ${JSON.stringify(offline.panels)}`);
  await context.close();
});

test("load times on a 10 Mbit/s link, compressed and not", async (t) => {
  const browser = await launchChromium();
  t.after(() => browser.close());
  const lines = [];
  for (const gzip of [true, false]) {
    const { stop, url, served } = await servePage({ gzip });
    // The first visit, as the link brings it: no service worker, no cache.
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, serviceWorkers: "block" });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 2e6 / 8 });
    let bytes = 0;
    cdp.on("Network.loadingFinished", (e) => (bytes += e.encodedDataLength));
    const started = Date.now();
    await page.goto(url + "?seed=5");
    const firstFrame = await waitFor(page, "the board's first frame", () => true, 60);
    const board = (Date.now() - started) / 1000;
    await waitFor(page, "a playable board", entered, 60);
    const playable = (Date.now() - started) / 1000;
    lines.push(`${gzip ? "gzip" : "uncompressed"}: ${(bytes / 1e6).toFixed(2)} MB, board up after ${board.toFixed(1)} s (game time ${firstFrame.t.toFixed(1)} s), playable after ${playable.toFixed(1)} s`);
    t.diagnostic(lines.at(-1));
    assert.equal(served["/mitosis.data"], 1);
    await context.close();
    await stop();
  }
  mkdirSync(outDir, { recursive: true });
  writeFileSync(path.join(outDir, "load-times.txt"), lines.join("\n") + "\n");
});
