/*
 * Makes each request to its end inside Get: Perform blocks in mitosis_node_get, reads the JSON
 * text it returns and builds the result, which Get then posts to the queue. The body comes as
 * Base64 inside that JSON, since JSON text cannot carry arbitrary bytes as they are.
 */
#include "platform/drivers/web/NodeHttpClient.h"

#include <cstdlib>

#include "platform/core/Json.h"

// In WebDrivers.js.
extern "C" char* mitosis_node_get(const char* url, int timeoutMs, int maxBytes);

namespace {
// Each character adds 6 bits, and a byte is written as soon as 8 are there. Characters outside the
// alphabet, such as the padding "=", are skipped and leftover bits dropped: "TWE=" gives 19, 22
// and 4, which make the bytes 77 and 97, "Ma".
std::string FromBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        return c == '+' ? 62 : c == '/' ? 63 : -1;
    };
    std::string out;
    int bits = 0, buffer = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) continue;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

HttpResult Perform(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
    HttpResult result;
    if (!IsHttpAddress(url)) {
        result.error = "only http and https addresses are fetched";
        return result;
    }
    char* raw =
        mitosis_node_get(url.c_str(), static_cast<int>(timeout.count()), static_cast<int>(maxBodyBytes));
    // Parsing without exceptions: malformed text gives a value that is no object, so the lookups
    // below all yield end() and the request fails with an error text.
    const Json answer = Json::parse(raw, nullptr, false);
    std::free(raw);
    const auto error = answer.is_object() ? answer.find("error") : answer.end();
    const auto status = answer.is_object() ? answer.find("status") : answer.end();
    const auto body = answer.is_object() ? answer.find("body") : answer.end();
    const auto answeredFrom = answer.is_object() ? answer.find("url") : answer.end();
    // An "error" member wins over everything else. Without one, status, body and url must all be
    // there with the right types; {"status":200} alone is reported as no answer.
    if (error != answer.end() || status == answer.end() || !status->is_number_integer() ||
        body == answer.end() || !body->is_string() || answeredFrom == answer.end() ||
        !answeredFrom->is_string()) {
        result.error = error != answer.end() && error->is_string() ? error->get<std::string>()
                                                                   : "no answer from the request process";
        return result;
    }
    return HttpResult::Answered(url, answeredFrom->get<std::string>(), status->get<long>(),
                                FromBase64(body->get<std::string>()));
}
}  // namespace

void NodeHttpClient::Get(const std::string& url, Callback callback) {
    queue_.BeginWork();
    // The game stands still here until the request has ended or timed out.
    const HttpResult result = Perform(url, totalTimeout_, maxBodyBytes_);
    queue_.PostCompletion([callback = std::move(callback), result] {
        if (callback) callback(result);
    });
}
