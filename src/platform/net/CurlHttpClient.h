// The real HTTP client: each GET runs on its own worker thread with libcurl, TLS verified (against the
// system's certificates or a given CA bundle), only http and https, bounded by time-outs and a body
// size cap; the result is posted to the main loop. Up to 5 redirects are followed, and from an https
// address only to https.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/MainThreadQueue.h"
#include "platform/net/HttpClient.h"

class CurlHttpClient : public HttpClient {
public:
    /// Completions are posted to queue, which must outlive this client.
    explicit CurlHttpClient(MainThreadQueue& queue);
    /// Cancels requests still running (each reports NetworkError "request cancelled") and joins
    /// their workers; curl notices the cancel within about a second even on a silent connection.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    /// These apply to requests started afterwards. Defaults: 10 s, 30 s, 1 MiB.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    /// The CA bundle (PEM) that servers' certificates must chain to, instead of the system's
    /// certificates; empty goes back to the system's.
    void SetCaFile(std::string path) { caFile_ = std::move(path); }

    /// Main thread only.
    void Get(const std::string& url, Callback callback) override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void JoinFinishedWorkers();

    MainThreadQueue& queue_;
    std::chrono::milliseconds connectTimeout_{10000};
    std::chrono::milliseconds totalTimeout_{30000};
    std::size_t maxBodyBytes_ = 1024 * 1024;
    std::string caFile_;
    std::atomic<bool> cancelling_{false};
    std::list<Worker> workers_;
};
