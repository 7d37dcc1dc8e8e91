// HTTP GET for the game (the version check): a request runs in the background and its result is
// handed to the main loop. HttpClient is the driver interface (Service<HttpClient>), Http the
// static facade the game calls; the app installs the driver at start-up.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Service.h"

struct HttpResult {
    enum Status { Ok, HttpError, NetworkError };
    /// Ok: a 2xx response; HttpError: any other status once the redirects are followed (body
    /// kept); NetworkError: no response, or one the client does not believe.
    Status status = NetworkError;
    long httpCode = 0;
    std::string body;
    /// What went wrong, for NetworkError (the transport's own text) and HttpError.
    std::string error;

    /// The error of an https request that ended up on another scheme.
    static constexpr const char* kInsecureRedirect = "an https request was redirected to http: not followed";

    /// The result of the response with that status that `answeredFrom` gave to a request for
    /// `requested` (the same address unless redirects were followed): Ok for 200 to 299, else
    /// HttpError "HTTP status N"; a NetworkError kInsecureRedirect when the request was for https
    /// and the answer did not come over https.
    static HttpResult Answered(const std::string& requested, const std::string& answeredFrom, long httpCode,
                               std::string body);
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;
    /// Starts a GET of url; callback runs later on the main thread with the result.
    virtual void Get(const std::string& url, Callback callback) = 0;
};

/// With no client installed, requests fail: each calls back at once with a NetworkError.
template <>
struct MissingService<HttpClient> {
    static constexpr const char* kError = "Http: no HTTP client installed; requests fail";
    static HttpClient& Fallback();
};

class Http {
public:
    /// Starts a GET on the installed client.
    static void Get(const std::string& url, HttpClient::Callback callback);
};

/// True for an http:// or https:// address (any case) with something after the scheme: the only
/// addresses the clients fetch.
bool IsHttpAddress(const std::string& url);

/// True for an https:// address (any case) with something after the scheme. A request for one
/// follows redirects only to https; a request for http follows them to http and https.
bool IsHttpsAddress(const std::string& url);
