/*
 * Drives the curl-based HTTP client against real servers on the loopback address and checks what
 * its callers get back. The fixture runs a plain HTTP server on its own thread; the tests on HTTPS
 * use a VersionServer instead. A request does its transfer away from the test's thread and leaves
 * its result in a MainThreadQueue, so a callback runs only when the test drains that queue. The
 * usual order is therefore Get, WaitIdle, Drain, which Fetch wraps. State shared between the slow
 * route and the tests is guarded by slowMutex.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"
#include "support/RefusingPort.h"
#include "support/VersionServer.h"

using namespace std::chrono_literals;

/// A local server with one route per behaviour under test.
class CurlHttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello body", "text/plain");
        });
        server.Get("/bad-request", [](const httplib::Request&, httplib::Response& response) {
            response.status = 400;
            response.set_content("bad request", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("server fault", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        server.Get("/moved-nowhere", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;  // no Location: nothing to follow
            response.set_content("gone somewhere", "text/plain");
        });
        // A 3xx status that is no redirect, with a body that looks like a usable version file. It
        // must still count as an error, which shows that the status decides and not the content.
        server.Get("/odd", [](const httplib::Request&, httplib::Response& response) {
            response.status = 399;
            response.set_content(R"({"Version":"9.0.0"})", "text/plain");
        });
        // 204 is a success that carries no body, so an empty body alone must not be taken for a
        // failure.
        server.Get("/empty",
                   [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        // Each hop redirects to the next lower number and 0 answers with the body, so /hops/5
        // costs exactly five redirects.
        server.Get(R"(/hops/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const int left = std::stoi(request.matches[1]);
            if (left == 0)
                response.set_content("far away", "text/plain");
            else
                response.set_redirect("/hops/" + std::to_string(left - 1));
        });
        // Starts as an ordinary HTTP request and then points at a local file, to test that the
        // limit on schemes holds for redirects too.
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        // set_content announces the length in a header, so the client can know the size before the
        // body arrives. The chunked route below covers the case where it can't.
        server.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
        });
        server.Get(R"(/chunked/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const size_t total = std::stoul(request.matches[1]);
            // The server calls the provider again and again with the number of bytes sent so far.
            // For 1001 it sends 500, 500 and 1, then done() ends the body. No total is announced,
            // so an oversized body shows only as it comes in.
            response.set_chunked_content_provider(
                "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(std::min<size_t>(500, total - offset), 'y');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // The flag is set before the wait, so a test can tell that the request has reached the
            // server. Waiting gives up the mutex, which lets the test read slowEntered and
            // TearDown set slowReleased.
            std::unique_lock lock(slowMutex);
            slowEntered = true;
            slowChanged.notify_all();
            // Held until the test ends; the cap only keeps a broken test from hanging.
            slowChanged.wait_for(lock, 10s, [this] { return slowReleased; });
            response.set_content("late", "text/plain");
        });
        // Binding happens here and not on the server thread, so the port is known before any URL
        // is built. The system picks a free one, which avoids clashes between test runs.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the server thread to start listening, at most 1000 x 10 ms = 10 s, so that a
        // failed start fails the test and does not hang it.
        for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(server.is_running());
    }

    // The slow handlers are released before the server is stopped, because its thread finishes
    // only after its handlers have returned; otherwise the join could wait for their ten-second
    // cap.
    void TearDown() override {
        {
            std::lock_guard lock(slowMutex);
            slowReleased = true;
        }
        slowChanged.notify_all();
        server.stop();
        // SetUp can fail before the thread is started, and TearDown still runs then. Joining a
        // thread that was never started would throw.
        if (serverThread.joinable()) serverThread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    /// Runs one GET through the main-thread queue the way the game loop does.
    HttpResult Fetch(CurlHttpClient& client, const std::string& url) {
        // The callback writes to this local by reference, which works because the queue is drained
        // before the function returns. No lock is needed, as the callback runs on this thread.
        std::vector<HttpResult> results;
        client.Get(url, [&](const HttpResult& result) { results.push_back(result); });
        // Waits until the transfer has finished and its result is queued. The check after it
        // proves that the client did not call back from its own thread.
        EXPECT_TRUE(queue.WaitIdle(60s));
        EXPECT_TRUE(results.empty()) << "the callback ran before the main loop drained the queue";
        queue.Drain();
        EXPECT_EQ(results.size(), 1u);
        // An empty result stands in when no callback came, so that the test reports a failed
        // expectation and does not read past the end of the vector.
        return results.empty() ? HttpResult{} : results[0];
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Clients are locals of the tests and hold on to this queue, so being a fixture member makes
    // it outlive them.
    MainThreadQueue queue;

    // Guards the two flags below, which the server's handler and the test's thread both use.
    std::mutex slowMutex;
    std::condition_variable slowChanged;
    bool slowEntered = false;
    bool slowReleased = false;
};

TEST_F(CurlHttpClientTest, ReportsOkFor2xxAndHttpErrorWithTheBodyForAnyOtherStatus) {
    struct Case {
        const char* path;
        HttpResult::Status status;
        long httpCode;
        const char* body;
    };
    // A redirect that was followed reports the status and body of its target: /moved gives 200,
    // not 302. One without a target keeps its own 302 and its body.
    const Case cases[] = {
        {"/hello", HttpResult::Ok, 200, "hello body"},
        {"/moved", HttpResult::Ok, 200, "hello body"},
        {"/empty", HttpResult::Ok, 204, ""},
        {"/moved-nowhere", HttpResult::HttpError, 302, "gone somewhere"},
        {"/odd", HttpResult::HttpError, 399, R"({"Version":"9.0.0"})"},
        {"/bad-request", HttpResult::HttpError, 400, "bad request"},
        {"/missing", HttpResult::HttpError, 404, "no such page"},
        {"/broken", HttpResult::HttpError, 500, "server fault"},
    };
    CurlHttpClient client(queue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResult result = Fetch(client, Url(c.path));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.httpCode, c.httpCode);
        EXPECT_EQ(result.body, c.body);
        // The body of a failed answer stays in body; error holds only the text made from the
        // status, such as "HTTP status 404".
        EXPECT_EQ(result.error,
                  c.status == HttpResult::Ok ? "" : "HTTP status " + std::to_string(c.httpCode));
    }
}

// The rule forbids only the step down from https to http. The request before the redirect is still
// made, so the server sees one request in every row.
TEST_F(CurlHttpClientTest, AnHttpsRequestFollowsRedirectsOnlyToHttpsAndAnHttpOneToEither) {
    VersionServer both("127.0.0.1");
    ASSERT_TRUE(both.running() && both.tlsRunning());
    const std::string file = "/Version/Moved.txt";
    struct Case {
        const char* name;
        std::string from;   // the origin asked
        std::string to;     // the origin the version file moved to
        const char* error;  // nullptr: the moved file is fetched
    };
    const Case cases[] = {
        {"https to https", both.HttpsOrigin(), both.HttpsOrigin("localhost"), nullptr},
        {"https to http", both.HttpsOrigin(), both.HttpOrigin(), HttpResult::kInsecureRedirect},
        {"http to https", both.HttpOrigin(), both.HttpsOrigin(), nullptr},
        {"http to http", both.HttpOrigin(), both.HttpOrigin(), nullptr},
    };
    CurlHttpClient client(queue);
    // With the test's own authority accepted, certificate checks pass in all rows, and the
    // redirect rule is the only thing left that can fail one.
    client.SetCaFile(VersionServer::TlsFile("ca.pem"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        both.Answer(200, "the file");
        both.Redirect(VersionServer::kPath, 302, c.to + file);
        const HttpResult result = Fetch(client, c.from + VersionServer::kPath);
        // Expected to be 1 in each pass, so the counts must start afresh for every row. The moved
        // file is counted separately, by its path.
        EXPECT_EQ(both.Requests(), 1);
        if (!c.error) {
            EXPECT_EQ(result.status, HttpResult::Ok) << result.error;
            EXPECT_EQ(result.body, "the file");
            EXPECT_EQ(both.Requests(file), 1);
        } else {
            EXPECT_EQ(result.status, HttpResult::NetworkError);
            EXPECT_EQ(result.error, c.error);
            // Neither the redirect's own body nor the file's may reach the caller when the
            // redirect is refused.
            EXPECT_TRUE(result.body.empty());
            EXPECT_EQ(both.Requests(file), 0) << "the plain address is never asked";
        }
    }
}

// The limit is inclusive: five redirects still reach /hops/0 and its body, while the sixth that
// /hops/6 needs ends the request as a network error, not as an HTTP 302.
TEST_F(CurlHttpClientTest, FollowsAtMostFiveRedirects) {
    CurlHttpClient client(queue);
    EXPECT_EQ(Fetch(client, Url("/hops/5")).body, "far away");
    const HttpResult tooFar = Fetch(client, Url("/hops/6"));
    EXPECT_EQ(tooFar.status, HttpResult::NetworkError);
    EXPECT_NE(tooFar.error.find("Maximum (5) redirects"), std::string::npos) << tooFar.error;
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsANetworkErrorWithCurlsText) {
    // Has to stay alive during the fetch, as it is what keeps the port refusing connections.
    RefusingPort refusing;
    CurlHttpClient client(queue);
    const HttpResult result = Fetch(client, "http://127.0.0.1:" + std::to_string(refusing.port) + "/");
    EXPECT_EQ(result.status, HttpResult::NetworkError);
    // No response was received, so there is no status to report and the code stays 0.
    EXPECT_EQ(result.httpCode, 0);
    // Leaves out the first letter so that both "Connect" and "connect" match in curl's text.
    EXPECT_NE(result.error.find("onnect"), std::string::npos) << result.error;
}

TEST_F(CurlHttpClientTest, ServerSlowerThanTheTotalTimeoutIsANetworkError) {
    CurlHttpClient client(queue);
    // Far below the ten seconds the slow route may hold its answer, so the timeout is sure to come
    // first.
    client.SetTotalTimeout(300ms);
    const HttpResult result = Fetch(client, Url("/slow"));
    EXPECT_EQ(result.status, HttpResult::NetworkError);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
    EXPECT_TRUE(result.body.empty());
}

TEST_F(CurlHttpClientTest, BodyOverTheCapAbortsTheTransfer) {
    struct Case {
        const char* path;
        bool fits;
    };
    // The cap itself is allowed: 1000 bytes pass and 1001 fail. Both kinds of route are tried
    // because one announces its length and the other shows its size only during the transfer.
    const Case cases[] = {
        {"/bytes/1000", true},   {"/bytes/1001", false},   {"/bytes/50000", false},
        {"/chunked/1000", true}, {"/chunked/1001", false}, {"/chunked/50000", false},
    };
    CurlHttpClient client(queue);
    client.SetMaxBodyBytes(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResult result = Fetch(client, Url(c.path));
        if (c.fits) {
            EXPECT_EQ(result.status, HttpResult::Ok);
            EXPECT_EQ(result.body.size(), 1000u);
        } else {
            EXPECT_EQ(result.status, HttpResult::NetworkError);
            EXPECT_EQ(result.error, "response body exceeds 1000 bytes");
            // The part received before the cap was passed is thrown away, so a caller can't
            // mistake a cut-off body for a whole one.
            EXPECT_TRUE(result.body.empty());
        }
    }
}

TEST_F(CurlHttpClientTest, FetchesOnlyHttpAndHttpsAddresses) {
    // The first three are refused as given. The last is an allowed address whose redirect leads to
    // a file, so it fails only if redirects are checked as well.
    const std::string urls[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(port) + "/",
        "dict://127.0.0.1:" + std::to_string(port) + "/",
        Url("/to-file"),
    };
    CurlHttpClient client(queue);
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const HttpResult result = Fetch(client, url);
        EXPECT_EQ(result.status, HttpResult::NetworkError);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.body.empty());
    }
}

TEST_F(CurlHttpClientTest, RequestsRunSideBySideAndEachGetsItsOwnBody) {
    CurlHttpClient client(queue);
    // Requests may finish in any order, so each result is stored with the size it asked for. The
    // size is captured by value because the loop variable is gone by the time the callbacks run.
    std::vector<std::pair<size_t, HttpResult>> results;
    for (size_t size = 1; size <= 5; ++size)
        client.Get(Url("/bytes/" + std::to_string(size)),
                   [&results, size](const HttpResult& result) { results.emplace_back(size, result); });
    ASSERT_TRUE(queue.WaitIdle(60s));
    // All five callbacks run here, one after another on this thread, so the shared vector needs no
    // lock.
    queue.Drain();
    ASSERT_EQ(results.size(), 5u);
    for (const auto& [size, result] : results) {
        EXPECT_EQ(result.status, HttpResult::Ok);
        EXPECT_EQ(result.body, std::string(size, 'x'));
    }
}

TEST_F(CurlHttpClientTest, DestroyingTheClientCancelsARequestInFlight) {
    std::vector<HttpResult> results;
    {
        CurlHttpClient client(queue);
        client.Get(Url("/slow"), [&](const HttpResult& result) { results.push_back(result); });
        // Waits until the server's handler has been entered, so the client is destroyed during a
        // transfer and not before it began. The lock is declared after the client and so is
        // released before the client's destructor runs.
        std::unique_lock lock(slowMutex);
        ASSERT_TRUE(slowChanged.wait_for(lock, 30s, [this] { return slowEntered; }));
    }
    // Zero without any WaitIdle: the destructor must have ended the request before it returned.
    // The callback itself still waits in the queue for Drain, so a cancelled request is answered
    // exactly once.
    EXPECT_EQ(queue.Outstanding(), 0);
    queue.Drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, HttpResult::NetworkError);
    EXPECT_EQ(results[0].error, "request cancelled");
}

TEST_F(CurlHttpClientTest, FacadeForwardsToTheInstalledClientAndFailsAtOnceWithoutOne) {
    std::vector<HttpResult> results;
    {
        CurlHttpClient client(queue);
        // Declared after the client, so it is uninstalled first and the facade never points at a
        // destroyed client.
        ServiceInstall<HttpClient> installed(&client);
        Http::Get(Url("/hello"), [&](const HttpResult& result) { results.push_back(result); });
        ASSERT_TRUE(queue.WaitIdle(60s));
    }
    // The client is gone by now; a finished result must still be delivered, as it lives in the
    // queue.
    queue.Drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].body, "hello body");

    // Counts only messages at error level; the comparison adds 1 or 0.
    int errors = 0;
    const int listener =
        Debug::AddListener([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    Http::Get(Url("/hello"), [&](const HttpResult& result) { results.push_back(result); });
    Http::Get(Url("/hello"), [&](const HttpResult& result) { results.push_back(result); });
    Debug::RemoveListener(listener);
    // No Drain comes before this, so without a client the callbacks must have run inside Get
    // itself. Callers have to be ready for a callback before the call returns.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].status, HttpResult::NetworkError);
    EXPECT_EQ(results[2].status, HttpResult::NetworkError);
    // Two failed calls but one logged error: the missing client is reported once and not for each
    // request.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(queue.Outstanding(), 0);
}

TEST_F(CurlHttpClientTest, HttpsIsVerifiedAgainstTheGivenCaBundleAndTheServersName) {
    VersionServer tls("127.0.0.1");
    VersionServer otherAddress("127.0.0.2");  // the same certificate, on a name it was not made for
    ASSERT_TRUE(tls.tlsRunning());
    tls.Answer(200, "over tls");
    otherAddress.Answer(200, "over tls");
    struct Case {
        std::string origin;
        std::string caFile;  // empty: the system's certificates
        const char* error;   // nullptr: fetched; else a piece of curl's text
    };
    std::vector<Case> cases = {
        {tls.HttpsOrigin("127.0.0.1"), VersionServer::TlsFile("ca.pem"), nullptr},
        {tls.HttpsOrigin("localhost"), VersionServer::TlsFile("ca.pem"), nullptr},
        {tls.HttpsOrigin("127.0.0.1"), VersionServer::TlsFile("stranger-ca.pem"), "certificate"},
        {tls.HttpsOrigin("127.0.0.1"), "", "certificate"},
        {tls.HttpsOrigin("127.0.0.1"), VersionServer::TlsFile("missing-ca.pem"), "certificate"},
    };
    if (otherAddress.tlsRunning())
        cases.push_back({otherAddress.HttpsOrigin("127.0.0.2"), VersionServer::TlsFile("ca.pem"), "name"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin + " trusting " + (c.caFile.empty() ? "the system" : c.caFile));
        // A new client for each row, so that no certificate setting or open connection from one
        // row can help the next.
        CurlHttpClient client(queue);
        client.SetCaFile(c.caFile);
        const HttpResult result = Fetch(client, c.origin + VersionServer::kPath);
        if (!c.error) {
            EXPECT_EQ(result.status, HttpResult::Ok) << result.error;
            EXPECT_EQ(result.body, "over tls");
        } else {
            EXPECT_EQ(result.status, HttpResult::NetworkError);
            // Only a word of curl's message is compared, because the full wording depends on the
            // TLS library it was built with.
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
            EXPECT_TRUE(result.body.empty());
        }
    }
    // The two fetched rows account for both requests. The refused ones end during the TLS
    // handshake, before a path is sent, and the second server keeps a count of its own.
    EXPECT_EQ(tls.Requests(), 2) << "only the verified connections got as far as a request";
}
