/*
 * Sends each line through Write, which checks both switches, prints through spdlog and then calls
 * the listeners. One process-wide LogState holds everything: the switches are atomics read without
 * the lock, while the mutex guards the console flag and the listener table.
 */
#include "platform/core/Debug.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    std::atomic<bool> allowed{true};
    bool console = true;
    int nextListenerId = 1;
    std::map<int, Debug::Listener> listeners;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = std::make_shared<spdlog::logger>("mitosis", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    }
};

LogState& State() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (!s.enabled || !s.allowed) return;
    std::map<int, Debug::Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.console) {
            if (level == LogLevel::Error)
                s.logger->error("{}", message);
            else
                s.logger->info("{}", message);
        }
        // Copied under the lock and called after its release, so a listener may itself log or add
        // and remove listeners without deadlock. A listener removed in the meantime can therefore
        // still receive this line.
        listeners = s.listeners;
    }
    const std::string text(message);
    for (auto& [id, listener] : listeners) listener(level, text);
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Log, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }
void Debug::SetLogEnabled(bool enabled) { State().enabled = enabled; }
bool Debug::IsLogEnabled() { return State().enabled && State().allowed; }
void Debug::SetLogAllowed(bool allowed) { State().allowed = allowed; }

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not handed out again, so a stale id cannot remove a newer
    // listener.
    const int id = s.nextListenerId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Debug::SetConsoleOutput(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}
