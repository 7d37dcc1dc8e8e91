/*
 * Splits a time into calendar fields with the reentrant localtime_r or gmtime_r, which fill the
 * caller's struct, and formats them with strftime.
 */
#include "platform/core/ClockText.h"

namespace {
std::string Format(const std::tm& moment, const char* format) {
    char text[64];
    // strftime returns 0 when the text and its closing zero do not fit, so a result over 63
    // characters comes back empty.
    const size_t length = std::strftime(text, sizeof text, format, &moment);
    return std::string(text, length);
}
}  // namespace

std::string LocalClockText(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    return Format(local, format);
}

std::string UtcClockText(std::time_t when, const char* format) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    return Format(utc, format);
}
