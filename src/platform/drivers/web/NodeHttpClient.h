// The HTTP client of the headless runner under Node: each GET is made by a child Node process
// (its built-in fetch) that the runner waits for, so a scripted run gets its answer before game
// time goes on, as with the desktop's client. Only http and https, bounded by a time-out and a body
// size cap; up to 5 redirects, from an https address only to https; the result is posted to the
// main loop.
#pragma once

#include <chrono>
#include <cstddef>

#include "platform/core/MainThreadQueue.h"
#include "platform/net/HttpClient.h"

class NodeHttpClient : public HttpClient {
public:
    /// Completions are posted to queue, which must outlive this client.
    explicit NodeHttpClient(MainThreadQueue& queue) : queue_(queue) {}

    /// These apply to requests started afterwards. Defaults: 30 s, 1 MiB.
    void SetTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }

    void Get(const std::string& url, Callback callback) override;

private:
    MainThreadQueue& queue_;
    std::chrono::milliseconds totalTimeout_{30000};
    std::size_t maxBodyBytes_ = 1024 * 1024;
};
