// HTTP GET for the game (the version check): a request runs in the background and its result is
// handed to the main loop. HttpClient is the driver interface, Http the static facade the game
// calls; the engine installs the driver at start-up.
#pragma once

#include <functional>
#include <string>

struct HttpResult {
    enum Status { Ok, HttpError, NetworkError };
    /// Ok: a response below 400; HttpError: 400 or above (body kept); NetworkError: no response.
    Status status = NetworkError;
    long httpCode = 0;
    std::string body;
    /// What went wrong, for NetworkError (the transport's own text) and HttpError.
    std::string error;

    /// The result of a response with that status: Ok below 400, else HttpError, "HTTP status N".
    static HttpResult Answered(long httpCode, std::string body);
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;
    /// Starts a GET of url; callback runs later on the main thread with the result.
    virtual void Get(const std::string& url, Callback callback) = 0;
};

class Http {
public:
    /// Installs the client every request goes to; nullptr uninstalls. Not owned.
    static void Use(HttpClient* client);
    static HttpClient* Current();

    /// With no client installed, logs one error and calls back at once with a NetworkError.
    static void Get(const std::string& url, HttpClient::Callback callback);
};

/// True for an http:// or https:// address (any case) with something after the scheme: the only
/// addresses the clients fetch.
bool IsHttpAddress(const std::string& url);
