// The diagnostic log: plain and error lines, one global on/off switch, and listeners
// (the headless runner records every line as an event of its dumps). spdlog writes the lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Log, Error };

class Debug {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    /// The game's switch: when off, nothing is written and no listener hears anything.
    static void SetLogEnabled(bool enabled);
    /// Whether lines are written now: the game's switch is on and the app allows the log.
    static bool IsLogEnabled();
    /// The app's own switch (its log setting), above the game's: while it is off, the game's
    /// switch cannot turn the log on. On unless set.
    static void SetLogAllowed(bool allowed);

    /// Adds a listener for every line written while the log is on; returns its id.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Sends lines to stderr (default) or nowhere (quiet tests and benchmarks).
    static void SetConsoleOutput(bool enabled);
};
