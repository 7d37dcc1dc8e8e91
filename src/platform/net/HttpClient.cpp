#include "platform/net/HttpClient.h"

#include <cctype>

#include "platform/core/Debug.h"

namespace {

HttpClient* current = nullptr;
bool reportedMissing = false;

/// The scheme of url in lower case, if it has "://" with something after it; else "".
std::string SchemeOf(const std::string& url) {
    const size_t end = url.find("://");
    if (end == std::string::npos || url.size() <= end + 3) return {};
    std::string scheme = url.substr(0, end);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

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

HttpResult HttpResult::Answered(const std::string& requested, const std::string& answeredFrom, long httpCode,
                                std::string body) {
    HttpResult result;
    result.httpCode = httpCode;
    if (IsHttpsAddress(requested) && !IsHttpsAddress(answeredFrom)) {
        result.status = NetworkError;
        result.error = kInsecureRedirect;
        return result;
    }
    result.body = std::move(body);
    if (httpCode < 200 || httpCode > 299) {
        result.status = HttpError;
        result.error = "HTTP status " + std::to_string(httpCode);
    } else {
        result.status = Ok;
    }
    return result;
}

bool IsHttpAddress(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https";
}

bool IsHttpsAddress(const std::string& url) {
    return SchemeOf(url) == "https";
}
