#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <system_error>

#include "platform/core/Debug.h"

namespace {

struct Request {
    std::string url;
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds totalTimeout;
    std::size_t maxBodyBytes;
    const std::atomic<bool>* cancelling;
};

struct Transfer {
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancelling = nullptr;
};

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

int CheckCancel(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const Transfer& transfer = *static_cast<const Transfer*>(userData);
    return transfer.cancelling->load() ? 1 : 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK)
            Debug::LogError(std::string("Http: curl_global_init failed: ") + curl_easy_strerror(code));
    });
}

HttpResult Perform(const Request& request) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "cannot create a curl transfer";
        return result;
    }
    Transfer transfer;
    transfer.maxBodyBytes = request.maxBodyBytes;
    transfer.cancelling = request.cancelling;
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string userAgent = std::string("mitosis/") + MITOSIS_VERSION;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // Signals and worker threads do not mix.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK) {
        result.body = std::move(transfer.body);
        if (result.httpCode >= 400) {
            result.status = HttpResult::HttpError;
            result.error = "HTTP status " + std::to_string(result.httpCode);
        } else {
            result.status = HttpResult::Ok;
        }
        return result;
    }
    result.status = HttpResult::NetworkError;
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        result.error = "response body exceeds " + std::to_string(request.maxBodyBytes) + " bytes";
    else if (code == CURLE_ABORTED_BY_CALLBACK && request.cancelling->load())
        result.error = "request cancelled";
    else
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    return result;
}

}  // namespace

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue) : queue_(queue) {
    InitCurlOnce();
}

CurlHttpClient::~CurlHttpClient() {
    cancelling_ = true;
    for (Worker& worker : workers_) worker.thread.join();
}

void CurlHttpClient::Get(const std::string& url, Callback callback) {
    JoinFinishedWorkers();
    Request request{url, connectTimeout_, totalTimeout_, maxBodyBytes_, &cancelling_};
    auto finished = std::make_shared<std::atomic<bool>>(false);
    MainThreadQueue& queue = queue_;
    queue.BeginWork();
    try {
        std::thread thread([request, callback, finished, &queue] {
            HttpResult result = Perform(request);
            queue.PostCompletion([callback, result] {
                if (callback) callback(result);
            });
            *finished = true;
        });
        workers_.push_back(Worker{std::move(thread), finished});
    } catch (const std::system_error& error) {
        HttpResult result;
        result.error = std::string("cannot start a request thread: ") + error.what();
        Debug::LogError("Http: " + result.error);
        queue.PostCompletion([callback, result] {
            if (callback) callback(result);
        });
    }
}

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
