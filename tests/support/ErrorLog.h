// Test support: collects the error lines the log writes while it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Debug.h"

// A listener held from constructor to destructor filters log lines by level into one list, which
// tests search or count.
class ErrorLog {
public:
    ErrorLog() {
        id_ = Debug::AddListener([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) lines.push_back(line);
        });
    }
    ~ErrorLog() { Debug::RemoveListener(id_); }
    // The listener captures this, and a copy's destructor would remove the original's listener
    // through the shared id_.
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    // An empty text matches once any line is held.
    bool Mentions(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int count() const { return static_cast<int>(lines.size()); }

    std::vector<std::string> lines;

private:
    int id_ = 0;
};
