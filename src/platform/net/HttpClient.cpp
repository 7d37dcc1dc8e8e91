#include "platform/net/HttpClient.h"

#include <cctype>

#include "platform/core/Debug.h"

namespace {

HttpClient* current = nullptr;
bool reportedMissing = false;

}  // namespace

void Http::Use(HttpClient* client) {
    current = client;
    reportedMissing = false;
}

HttpClient* Http::Current() {
    return current;
}

void Http::Get(const std::string& url, HttpClient::Callback callback) {
    if (current != nullptr) {
        current->Get(url, std::move(callback));
        return;
    }
    if (!reportedMissing) {
        reportedMissing = true;
        Debug::LogError("Http: no HTTP client installed; requests fail");
    }
    HttpResult result;
    result.status = HttpResult::NetworkError;
    result.error = "no HTTP client installed";
    if (callback) callback(result);
}

HttpResult HttpResult::Answered(long httpCode, std::string body) {
    HttpResult result;
    result.httpCode = httpCode;
    result.body = std::move(body);
    if (httpCode >= 400) {
        result.status = HttpError;
        result.error = "HTTP status " + std::to_string(httpCode);
    } else {
        result.status = Ok;
    }
    return result;
}

bool IsHttpAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find("://"));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3;
}
