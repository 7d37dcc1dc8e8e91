/*
 * Runs GETs through emscripten's fetch and turns each outcome into an HttpResult posted to the
 * queue. Get hands a heap-allocated Request to the fetch as its userData; Finished takes it back,
 * builds the result, posts the callback and deletes the Request. The set running_ decides who
 * closes a fetch: Finished closes the ones it can still erase from the set, the destructor the
 * ones it has erased itself.
 */
#include "platform/drivers/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <string>

// In WebDrivers.js.
extern "C" char* mitosis_fetch_answered_from(unsigned id);

// The body cap is copied per request, so a later SetMaxBodyBytes does not change the limit of one
// already running.
struct FetchHttpClient::Request {
    FetchHttpClient* client;
    std::string url;
    std::size_t maxBodyBytes;
    Callback callback;
};

namespace {
/// The address the browser's answer came from, after the redirects it followed by itself.
std::string AnsweredFrom(const emscripten_fetch_t& fetch) {
    // The string is allocated on the JavaScript side and owned by this function, which copies and
    // frees it; null becomes an empty address.
    char* raw = mitosis_fetch_answered_from(fetch.id);
    std::string url = raw ? raw : "";
    std::free(raw);
    return url;
}

HttpResult ResultOf(const emscripten_fetch_t& fetch, const std::string& url, std::size_t maxBodyBytes,
                    bool cancelled) {
    HttpResult result;
    result.httpCode = fetch.status;
    if (cancelled) {
        // A cancelled request counts as unanswered, whatever status the closed fetch carries.
        result.httpCode = 0;
        result.error = "request cancelled";
    } else if (fetch.numBytes > maxBodyBytes) {
        // The status stays in httpCode here. With the default cap a body of 1048576 bytes passes
        // and one of 1048577 fails.
        result.error = "response body exceeds " + std::to_string(maxBodyBytes) + " bytes";
    } else if (fetch.status == 0) {
        // The browser tells no more than this: offline, refused, timed out or held back by CORS.
        result.error = "no response (network down, time-out, or a server without CORS headers)";
    } else {
        // The body is built from pointer and length, so zero bytes inside it survive; a null data
        // pointer stands for an empty body.
        return HttpResult::Answered(
            url, AnsweredFrom(fetch), fetch.status,
            std::string(fetch.data ? fetch.data : "", static_cast<std::size_t>(fetch.numBytes)));
    }
    return result;  // NetworkError
}
}  // namespace

FetchHttpClient::FetchHttpClient(MainThreadQueue& queue) : queue_(queue) {}

FetchHttpClient::~FetchHttpClient() {
    cancelling_ = true;
    // Closing a running fetch calls its error handler at once, which posts the cancellation.
    while (!running_.empty()) {
        emscripten_fetch_t* fetch = *running_.begin();
        // Taken out of the set before the close: Finished, called from within that close, then
        // finds nothing to erase and does not close the fetch a second time.
        running_.erase(fetch);
        emscripten_fetch_close(fetch);
    }
}

void FetchHttpClient::Get(const std::string& url, Callback callback) {
    // Begun before the address check, because a refused address also ends in a posted completion.
    queue_.BeginWork();
    if (!IsHttpAddress(url)) {
        HttpResult result;
        result.error = "only http and https addresses are fetched";
        queue_.PostCompletion([callback, result] {
            if (callback) callback(result);
        });
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned>(totalTimeout_.count());
    attributes.userData = new Request{this, url, maxBodyBytes_, std::move(callback)};
    // One handler serves both outcomes, since ResultOf goes by the status: a 404 arrives through
    // onerror but is still an answer with its code and body.
    attributes.onsuccess = Finished;
    attributes.onerror = Finished;
    if (emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str())) running_.insert(fetch);
}

void FetchHttpClient::Finished(emscripten_fetch_t* fetch) {
    Request* request = static_cast<Request*>(fetch->userData);
    FetchHttpClient& client = *request->client;
    // Copies what it needs out of the fetch and the request, so it must come before the callback
    // is moved, the request deleted and the fetch closed.
    const HttpResult result = ResultOf(*fetch, request->url, request->maxBodyBytes, client.cancelling_);
    client.queue_.PostCompletion([callback = std::move(request->callback), result] {
        if (callback) callback(result);
    });
    delete request;
    // A fetch that the destructor is closing is freed by that close.
    if (client.running_.erase(fetch) == 1) emscripten_fetch_close(fetch);
}
