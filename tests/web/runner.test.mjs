// The headless runner built for Node plays the same game as the desktop's: for one seed and a few
// drops it deals the same balls, and every ball is where the desktop has it, to 1e-3.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

const root = path.resolve(import.meta.dirname, "../..");
const native = path.resolve(root, process.env.MITOSIS_NATIVE ?? "build/mitosis");
const nodeRunner = path.resolve(root, process.env.MITOSIS_WEB ?? "build-web", "mitosis.js");

function dumps(command, args) {
  const out = execFileSync(command[0], [...command.slice(1), ...args], { encoding: "utf8", maxBuffer: 64 << 20 });
  return out.trim().split("\n").map((line) => JSON.parse(line));
}

/// Compares two runs dump by dump: the same balls (id, kind, tag, parent, state), positions to
/// 1e-3, and the same game state and events.
function assertSameGame(desktop, web) {
  assert.equal(web.length, desktop.length, "as many dumps");
  let largest = 0;
  desktop.forEach((d, i) => {
    const w = web[i];
    const where = `dump ${i} at t=${d.t}`;
    assert.equal(w.frame, d.frame, where);
    const shape = (dump) => dump.balls.map((b) => [b.id, b.name, b.tag, b.active, b.parent, b.body, b.mass].join(" "));
    assert.deepEqual(shape(w), shape(d), `${where}: the same balls`);
    d.balls.forEach((b, k) => {
      for (const axis of [0, 1]) {
        const off = Math.abs(w.balls[k].world[axis] - b.world[axis]);
        largest = Math.max(largest, off);
        assert.ok(off <= 1e-3, `${where}: ${b.name} #${b.id} is ${off} off on axis ${axis}`);
      }
    });
    const game = (dump) => ({ ...dump.game });
    assert.deepEqual(game(w), game(d), `${where}: the same game state`);
    const events = (dump) => dump.events.filter((e) => e.kind !== "log").map((e) => `${e.kind} ${e.name ?? e.text ?? e.url}`);
    assert.deepEqual(events(w), events(d), `${where}: the same sounds, tips and pages`);
  });
  return largest;
}

test("the Node runner deals the same balls as the desktop runner and puts them in the same places", (t) => {
  const dir = mkdtempSync(path.join(tmpdir(), "mitosis-web-"));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  // From the start scene through the logo into the game, then four drops a player makes with
  // the pointer: press on the waiting ball, drag it sideways, let go.
  const script = path.join(dir, "drops.txt");
  const steps = [];
  [[4.0, 200], [6.5, 560], [9.0, 330], [11.5, 470]].forEach(([t, x]) => {
    steps.push(`${t} down 375 262`, `${t + 0.2} move ${x} 262`, `${t + 0.4} up`, `${t + 1.5} dump`);
  });
  writeFileSync(script, steps.join("\n") + "\n");
  const args = ["--headless", "--quiet", "--seed", "3", "--seconds", "13.5", "--script", script, "--dump", "-"];
  const desktop = dumps([native], args);
  const web = dumps([process.execPath, nodeRunner], args);
  const largest = assertSameGame(desktop, web);
  const last = desktop.at(-1);
  assert.equal(last.game.gameIsOver, false, "the game was entered and goes on");
  // A dropped ball is in play, or parked once it has fallen through a gap.
  const dropped = last.balls.filter((b) => b.body === "dynamic" || (b.parent === "HideBallHolder" && !b.active));
  assert.ok(dropped.length >= 4, "the four drops fell");
  t.diagnostic(`${last.balls.length} balls, largest difference ${largest.toExponential(2)}`);
});
