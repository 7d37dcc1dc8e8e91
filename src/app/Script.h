// Scripted input for the runner: one step a line, `TIME VERB ARGS`, TIME in seconds of game time,
// `#` starts a comment. Verbs: down X Y, move X Y, up, tap X Y, tapobj NAME, click PATH,
// network offline|wifi|mobile, dump, dump-on panels, quit. X Y are screen pixels, origin top-left.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptStep {
    enum class Verb { Down, Move, Up, Tap, TapObject, Click, Network, Dump, DumpOnPanels, Quit };
    double time = 0;
    Verb verb = Verb::Dump;
    float x = 0, y = 0;
    std::string argument;  // object name, UI path or network state
    int line = 0;
};

struct Script {
    std::vector<ScriptStep> steps;  // in time order (steps with equal times keep file order)

    /// Parses script text; on a fault returns none with one line naming the source, line and fault.
    static std::optional<Script> Parse(const std::string& text, const std::string& source, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);
};
