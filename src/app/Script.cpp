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

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

bool ParseNumber(const std::string& word, double& out) {
    const char* first = word.data();
    const char* last = first + word.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

const std::map<std::string, ScriptStep::Verb>& Verbs() {
    using V = ScriptStep::Verb;
    static const std::map<std::string, V> verbs = {
        {"down", V::Down},      {"move", V::Move},       {"up", V::Up},           {"tap", V::Tap},
        {"tapobj", V::TapObject}, {"click", V::Click},   {"network", V::Network}, {"dump", V::Dump},
        {"dump-on", V::DumpOnPanels}, {"quit", V::Quit}};
    return verbs;
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, const std::string& source, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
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
        auto verb = Verbs().find(verbWord);
        if (verb == Verbs().end()) return fail("unknown verb " + Quoted(verbWord));
        step.verb = verb->second;
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);

        using V = ScriptStep::Verb;
        switch (step.verb) {
            case V::Down:
            case V::Move:
            case V::Tap: {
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
                step.argument = rest;
                break;
            case V::Network:
                if (rest != "offline" && rest != "wifi" && rest != "mobile")
                    return fail("'network' takes offline, wifi or mobile, got " + Quoted(rest));
                step.argument = rest;
                break;
            case V::DumpOnPanels:
                if (rest != "panels") return fail("'dump-on' takes 'panels', got " + Quoted(rest));
                break;
            case V::Up:
            case V::Dump:
            case V::Quit:
                if (!rest.empty()) return fail(Quoted(verbWord) + " takes no arguments, got " + Quoted(rest));
                break;
        }
        script.steps.push_back(step);
    }
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    return script;
}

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
