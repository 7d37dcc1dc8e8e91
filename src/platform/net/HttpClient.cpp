#include "platform/net/HttpClient.h"

#include <cctype>


namespace {

/// Stands in while no client is installed: every request fails at once.
class MissingHttpClient : public HttpClient {
public:
    void Get(const std::string&, Callback callback) override {
        HttpResult result;
        result.status = HttpResult::NetworkError;
        result.error = "no HTTP client installed";
        // Called directly, before Get returns, so callers must be ready for their callback to run
        // that early.
        if (callback) callback(result);
    }
};

/// The scheme of url in lower case, if it has "://" with something after it; else "".
std::string SchemeOf(const std::string& url) {
    const size_t end = url.find("://");
    if (end == std::string::npos || url.size() <= end + 3) return {};
    std::string scheme = url.substr(0, end);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

HttpClient& MissingService<HttpClient>::Fallback() {
    static MissingHttpClient missing;
    return missing;
}

void Http::Get(const std::string& url, HttpClient::Callback callback) {
    Service<HttpClient>::Get().Get(url, std::move(callback));
}

HttpResult HttpResult::Answered(const std::string& requested, const std::string& answeredFrom, long httpCode,
                                std::string body) {
    HttpResult result;
    result.httpCode = httpCode;
    // Checked before the status, so even a 200 is rejected here; the body is dropped but httpCode
    // stays.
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
