// Test support: a real web server on the loopback address for the version check, over http and,
// with the test-only certificates of tests/data/tls, over https. Both answer every GET with the
// status and body the test last set, or, on a path the test redirects, with a redirect, and count
// the requests of each path.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class VersionServer {
public:
    static constexpr const char* kPath = "/Version/QuillonVersion.txt";

    /// A file of tests/data/tls.
    static std::string TlsFile(const std::string& name) {
        return std::string(MITOSIS_TEST_DATA) + "/tls/" + name;
    }

    /// Starts the http server on 127.0.0.1 (on `httpPort`, else on a free port); `tlsAddress` also
    /// starts an https one on that address.
    explicit VersionServer(const std::string& tlsAddress = "", int httpPort = 0) {
        Start(http_, "127.0.0.1", httpPort, httpPort_, httpThread_);
        if (!tlsAddress.empty()) {
            https_ = std::make_unique<httplib::SSLServer>(TlsFile("server.pem").c_str(),
                                                          TlsFile("server.key").c_str());
            if (https_->is_valid()) Start(*https_, tlsAddress, 0, httpsPort_, httpsThread_);
        }
    }
    ~VersionServer() {
        http_.stop();
        if (https_) https_->stop();
        if (httpThread_.joinable()) httpThread_.join();
        if (httpsThread_.joinable()) httpsThread_.join();
    }
    VersionServer(const VersionServer&) = delete;
    VersionServer& operator=(const VersionServer&) = delete;

    /// What every request is answered with from now on; redirects and counts are forgotten.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        redirects_.clear();
        requests_.clear();
    }
    /// From now on `path` is answered (on both servers) with `status` and a Location of `location`.
    void Redirect(const std::string& path, int status, std::string location) {
        std::lock_guard lock(mutex_);
        redirects_[path] = {status, std::move(location)};
    }
    int Requests(const std::string& path = kPath) const {
        std::lock_guard lock(mutex_);
        auto it = requests_.find(path);
        return it == requests_.end() ? 0 : it->second;
    }

    bool running() const { return httpPort_ > 0; }
    bool tlsRunning() const { return httpsPort_ > 0; }
    /// "http://127.0.0.1:PORT": a `version_host` value.
    std::string HttpOrigin() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }
    /// "https://HOST:PORT" of the https server, under the host name given.
    std::string HttpsOrigin(const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(httpsPort_);
    }

private:
    /// Listens on `wanted` (0: any free port) and sets `port` once the server runs.
    void Start(httplib::Server& server, const std::string& address, int wanted, int& port,
               std::thread& thread) {
        server.Get(R"(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            ++requests_[request.path];
            if (auto redirect = redirects_.find(request.path); redirect != redirects_.end()) {
                response.status = redirect->second.first;
                response.set_header("Location", redirect->second.second);
                return;
            }
            response.status = status_;
            response.set_content(body_, "text/plain; charset=utf-8");
        });
        const int bound = wanted > 0 ? (server.bind_to_port(address, wanted) ? wanted : 0)
                                     : server.bind_to_any_port(address);
        if (bound <= 0) return;
        thread = std::thread([&server] { server.listen_after_bind(); });
        for (int i = 0; i < 1000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (server.is_running()) port = bound;
    }

    httplib::Server http_;
    std::unique_ptr<httplib::SSLServer> https_;
    std::thread httpThread_, httpsThread_;
    int httpPort_ = 0, httpsPort_ = 0;

    mutable std::mutex mutex_;
    int status_ = 404;
    std::string body_;
    std::map<std::string, std::pair<int, std::string>> redirects_;  ///< path: status, Location
    std::map<std::string, int> requests_;
};
