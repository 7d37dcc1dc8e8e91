// mitosis in a web page: the page hands over the arguments from its address ("?autoplay&seed=3"
// becomes --autoplay --seed 3), the assets and the font are the page's preloaded files, and the
// browser drives the frames.
#include <iostream>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.run) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    parsed.options.assetsDir = "/assets";
    // Lives as long as the page: the browser calls its frames after main has returned.
    auto* runner = new Runner(std::move(parsed.options));
    return runner->Run();
}
