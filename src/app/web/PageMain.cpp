// mitosis in a web page: the page hands over its address's keys and values (index.html), of which
// the game takes those its command line knows ("?autoplay&seed=3" plays as --autoplay --seed=3);
// the assets and the font are the page's preloaded files, and the browser drives the frames. The
// page's replay of the play so far is at hand for its console and tests.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PageArguments.h"
#include "app/Runner.h"
#include "app/StartupTiming.h"
#include "app/StateDump.h"
#include "platform/Engine.h"

/// The game as the runner's dump shows it (without events), for the browser test and for anyone
/// at the page's console: JSON text, valid until the next call; "null" before the engine runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mitosis_state() {
    static std::string text;
    text = Engine::HasCurrent() ? StateDump::Build(Engine::Current(), {})
                                      .dump(-1, ' ', false, OrderedJson::error_handler_t::replace)
                                : "null";
    return text.c_str();
}

namespace {
Runner* pageRunner = nullptr;
}  // namespace

/// The play so far as a replay file (`mitosis --headless --replay FILE` plays it): text valid until
/// the next call; empty before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mitosis_replay() {
    static std::string text;
    text = pageRunner ? pageRunner->ReplaySoFar() : std::string();
    return text.c_str();
}

/// Ends the program with the status, so that the page hears of it (Module.onExit) and says why;
/// a plain return from main leaves a page's runtime running, and the canvas still.
[[noreturn]] void End(int status) {
    emscripten_force_exit(status);
    __builtin_unreachable();
}

int main(int argc, char** argv) {
    StartupTiming::MarkMain();
    const PageArguments page = SelectPageArguments({argv + 1, argv + argc});
    if (!page.ignored.empty()) std::cout << page.IgnoredLine() << '\n';
    std::vector<const char*> arguments = {argv[0]};
    for (const std::string& argument : page.arguments) arguments.push_back(argument.c_str());
    CommandLineResult parsed = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    if (!parsed.run) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        End(parsed.exitCode);
    }
    if (parsed.options.headless) {
        std::cerr << "mitosis: --headless: the page always plays in its canvas; node build-web/mitosis.js "
                     "--headless runs without one\n";
        End(2);
    }
    parsed.options.assetsDir = "/assets";
    // Lives as long as the page: the browser calls its frames after main has returned.
    pageRunner = new Runner(std::move(parsed.options));
    End(pageRunner->Run());
}
