// The web build's HTTP clients against a local server: the Node runner's (a child Node process per
// request) and the page's (the browser's fetch), with their answers for a good response, an HTTP
// error, a body over the cap, a refused connection, an address that is not http, and in the
// browser a server on another origin with and without CORS headers.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const checks = path.resolve(root, process.env.MITOSIS_WEB ?? "build-web", "checks");
const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";
const version = '{"Version":"1.0.3","Introduce":"新版本"}';

/// The version server: /Version/QuillonVersion.txt, a missing file, a body of 2 MiB; with CORS
/// headers when asked, and the check program's own files.
async function startServer({ cors }) {
  const server = createServer((request, response) => {
    const headers = cors ? { "Access-Control-Allow-Origin": "*" } : {};
    const { pathname } = new URL(request.url, "http://x");
    if (pathname === "/Version/QuillonVersion.txt") return response.writeHead(200, headers).end(version);
    if (pathname === "/big") return response.writeHead(200, headers).end(Buffer.alloc(2 << 20, 120));
    const file = { "/": "http_check_page.html", "/http_check_page.js": null, "/http_check_page.wasm": null }[pathname];
    if (file !== undefined) {
      const name = file ?? pathname.slice(1);
      const type = name.endsWith(".wasm") ? "application/wasm" : name.endsWith(".js") ? "text/javascript" : "text/html";
      return response.writeHead(200, { ...headers, "Content-Type": type }).end(readFileSync(path.join(checks, name)));
    }
    response.writeHead(404, headers).end("no such file");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}` };
}

/// A port on which nothing listens.
async function closedPort() {
  const { server, url } = await startServer({ cors: false });
  await new Promise((resolve) => server.close(resolve));
  return url;
}

const byUrl = (lines) => Object.fromEntries(lines.filter((l) => l.startsWith("{")).map((l) => JSON.parse(l)).map((r) => [r.url, r]));

test("the Node runner's client: answers, HTTP errors, the body cap, refusals", async (t) => {
  const { server, url } = await startServer({ cors: false });
  t.after(() => server.close());
  const closed = await closedPort();
  const urls = [`${url}/Version/QuillonVersion.txt`, `${url}/missing`, `${url}/big`, `${closed}/`, "file:///etc/hostname"];
  // The check program blocks while a request runs: it must not block this process, the server.
  const out = await new Promise((resolve, reject) =>
    execFile(process.execPath, [path.join(checks, "http_check.js"), ...urls], { encoding: "utf8" }, (error, stdout) =>
      error ? reject(error) : resolve(stdout)),
  );
  const results = byUrl(out.trim().split("\n"));
  assert.deepEqual(results[urls[0]], { url: urls[0], status: "ok", code: 200, body: version, error: "" });
  assert.equal(results[urls[1]].status, "http-error");
  assert.equal(results[urls[1]].code, 404);
  assert.equal(results[urls[1]].body, "no such file", "an error's body is kept");
  assert.equal(results[urls[2]].status, "network-error");
  assert.match(results[urls[2]].error, /exceeds 1048576 bytes/);
  assert.equal(results[urls[3]].status, "network-error");
  assert.equal(results[urls[4]].status, "network-error");
  assert.match(results[urls[4]].error, /only http and https/);
});

test("the page's client: the browser's fetch, and CORS on another origin", async (t) => {
  const site = await startServer({ cors: false });
  const withCors = await startServer({ cors: true });
  const withoutCors = await startServer({ cors: false });
  t.after(() => [site, withCors, withoutCors].forEach(({ server }) => server.close()));
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--no-sandbox"] });
  t.after(() => browser.close());
  const page = await browser.newPage();
  const lines = [];
  const done = new Promise((resolve) =>
    page.on("console", (m) => {
      lines.push(m.text());
      if (m.text() === "done") resolve();
    }));
  const urls = [
    `${site.url}/Version/QuillonVersion.txt`,
    `${withCors.url}/Version/QuillonVersion.txt`,
    `${withCors.url}/missing`,
    `${withCors.url}/big`,
    `${withoutCors.url}/Version/QuillonVersion.txt`,
    "data:text/plain,hello",
  ];
  await page.goto(`${site.url}/?` + urls.map((u) => "url=" + encodeURIComponent(u)).join("&"));
  await done;
  const results = byUrl(lines);
  assert.equal(results[urls[0]].status, "ok", "the page's own origin");
  assert.equal(results[urls[0]].body, version);
  assert.equal(results[urls[1]].status, "ok", "another origin that sends CORS headers");
  assert.equal(results[urls[1]].body, version);
  assert.equal(results[urls[2]].status, "http-error");
  assert.equal(results[urls[2]].code, 404);
  assert.equal(results[urls[3]].status, "network-error");
  assert.match(results[urls[3]].error, /exceeds 1048576 bytes/);
  assert.equal(results[urls[4]].status, "network-error", "another origin without CORS headers");
  assert.match(results[urls[4]].error, /CORS/);
  assert.equal(results[urls[5]].status, "network-error");
  assert.match(results[urls[5]].error, /only http and https/);
});
