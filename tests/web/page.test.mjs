// The page in a real browser (Debian's Chromium, headless, driven by playwright-core): it loads
// with no console error, the logo fades and the game is entered, a real mouse drag moves the
// waiting ball and the release drops it, a screenshot shows the board, the best score earned in
// play is still there after a reload, and a finger drags as the mouse does (a cancelled touch
// drops nothing).
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import {
  decodePng, launchChromium, outDir, pagePoint, playUntilBest, servePage, state, uiText, waitFor, waitingBall,
} from "./browser.mjs";

test("the page plays the game in headless Chromium", async (t) => {
  const { stop, url } = await servePage();
  t.after(stop);
  const browser = await launchChromium();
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
    const scored = await playUntilBest(page, 1);
    const best = scored.game.bestScore;
    // The page is loaded anew at once: the score must have been kept when it was set.
    await page.reload();
    const reloaded = await waitFor(page, "the board after the reload", (s) => uiText(s, "bestScoreTxt") !== undefined);
    assert.equal(reloaded.game.bestScore, best);
    assert.equal(uiText(reloaded, "bestScoreTxt"), `最佳:${best}`);
    t.diagnostic(`best score ${best} kept`);
  });

  await t.test("a finger drags and drops the waiting ball as the mouse does; a cancelled touch leaves it waiting", async () => {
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

    // The browser takes the next touch over mid-drag (touchcancel): the ball waits where it is.
    const next = waitingBall(await waitFor(touchPage, "the next waiting ball", (s) => waitingBall(s) !== undefined));
    const start = await pagePoint(touchPage, next.screen);
    await touch("touchStart", [start]);
    for (let i = 1; i <= 10; ++i) await touch("touchMove", [{ x: start.x - (to.x - from.x) * (i / 10), y: start.y }]);
    const dragged = await waitFor(touchPage, "the next ball following the finger", (s) => {
      const b = s.balls.find((x) => x.id === next.id);
      return b.world[0] < next.world[0] - 0.5;
    }, 5);
    await touch("touchCancel", []);
    await touchPage.waitForTimeout(1000);
    const after = await state(touchPage);
    const waiting = after.balls.find((x) => x.id === next.id);
    assert.equal(waiting.parent, "CreatBallHolder", "a cancelled touch drops nothing");
    assert.equal(waiting.body, "static");
    assert.ok(Math.abs(waiting.world[0] - dragged.balls.find((x) => x.id === next.id).world[0]) < 0.05, "it waits where the finger left it");
    // And the next touch drags and drops it as ever.
    await touch("touchStart", [start]);
    await touch("touchMove", [{ x: start.x + 5, y: start.y }]);
    await touch("touchEnd", []);
    await waitFor(touchPage, "the waiting ball dropped by the next touch", (s) => s.balls.find((x) => x.id === next.id).parent === "ShowBallHolder", 5);
    await phone.close();
  });

  assert.deepEqual(consoleErrors, [], "no console error");
  assert.deepEqual(gameErrors, [], "no error line in the game's log");
});
