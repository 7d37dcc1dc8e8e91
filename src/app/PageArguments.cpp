/*
 * Sorts the address's keys into options and unknown keys in one pass, keeping the address's order
 * in both lists; the log line is built later from the unknown ones.
 */
#include "app/PageArguments.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "platform/core/Printable.h"

namespace {
/// The most keys the log line names; it counts the others.
constexpr size_t kShownKeys = 8;
}  // namespace

PageArguments SelectPageArguments(const std::vector<std::string>& keysAndValues) {
    PageArguments page;
    for (size_t i = 0; i < keysAndValues.size(); i += 2) {
        const std::string& key = keysAndValues[i];
        const std::string value = i + 1 < keysAndValues.size() ? keysAndValues[i + 1] : std::string();
        // An empty value gives the bare option, without "=". A repeated option is passed on each
        // time, whereas an unknown key is kept once.
        if (IsCommandLineOption(key)) {
            // One argument, so that a value starting with "-" stays the value.
            page.arguments.push_back("--" + key + (value.empty() ? "" : "=" + value));
        } else if (std::find(page.ignored.begin(), page.ignored.end(), key) == page.ignored.end()) {
            page.ignored.push_back(key);
        }
    }
    return page;
}

std::string PageArguments::IgnoredLine() const {
    if (ignored.empty()) return "";
    std::string line = "mitosis: the page's address has keys the game does not know, left out:";
    for (size_t i = 0; i < ignored.size() && i < kShownKeys; ++i) line += " '" + Printable(ignored[i]) + "'";
    // Ten unknown keys give eight names "and 2 more".
    if (ignored.size() > kShownKeys) line += " and " + std::to_string(ignored.size() - kShownKeys) + " more";
    return line;
}
