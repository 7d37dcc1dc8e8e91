/*
 * Fetches an address with a run-time loaded libcurl on one worker thread per request. Get loads
 * the library, joins workers that are done, copies the current settings into a Request and starts
 * a thread; that thread runs Perform and posts the outcome to the queue, where the callback is
 * called. Inside Perform, curl calls back into WriteBody for data and CheckCancel for progress,
 * both working on one Transfer. The client and its workers share only the cancelling flag and one
 * finished flag per worker, so the destructor has to join the threads before these members go.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <system_error>

#include "platform/core/Debug.h"

namespace {

// A snapshot of the client's settings for one transfer. The worker owns its copy, so a setter
// called on the main thread meanwhile cannot disturb it; only cancelling points back into the
// client, which is valid because the destructor joins the workers.
struct Request {
    std::string url;
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds totalTimeout;
    std::size_t maxBodyBytes;
    std::string caFile;  ///< empty: the system's certificates
    const std::atomic<bool>* cancelling;
};

// What the curl callbacks share with Perform. It lives on Perform's stack and outlasts the curl
// handle that points to it.
struct Transfer {
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancelling = nullptr;
};

// Collects the body piece by piece and refuses the piece that would pass the cap, without storing
// any of it. With a cap of 1000 and 900 bytes held, 100 more are accepted and 101 are not.
// tooLarge lets Perform tell this stop from other write errors.
size_t WriteBody(char* data, size_t size, size_t count, void* userData) {
    Transfer& transfer = *static_cast<Transfer*>(userData);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.tooLarge = true;
        return 0;  // Anything short of `bytes` makes curl stop with a write error.
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero return makes curl give up with CURLE_ABORTED_BY_CALLBACK, which is how the
// destructor's flag reaches a running transfer.
int CheckCancel(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const Transfer& transfer = *static_cast<const Transfer*>(userData);
    return transfer.cancelling->load() ? 1 : 0;
}

/// libcurl, loaded on the first request rather than at start-up: it brings some thirty libraries
/// with it, and most runs never make a request.
struct Curl {
    CURLcode (*global_init)(long) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    std::string error;  ///< why it could not be loaded; empty once it is usable
};

// F is deduced from the Curl field, and the cast takes it on trust: a field's type must match the
// exported function's signature, since neither the compiler nor dlsym can check it.
template <typename F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

/// Loads libcurl once, on the main thread (curl's global set-up is not thread-safe).
const Curl& LoadCurl() {
    static Curl curl;
    static std::once_flag once;
    // A failure is final: the block is not run again, and each later request reports the same
    // error. The fields are written only here, before Get starts a thread, so workers read them
    // without a lock. The library is not closed, because the bound pointers lead into it.
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            curl.error = std::string("libcurl is not available: ") + (why ? why : "cannot load libcurl.so.4");
        } else if (!Bind(library, "curl_global_init", curl.global_init) ||
                   !Bind(library, "curl_easy_strerror", curl.easy_strerror) ||
                   !Bind(library, "curl_easy_init", curl.easy_init) ||
                   !Bind(library, "curl_easy_setopt", curl.easy_setopt) ||
                   !Bind(library, "curl_easy_perform", curl.easy_perform) ||
                   !Bind(library, "curl_easy_getinfo", curl.easy_getinfo) ||
                   !Bind(library, "curl_easy_cleanup", curl.easy_cleanup)) {
            curl.error = "libcurl.so.4 lacks a function the game needs";
        } else if (const CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            curl.error = std::string("curl_global_init failed: ") + curl.easy_strerror(code);
        }
        if (!curl.error.empty()) Debug::LogError("Http: " + curl.error);
    });
    return curl;
}

// Runs one transfer from start to end on the worker thread, blocking until it is done. The early
// returns rely on HttpResult starting out as a NetworkError.
HttpResult Perform(const Curl& lib, const Request& request) {
    HttpResult result;
    if (!lib.error.empty()) {
        result.error = lib.error;
        return result;
    }
    CURL* curl = lib.easy_init();
    if (curl == nullptr) {
        result.error = "cannot create a curl transfer";
        return result;
    }
    Transfer transfer;
    transfer.maxBodyBytes = request.maxBodyBytes;
    transfer.cancelling = request.cancelling;
    // Starts empty so that the end of this function can tell whether curl wrote a message; it must
    // stay in place until easy_cleanup.
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string userAgent = std::string("mitosis/") + MITOSIS_VERSION;

    // easy_setopt is variadic, so nothing converts its arguments: numbers have to be passed as
    // long or curl_off_t exactly as the option expects, hence the L suffixes and the casts.
    lib.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // Signals and worker threads do not mix.
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // What starts out over https stays on https; a plain http request may move to either.
    const bool secure = IsHttpsAddress(request.url);
    lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) {
        // Only this bundle: the built-in certificate folder is switched off with it.
        lib.easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
        lib.easy_setopt(curl, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    // Lets curl refuse a body whose announced length is over the cap; WriteBody counts what really
    // arrives.
    lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    lib.easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    lib.easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only with this switched off; without it a cancel would go
    // unnoticed.
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = lib.easy_perform(curl);
    // Asked for after failures too, so a NetworkError can still carry the status of a response
    // that did arrive.
    lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
    // The address of the last answer; after a refused redirect, the address refused.
    const char* lastUrl = nullptr;
    lib.easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &lastUrl);
    // Copied before the clean-up, because lastUrl points to memory the handle owns.
    const std::string answeredFrom = lastUrl ? lastUrl : "";
    lib.easy_cleanup(curl);

    if (code == CURLE_OK)
        return HttpResult::Answered(request.url, answeredFrom, result.httpCode, std::move(transfer.body));
    result.status = HttpResult::NetworkError;
    // IsHttpAddress accepts both schemes, so the two tests together mean plain http. A redirect to
    // some other scheme falls through to curl's own text.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && secure && IsHttpAddress(answeredFrom) &&
        !IsHttpsAddress(answeredFrom))
        result.error = HttpResult::kInsecureRedirect;
    else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        result.error = "response body exceeds " + std::to_string(request.maxBodyBytes) + " bytes";
    else if (code == CURLE_ABORTED_BY_CALLBACK && request.cancelling->load())
        result.error = "request cancelled";
    else
        result.error = errorText[0] != '\0' ? errorText : lib.easy_strerror(code);
    return result;
}

}  // namespace

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue) : queue_(queue) {}

CurlHttpClient::~CurlHttpClient() {
    // Set before the joins, otherwise each join could wait for its request's full time-out.
    cancelling_ = true;
    for (Worker& worker : workers_) worker.thread.join();
}

void CurlHttpClient::Get(const std::string& url, Callback callback) {
    const Curl& lib = LoadCurl();
    JoinFinishedWorkers();
    Request request{url, connectTimeout_, totalTimeout_, maxBodyBytes_, caFile_, &cancelling_};
    // Shared by the thread and its Worker entry, so the thread needs no access to the list, which
    // the main thread alone changes.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    MainThreadQueue& queue = queue_;
    // Comes before the thread starts, so that the worker's PostCompletion cannot overtake it; the
    // catch block posts as well, to answer this call when no thread could be started.
    queue.BeginWork();
    try {
        // Captures the queue itself and copies of the rest, not the client; the flag is set last,
        // after posting, so a join that follows it hardly waits.
        std::thread thread([&lib, request, callback, finished, &queue] {
            HttpResult result = Perform(lib, request);
            queue.PostCompletion([callback, result] {
                if (callback) callback(result);
            });
            *finished = true;
        });
        workers_.push_back(Worker{std::move(thread), finished});
    } catch (const std::system_error& error) {
        // Reported through the queue like any other result, so the callback does not run inside
        // Get.
        HttpResult result;
        result.error = std::string("cannot start a request thread: ") + error.what();
        Debug::LogError("Http: " + result.error);
        queue.PostCompletion([callback, result] {
            if (callback) callback(result);
        });
    }
}

// Runs at each Get, so finished threads do not pile up; those left over are joined by the
// destructor. The join must precede the erase, since destroying a joinable std::thread ends the
// program.
void CurlHttpClient::JoinFinishedWorkers() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}
