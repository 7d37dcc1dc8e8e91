// The web build's HTTP clients against local servers: the Node runner's (a child Node process per
// request) and the page's (the browser's fetch), with their answers for a good response, statuses
// outside 2xx, a body over the cap, a refused connection, an address that is not http, redirects
// (followed within https and from http, refused from https to http, at most five), and in the
// browser a server on another origin with and without CORS headers.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { createServer } from "node:http";
import { createServer as createTlsServer } from "node:https";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const checks = path.resolve(root, process.env.MITOSIS_WEB ?? "build-web", "checks");
const tls = path.join(root, "tests/data/tls");
const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";
const version = '{"Version":"1.0.3","Introduce":"新版本"}';
const insecureRedirect = "an https request was redirected to http: not followed";

/// The version server, over http or (tls) over https with the test certificate:
/// /Version/QuillonVersion.txt, a missing file, a 399 with a version file, a body of 2 MiB,
/// /moved-to/ORIGIN (a 302 to ORIGIN's version file), /hops/N (N redirects before the version
/// file); with CORS headers when asked, and the check program's own files. `asked` counts the
/// requests of each path.
async function startServer({ cors, tls: secure = false }) {
  const asked = {};
  const answer = (request, response) => {
    const headers = cors ? { "Access-Control-Allow-Origin": "*" } : {};
    const { pathname } = new URL(request.url, "http://x");
    asked[pathname] = (asked[pathname] ?? 0) + 1;
    if (pathname === "/Version/QuillonVersion.txt") return response.writeHead(200, headers).end(version);
    if (pathname === "/odd") return response.writeHead(399, headers).end('{"Version":"9.0.0"}');
    if (pathname === "/big") return response.writeHead(200, headers).end(Buffer.alloc(2 << 20, 120));
    if (pathname.startsWith("/moved-to/")) {
      const location = decodeURIComponent(pathname.slice("/moved-to/".length)) + "/Version/QuillonVersion.txt";
      return response.writeHead(302, { ...headers, Location: location }).end();
    }
    const hops = pathname.match(/^\/hops\/(\d+)$/);
    if (hops) {
      const left = Number(hops[1]);
      const location = left <= 1 ? "/Version/QuillonVersion.txt" : `/hops/${left - 1}`;
      return response.writeHead(302, { ...headers, Location: location }).end();
    }
    const file = { "/": "http_check_page.html", "/http_check_page.js": null, "/http_check_page.wasm": null }[pathname];
    if (file !== undefined) {
      const name = file ?? pathname.slice(1);
      const type = name.endsWith(".wasm") ? "application/wasm" : name.endsWith(".js") ? "text/javascript" : "text/html";
      return response.writeHead(200, { ...headers, "Content-Type": type }).end(readFileSync(path.join(checks, name)));
    }
    response.writeHead(404, headers).end("no such file");
  };
  const server = secure
    ? createTlsServer({ key: readFileSync(path.join(tls, "server.key")), cert: readFileSync(path.join(tls, "server.pem")) }, answer)
    : createServer(answer);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, asked, url: `${secure ? "https" : "http"}://127.0.0.1:${server.address().port}` };
}

/// The path of `origin`'s server that redirects to `target`'s version file.
const movedTo = (origin, target) => `${origin}/moved-to/${encodeURIComponent(target)}`;

/// A port on which nothing listens.
async function closedPort() {
  const { server, url } = await startServer({ cors: false });
  await new Promise((resolve) => server.close(resolve));
  return url;
}

const byUrl = (lines) => Object.fromEntries(lines.filter((l) => l.startsWith("{")).map((l) => JSON.parse(l)).map((r) => [r.url, r]));

