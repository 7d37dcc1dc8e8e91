// mitosis in a web page: the page hands over the arguments from its address ("?autoplay&seed=3"
// becomes --autoplay --seed 3), the assets and the font are the page's preloaded files, and the
// browser drives the frames. The page's replay of the play so far is at hand for its console and
// tests.
#include <emscripten.h>

#include <iostream>
#include <string>

#include "app/CommandLine.h"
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

int main(int argc, char** argv) {
    StartupTiming::MarkMain();
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.run) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    parsed.options.assetsDir = "/assets";
    // Lives as long as the page: the browser calls its frames after main has returned.
    pageRunner = new Runner(std::move(parsed.options));
    return pageRunner->Run();
}
