// Scripted input for the runner: one step a line, `TIME VERB ARGS`, TIME in seconds of game time,
// `#` starts a comment. Verbs: down X Y, move X Y, up, tap X Y, tapobj NAME, click PATH,
// network offline|wifi|mobile, key escape|space|z|x, pause, resume, mute, tip TEXT, dump,
// dump-on panels, quit. X Y are screen pixels, origin top-left.
//
// A replay (a recorded run) is a script too: it opens with settings lines at time 0 (version,
// build, seed, screen, platform, scene, best-score, set KEY=VALUE, fps) that pin what the run
// depended on, and lists every frame's time with `T frames SEC[*N]...`. Only --replay reads
// those; a --script refuses them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

struct ScriptStep {
    enum class Verb { Down, Move, Up, Cancel, Tap, TapObject, Click, Network, Key, Pause, Resume, Mute, Tip, Dump,
                      DumpOnPanels, Quit };
    double time = 0;
    Verb verb = Verb::Dump;
    float x = 0, y = 0;
    std::string argument;  // object name, UI path, network state, key name or tip text
    int line = 0;
};

/// One settings line of a replay's header: `0 NAME VALUE` (VALUE unescaped; empty for fps).
struct ReplaySetting {
    std::string name;
    std::string value;
    int line = 0;
};

/// `count` frames of `seconds` each.
struct FrameRun {
    float seconds = 0;
    int64_t count = 1;
    std::string text;  ///< SEC as the line wrote it
};

/// A `frames` step: the times of the frames that start at game time `time`, in order.
struct FrameTimes {
    double time = 0;
    std::vector<FrameRun> runs;
    int line = 0;
};

struct Script {
    std::vector<ScriptStep> steps;  // in time order (steps with equal times keep file order)
    std::vector<ReplaySetting> settings;  // in file order
    std::vector<FrameTimes> frames;       // in file order, which is time order
    /// The number of the text's last line when it has no line end (a recording cut short), else 0.
    int cutShortLine = 0;

    /// Parses script text; on a fault returns none with one line naming the source, line and fault.
    static std::optional<Script> Parse(const std::string& text, const std::string& source, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);
};

/// A `key` step's key by its name (escape, space, z, x), and the name of a key a step can press
/// (none for any other).
std::optional<KeyCode> ScriptKey(std::string_view name);
const char* ScriptKeyName(KeyCode key);

/// An argument as a step line carries it: `\`, `#` and control bytes as `\xNN`, so that it stays
/// on its line and is not cut by a comment.
std::string EscapeStepArgument(std::string_view text);
/// The argument back; none when a `\` is not followed by `x` and two hexadecimal digits.
std::optional<std::string> UnescapeStepArgument(std::string_view text);
