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
  // The bot drops a ball wherever its seeded draws say, as a player would with the pointer.
  const script = path.join(dir, "dumps.txt");
  writeFileSync(script, [3, 6, 9, 11].map((s) => `${s} dump`).join("\n") + "\n");
  const args = ["--headless", "--quiet", "--scene", "WordScene_0", "--autoplay", "--seed", "3", "--seconds", "12",
    "--script", script, "--dump", "-"];
  const desktop = dumps([native], args);
  const web = dumps([process.execPath, nodeRunner], args);
  const largest = assertSameGame(desktop, web);
  const last = desktop.at(-1);
  assert.ok(last.balls.filter((b) => b.body === "dynamic").length >= 4, "several balls were dropped");
  t.diagnostic(`${last.balls.length} balls, largest difference ${largest.toExponential(2)}`);
});
