// The browser's HTTP client: each GET goes out through emscripten's fetch (the browser's own
// XMLHttpRequest), bounded by a time-out and a body size cap; the result is posted to the main
// loop. A server on another origin must answer with CORS headers, or the browser withholds the
// response and the request fails as a network error. The browser follows redirects by itself; an
// answer to an https request that came from anything but https is refused.
#pragma once

#include <chrono>
#include <cstddef>
#include <set>

#include "platform/core/MainThreadQueue.h"
#include "platform/net/HttpClient.h"

struct emscripten_fetch_t;

class FetchHttpClient : public HttpClient {
public:
    /// Completions are posted to queue, which must outlive this client.
    explicit FetchHttpClient(MainThreadQueue& queue);
    /// Aborts requests still running; each reports NetworkError "request cancelled".
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    /// These apply to requests started afterwards. Defaults: 30 s, 1 MiB.
    void SetTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }

    /// Main thread only.
    void Get(const std::string& url, Callback callback) override;

private:
    struct Request;
    static void Finished(emscripten_fetch_t* fetch);

    MainThreadQueue& queue_;
    std::chrono::milliseconds totalTimeout_{30000};
    std::size_t maxBodyBytes_ = 1024 * 1024;
    std::set<emscripten_fetch_t*> running_;
    bool cancelling_ = false;
};
