// The web build's HTTP clients on their own, for tests/web/http.test.mjs: fetches every address
// given (arguments under Node, "?url=" parameters in a page) with the client the game gets there,
// NodeHttpClient under Node and FetchHttpClient in a browser, and prints one JSON line per result.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/drivers/web/FetchHttpClient.h"
#include "platform/drivers/web/NodeHttpClient.h"

namespace {
MainThreadQueue queue;
std::unique_ptr<HttpClient> client;
int pending = 0;

void Print(const std::string& url, const HttpResult& result) {
    static const char* statuses[] = {"ok", "http-error", "network-error"};
    Json line = {{"url", url},          {"status", statuses[result.status]}, {"code", result.httpCode},
                 {"body", result.body}, {"error", result.error}};
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    --pending;
}

void Drain() {
    queue.Drain();
    if (pending == 0) {
        std::cout << "done" << std::endl;
        emscripten_cancel_main_loop();
    }
}
}  // namespace

int main(int argc, char** argv) {
    const bool node = EM_ASM_INT({ return typeof process === "object" && !!process.versions && !!process.versions.node; });
    if (node)
        client = std::make_unique<NodeHttpClient>(queue);
    else
        client = std::make_unique<FetchHttpClient>(queue);
    std::vector<std::string> urls(argv + 1, argv + argc);
    if (!node) {
        const std::string query = emscripten_run_script_string(
            "new URLSearchParams(location.search).getAll('url').join('\\n')");
        for (std::size_t at = 0; at < query.size();) {
            const std::size_t end = std::min(query.find('\n', at), query.size());
            urls.push_back(query.substr(at, end - at));
            at = end + 1;
        }
    }
    pending = static_cast<int>(urls.size());
    for (const std::string& url : urls) client->Get(url, [url](const HttpResult& result) { Print(url, result); });
    if (node) {
        queue.Drain();
        std::cout << "done" << std::endl;
        return 0;
    }
    emscripten_set_main_loop(Drain, 0, 1);
}
