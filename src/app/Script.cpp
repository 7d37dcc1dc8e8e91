/*
 * Turns script text into time-ordered steps, replay settings and frame times, and holds the
 * escaping that carries free text on one line. Parsing goes line by line: the comment is cut, the
 * time and verb are read, and the verb decides whether the line becomes a setting, a run of frame
 * times or a step. The first bad line ends the parse with an error that names it, so a caller gets
 * a whole script or none. Settings must come before the other lines, and ordinary steps are sorted
 * by time at the end.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Printable.h"

namespace {

/// A word of the script as an error line quotes it: control bytes escaped, a long run of garbage cut.
std::string Quoted(const std::string& word) {
    return "'" + Printable(word) + "'";
}

// Carriage returns go too, so a file with CRLF line ends parses like one with LF. A line of blanks
// alone gives an empty string.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// The whole word must be one finite number: `1.5x`, `inf` and an empty word are refused.
// from_chars ignores the locale, so the decimal sign is a dot on every system.
bool ParseNumber(const std::string& word, double& out) {
    const char* first = word.data();
    const char* last = first + word.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

// Read in both directions, by ScriptKey from the name and by ScriptKeyName from the key. The error
// text of the `key` step lists the names by hand and has to follow a change here.
constexpr std::pair<KeyCode, const char*> kKeyNames[] = {
    {KeyCode::Escape, "escape"}, {KeyCode::Space, "space"}, {KeyCode::Z, "z"}, {KeyCode::X, "x"}};

// A new verb needs a row here, a case in Parse's switch that checks its arguments and a case in
// ScriptPlayer::Apply.
const std::map<std::string, ScriptStep::Verb>& Verbs() {
    using V = ScriptStep::Verb;
    static const std::map<std::string, V> verbs = {
        {"down", V::Down},      {"move", V::Move},       {"up", V::Up},           {"cancel", V::Cancel}, {"tap", V::Tap},
        {"tapobj", V::TapObject}, {"click", V::Click},   {"network", V::Network}, {"key", V::Key},
        {"pause", V::Pause},    {"resume", V::Resume},   {"mute", V::Mute},       {"tip", V::Tip},
        {"dump", V::Dump},      {"dump-on", V::DumpOnPanels}, {"quit", V::Quit}};
    return verbs;
}

/// The settings a replay opens with; every one but `fps` takes a value.
bool IsReplaySetting(const std::string& verb) {
    static const char* const names[] = {"version", "build",      "seed", "screen", "platform",
                                        "scene",   "best-score", "set",  "fps"};
    return std::find(std::begin(names), std::end(names), verb) != std::end(names);
}

/// The frame times of a `frames` step: `SEC` or `SEC*COUNT` words, each SEC a frame time the
/// runner accepts (0.0001 to 0.1 s, as a float) and COUNT a whole number from 1.
std::optional<std::vector<FrameRun>> ParseFrameRuns(const std::string& rest) {
    std::istringstream words(rest);
    std::vector<FrameRun> runs;
    for (std::string word; words >> word;) {
        // Without a star this is npos, so substr takes the whole word and the count keeps its
        // default of 1: `0.016*3 0.02` gives a run of 3 frames and a run of 1.
        const size_t star = word.find('*');
        double seconds = 0;
        if (!ParseNumber(word.substr(0, star), seconds)) return std::nullopt;
        FrameRun run;
        run.seconds = static_cast<float>(seconds);
        run.text = word.substr(0, star);
        // Compared after the cast to float, so a written 0.1 becomes exactly the bound 0.1f and
        // passes.
        if (!(run.seconds >= 1e-4f && run.seconds <= 0.1f)) return std::nullopt;
        if (star != std::string::npos) {
            const std::string count = word.substr(star + 1);
            auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), run.count);
            // Refuses `0.02*`, `0.02*0` and `0.02*3x`, and a count too large for 64 bits.
            if (count.empty() || ec != std::errc() || ptr != count.data() + count.size() || run.count < 1)
                return std::nullopt;
        }
        runs.push_back(run);
    }
    if (runs.empty()) return std::nullopt;
    return runs;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, const std::string& source, std::string& error) {
    Script script;
    bool stepsBegun = false;  // a replay's settings come before every other line
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The comment is cut before any word is read, so a `#` inside an argument ends the line as
        // well; text that holds one has to come as `\x23`.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = Printable(source) + ":" + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string timeWord, verbWord;
        words >> timeWord >> verbWord;
        ScriptStep step;
        step.line = lineNo;
        if (!ParseNumber(timeWord, step.time) || step.time < 0)
            return fail("expected a time in seconds (>= 0) first, got " + Quoted(timeWord));
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);

        if (IsReplaySetting(verbWord)) {
            if (step.time != 0 || stepsBegun)
                return fail("the replay setting " + Quoted(verbWord) + " belongs at time 0, before every step");
            // Each `set` line carries its own KEY=VALUE, so several may stand in one header; a
            // second line of another setting would contradict the first.
            const bool repeatable = verbWord == "set";
            for (const ReplaySetting& earlier : script.settings)
                if (!repeatable && earlier.name == verbWord)
                    return fail("the replay setting " + Quoted(verbWord) + " is given twice");
            if (verbWord == "fps" ? !rest.empty() : rest.empty())
                return fail(Quoted(verbWord) + (verbWord == "fps" ? " takes no value, got " + Quoted(rest)
                                                                  : std::string(" needs a value")));
            std::optional<std::string> value = UnescapeStepArgument(rest);
            if (!value) return fail("a bad \\x escape in " + Quoted(rest));
            script.settings.push_back({verbWord, *value, lineNo});
            continue;
        }
        // Reached by `frames` lines as well as ordinary steps, so a setting after either kind is
        // refused, even at time 0.
        stepsBegun = true;
        if (verbWord == "frames") {
            std::optional<std::vector<FrameRun>> runs = ParseFrameRuns(rest);
            if (!runs)
                return fail("'frames' takes frame times SEC or SEC*COUNT (0.0001 to 0.1 s, COUNT from 1), got " +
                            Quoted(rest));
            // Equal times pass. Unlike the ordinary steps, these are not sorted afterwards, so
            // their order is settled here.
            if (!script.frames.empty() && step.time < script.frames.back().time)
                return fail("'frames' steps must come in time order");
            script.frames.push_back({step.time, std::move(*runs), lineNo});
            continue;
        }
        auto verb = Verbs().find(verbWord);
        if (verb == Verbs().end()) return fail("unknown verb " + Quoted(verbWord));
        step.verb = verb->second;

        using V = ScriptStep::Verb;
        switch (step.verb) {
            case V::Down:
            case V::Move:
            case V::Tap: {
                // A missing number leaves its string empty, which ParseNumber refuses. A third
                // word lands in `extra`, so `tap 10 20 30` is an error and not a tap at 10, 20.
                std::istringstream xy(rest);
                std::string xs, ys, extra;
                xy >> xs >> ys >> extra;
                double x, y;
                if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !extra.empty())
                    return fail(Quoted(verbWord) + " takes two numbers X Y (screen pixels), got " +
                                Quoted(rest));
                step.x = static_cast<float>(x);
                step.y = static_cast<float>(y);
                break;
            }
            case V::TapObject:
            case V::Click:
                if (rest.empty())
                    return fail(Quoted(verbWord) + " needs " +
                                (step.verb == V::Click ? "a UI path" : "an object name"));
                // The whole rest of the line is the name, inner spaces included. It is taken as
                // written, while tip texts and setting values are unescaped.
                step.argument = rest;
                break;
            case V::Network:
                if (rest != "offline" && rest != "wifi" && rest != "mobile")
                    return fail("'network' takes offline, wifi or mobile, got " + Quoted(rest));
                step.argument = rest;
                break;
            case V::Key:
                if (!ScriptKey(rest))
                    return fail("'key' takes escape, space, z or x, got " + Quoted(rest));
                step.argument = rest;
                break;
            case V::Tip: {
                std::optional<std::string> tip = UnescapeStepArgument(rest);
                if (rest.empty() || !tip) return fail("'tip' needs its text (with \\xNN escapes), got " + Quoted(rest));
                step.argument = *tip;
                break;
            }
            case V::DumpOnPanels:
                if (rest != "panels") return fail("'dump-on' takes 'panels', got " + Quoted(rest));
                break;
            case V::Pause:
            case V::Resume:
            case V::Mute:
            case V::Up:
            case V::Cancel:
            case V::Dump:
            case V::Quit:
                if (!rest.empty()) return fail(Quoted(verbWord) + " takes no arguments, got " + Quoted(rest));
                break;
        }
        script.steps.push_back(step);
    }
    // getline returns a last line with or without its line end, so the missing one shows only in
    // the text itself. That line has been parsed like the others by now.
    if (!text.empty() && text.back() != '\n') script.cutShortLine = lineNo;
    // ScriptPlayer stops at the first step that is not due, so without the sort a late step would
    // hold back earlier ones written below it.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    return script;
}

// Reads the whole file at once and passes its path on as the source that Parse's error lines name.
std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = Printable(path) + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::string EscapeStepArgument(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Unsigned, because a byte from 0x80 up would be negative in a signed char: it would pass
        // for a control byte and index the hex table below zero. Such bytes, as in UTF-8 text, go
        // through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        // A space at either end would be trimmed off the line.
        const bool edgeSpace = c == ' ' && (i == 0 || i + 1 == text.size());
        if (byte < 0x20 || byte == 0x7f || c == '#' || c == '\\' || edgeSpace) {
            out += "\\x";
            // The high half comes first: `#` is 0x23, so it gives `2`, then `3`.
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapeStepArgument(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // The backslash needs three more characters after it. In the four characters `\x23` the
        // last index is 3, which just fits.
        if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
        const int high = HexDigit(text[i + 2]), low = HexDigit(text[i + 3]);
        if (high < 0 || low < 0) return std::nullopt;
        // For `\x23` this is 2 * 16 + 3 = 35, the code of `#`.
        out += static_cast<char>(high * 16 + low);
        // Moves to the second digit; the loop's own step then leaves the escape.
        i += 3;
    }
    return out;
}

std::optional<KeyCode> ScriptKey(std::string_view name) {
    for (const auto& [key, keyName] : kKeyNames)
        if (name == keyName) return key;
    return std::nullopt;
}

const char* ScriptKeyName(KeyCode key) {
    for (const auto& [known, keyName] : kKeyNames)
        if (key == known) return keyName;
    return nullptr;
}