test("the Node runner's client: answers, statuses outside 2xx, the body cap, refusals, redirects", async (t) => {
  const plain = await startServer({ cors: false });
  const secure = await startServer({ cors: false, tls: true });
  const movedHere = await startServer({ cors: false });  // only the https server sends requests here
  t.after(() => [plain, secure, movedHere].forEach(({ server }) => server.close()));
  const closed = await closedPort();
  const url = plain.url;
  const urls = [
    `${url}/Version/QuillonVersion.txt`, `${url}/missing`, `${url}/big`, `${closed}/`, "file:///etc/hostname",
    `${url}/odd`,
    movedTo(secure.url, movedHere.url), movedTo(secure.url, "https://localhost:" + new URL(secure.url).port),
    movedTo(url, secure.url), `${url}/hops/5`, `${url}/hops/6`,
  ];
  // The check program blocks while a request runs: it must not block this process, the server.
  // Its requests trust the test CA, as the desktop's do with tls_ca_file.
  const env = { ...process.env, NODE_EXTRA_CA_CERTS: path.join(tls, "ca.pem") };
  const out = await new Promise((resolve, reject) =>
    execFile(process.execPath, [path.join(checks, "http_check.js"), ...urls], { encoding: "utf8", env }, (error, stdout) =>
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
  assert.deepEqual(results[urls[5]], { url: urls[5], status: "http-error", code: 399, body: '{"Version":"9.0.0"}', error: "HTTP status 399" });
  assert.equal(results[urls[6]].status, "network-error", "https moved to http");
  assert.equal(results[urls[6]].error, insecureRedirect);
  assert.equal(results[urls[6]].body, "");
  assert.deepEqual(movedHere.asked, {}, "the plain address is never asked after https");
  assert.equal(results[urls[7]].status, "ok", "https moved within https");
  assert.equal(results[urls[7]].body, version);
  assert.equal(results[urls[8]].status, "ok", "http moved to https");
  assert.equal(results[urls[8]].body, version);
  assert.equal(results[urls[9]].status, "ok", "five redirects");
  assert.equal(results[urls[10]].status, "network-error", "six redirects");
  assert.match(results[urls[10]].error, /Maximum \(5\) redirects/);
});

/// Opens the check page at pageUrl, which fetches every address of urls; their results by address.
async function fetchInPage(context, pageUrl, urls) {
  const page = await context.newPage();
  const lines = [];
  const done = new Promise((resolve) =>
    page.on("console", (m) => {
      lines.push(m.text());
      if (m.text() === "done") resolve();
    }));
  await page.goto(`${pageUrl}/?` + urls.map((u) => "url=" + encodeURIComponent(u)).join("&"));
  await done;
  await page.close();
  return byUrl(lines);
}

test("the page's client: the browser's fetch, CORS on another origin, redirects", async (t) => {
  const site = await startServer({ cors: false });
  const withCors = await startServer({ cors: true });
  const withoutCors = await startServer({ cors: false });
  const secure = await startServer({ cors: true, tls: true });
  t.after(() => [site, withCors, withoutCors, secure].forEach(({ server }) => server.close()));
  // "version.test" is an ordinary name on 127.0.0.1: unlike the loopback address itself, the
  // browser does not count it as secure, so it blocks plain http on it from an https page.
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ["--no-sandbox", "--host-resolver-rules=MAP version.test 127.0.0.1"],
  });
  t.after(() => browser.close());
  // The browser's own certificate checks are not under test here (the desktop client's are).
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  const urls = [
    `${site.url}/Version/QuillonVersion.txt`,
    `${withCors.url}/Version/QuillonVersion.txt`,
    `${withCors.url}/missing`,
    `${withCors.url}/big`,
    `${withoutCors.url}/Version/QuillonVersion.txt`,
    "data:text/plain,hello",
    `${withCors.url}/odd`,
    movedTo(secure.url, withCors.url),
    movedTo(secure.url, secure.url.replace("127.0.0.1", "localhost")),
    movedTo(withCors.url, secure.url),
  ];
  const results = await fetchInPage(context, site.url, urls);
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
  assert.equal(results[urls[6]].status, "http-error");
  assert.equal(results[urls[6]].code, 399);
  assert.equal(results[urls[6]].error, "HTTP status 399");
  // The browser follows a redirect by itself; the answer of https moved to http is not believed.
  assert.equal(results[urls[7]].status, "network-error", "https moved to http");
  assert.equal(results[urls[7]].error, insecureRedirect);
  assert.equal(results[urls[7]].body, "");
  assert.equal(results[urls[8]].status, "ok", "https moved within https");
  assert.equal(results[urls[8]].body, version);
  assert.equal(results[urls[9]].status, "ok", "http moved to https");
  assert.equal(results[urls[9]].body, version);

  // A page served over https: the browser itself refuses plain http, asked or moved to.
  const securePage = secure.url.replace("127.0.0.1", "version.test");
  const plainOnTheName = withCors.url.replace("127.0.0.1", "version.test");
  const fromHttps = [`${plainOnTheName}/Version/QuillonVersion.txt`, movedTo(securePage, plainOnTheName)];
  const asked = withCors.asked["/Version/QuillonVersion.txt"] ?? 0;
  const secureResults = await fetchInPage(context, securePage, fromHttps);
  for (const url of fromHttps) {
    assert.equal(secureResults[url].status, "network-error", url);
    assert.match(secureResults[url].error, /no response/, url);
  }
  assert.equal(withCors.asked["/Version/QuillonVersion.txt"] ?? 0, asked, "plain http is never asked from an https page");
});
