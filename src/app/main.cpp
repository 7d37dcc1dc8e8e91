// mitosis: the game in a window, or headless for tests and tuning (mitosis --help).
#include <iostream>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "app/StartupTiming.h"

int main(int argc, char** argv) {
    StartupTiming::MarkMain();
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.run) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        if (!parsed.message.empty() && parsed.message.back() != '\n')
            (parsed.exitCode == 0 ? std::cout : std::cerr) << '\n';
        return parsed.exitCode;
    }
    return Runner(std::move(parsed.options)).Run();
}
