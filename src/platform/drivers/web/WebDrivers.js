// The browser and Node calls of the web drivers (drivers/web/*.cpp), linked in with --js-library.
// Strings going back to C++ are allocated with malloc; the caller frees them.
mergeInto(LibraryManager.library, {
  // ---- LocalStorage: each call catches what the browser throws (a refused or full store) ----

  mitosis_storage_problem__deps: ["$stringToNewUTF8"],
  mitosis_storage_problem: function () {
    try {
      const probe = "mitosis/.probe";
      window.localStorage.setItem(probe, "1");
      window.localStorage.removeItem(probe);
      return 0;
    } catch (e) {
      return stringToNewUTF8(String((e && e.message) || e));
    }
  },

  mitosis_storage_get__deps: ["$stringToNewUTF8"],
  mitosis_storage_get: function (key) {
    try {
      const value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : stringToNewUTF8(value);
    } catch (e) {
      return 0;
    }
  },

  mitosis_storage_set__deps: ["$stringToNewUTF8"],
  mitosis_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      return stringToNewUTF8(String((e && e.name) || e));
    }
  },

  mitosis_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {}
  },

  /// Every key, as a JSON array.
  mitosis_storage_keys__deps: ["$stringToNewUTF8"],
  mitosis_storage_keys: function () {
    const keys = [];
    try {
      for (let i = 0; i < window.localStorage.length; ++i) keys.push(window.localStorage.key(i));
    } catch (e) {}
    return stringToNewUTF8(JSON.stringify(keys));
  },

  // ---- The canvas's pixel ratio ----

  /// SDL sizes the canvas at its CSS size times this: the device's pixel ratio, at most the page's
  /// Module.maxPixelRatio when it sets one (a canvas at ratio 3 costs 2.25 times the pixels of 2).
  emscripten_get_device_pixel_ratio: function () {
    const ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    const cap = Module["maxPixelRatio"];
    return cap > 0 ? Math.min(ratio, cap) : ratio;
  },

  // ---- WebDevice ----

  /// 0 offline, 1 online over a cellular connection, 2 online otherwise.
  mitosis_network_state: function () {
    if (!navigator.onLine) return 0;
    const connection = navigator.connection;
    return connection && connection.type === "cellular" ? 1 : 2;
  },

  /// Opens the address in a new tab that cannot reach back to the game; 0 when it was blocked.
  mitosis_open_page: function (url) {
    const page = window.open(UTF8ToString(url), "_blank");
    if (!page) return 0;
    page.opener = null;
    return 1;
  },

  // ---- FetchHttpClient ----

  /// The address the answer of emscripten fetch `id` came from, after the browser's own
  /// redirects; "" when the browser does not say. emscripten 3.1 keeps each fetch's XMLHttpRequest
  /// in Fetch.xhrs[id - 1] until the fetch is closed.
  mitosis_fetch_answered_from__deps: ["$Fetch", "$stringToNewUTF8"],
  mitosis_fetch_answered_from: function (id) {
    const xhr = Fetch.xhrs[id - 1];
    return stringToNewUTF8((xhr && xhr.responseURL) || "");
  },

  // ---- NodeHttpClient ----

  /// Runs a GET in a child Node process and answers with JSON: {status, body (base64), url (where
  /// the answer came from)} or {error}. A 3xx answer with a Location is followed, up to 5 times, to
  /// http and https only; from an https address only to https: at a move to http it stops and
  /// answers with that address, which HttpResult::Answered refuses.
  mitosis_node_get__deps: ["$stringToNewUTF8"],
  mitosis_node_get: function (url, timeoutMs, maxBytes) {
    const child = [
      "const [url, timeout, max] = process.argv.slice(1);",
      "const answer = (o) => process.stdout.write(JSON.stringify(o));",
      "const signal = AbortSignal.timeout(Number(timeout));",
      "const secure = /^https:/i.test(url);",
      "async function get(at, redirects) {",
      "  const response = await fetch(at, {signal, redirect: 'manual'});",
      "  const location = response.headers.get('location');",
      "  if (response.status >= 300 && response.status < 400 && location !== null) {",
      "    await response.body?.cancel();",
      "    const next = new URL(location, at);",
      "    if (next.protocol !== 'http:' && next.protocol !== 'https:')",
      "      return answer({error: 'redirected to an address that is not http or https'});",
      "    if (secure && next.protocol !== 'https:') return answer({status: response.status, body: '', url: next.href});",
      "    if (redirects === 5) return answer({error: 'Maximum (5) redirects followed'});",
      "    return get(next.href, redirects + 1);",
      "  }",
      "  const body = Buffer.from(await response.arrayBuffer());",
      "  if (body.length > Number(max)) return answer({error: 'response body exceeds ' + max + ' bytes'});",
      "  answer({status: response.status, body: body.toString('base64'), url: at});",
      "}",
      "get(url, 0).catch((e) => answer({error: String((e.cause && e.cause.message) || e.message || e)}));",
    ].join("\n");
    let out;
    try {
      out = require("child_process").execFileSync(
        process.execPath,
        ["-e", child, UTF8ToString(url), String(timeoutMs), String(maxBytes)],
        { encoding: "utf8", timeout: timeoutMs + 5000, maxBuffer: 4 * maxBytes + 4096, stdio: ["ignore", "pipe", "ignore"] },
      );
    } catch (e) {
      out = JSON.stringify({ error: "the request process failed: " + String(e.message || e) });
    }
    return stringToNewUTF8(out);
  },
});
