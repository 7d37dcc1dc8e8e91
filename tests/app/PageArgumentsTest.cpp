// The web page's address as the command line: the keys of the game's options are taken, any
// other key is left out and named once in the log, and a bad value of a known key still reaches
// the command line, which refuses it with its one-line message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PageArguments.h"

namespace {
using Words = std::vector<std::string>;

// Turns the words into the argc and argv a main function would receive. The pointers in argv
// borrow from the strings in `arguments`, so those strings must outlive the call. The settings
// path names a folder that should not exist, which keeps a settings file of the machine running
// the test out of the result.
CommandLineResult Parse(const Words& arguments) {
    std::vector<const char*> argv = {"mitosis"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "/nonexistent/mitosis/settings.toml");
}
}  // namespace

TEST(PageArguments, TakesTheGamesOwnKeysAndLeavesOutEveryOtherKeyOnce) {
    struct Case {
        const char* what;
        Words address;  // keys and values, one after the other
        Words arguments, ignored;
    };
    for (const Case& c : {
             // An empty value makes a bare flag, so {"autoplay", ""} becomes "--autoplay" with no
             // "=" after it. The last case has an odd number of words, and its lone key "frames"
             // is taken the same way.
             Case{"options and a flag", {"seed", "3", "autoplay", ""}, {"--seed=3", "--autoplay"}, {}},
             Case{"a shared link's tracking keys",
                  {"fbclid", "IwAR0x", "seed", "5", "utm_source", "news", "bogus", ""},
                  {"--seed=5"},
                  {"fbclid", "utm_source", "bogus"}},
             Case{"a value with '=' and one that starts with '-'", {"set", "platform=1", "seed", "-1"},
                  {"--set=platform=1", "--seed=-1"}, {}},
             Case{"keys that only look like options", {"", "x", "-seed", "1", "--seed", "2", "SEED", "3", "h", ""},
                  {}, {"", "-seed", "--seed", "SEED", "h"}},
             Case{"an unknown key given twice", {"a", "1", "a", "2"}, {}, {"a"}},
             Case{"a last key without its value", {"frames"}, {"--frames"}, {}},
         }) {
        SCOPED_TRACE(c.what);
        const PageArguments page = SelectPageArguments(c.address);
        // Comparing whole vectors checks the order too: options and left-out keys both keep the
        // order of the address.
        EXPECT_EQ(page.arguments, c.arguments);
        EXPECT_EQ(page.ignored, c.ignored);
    }
}

TEST(PageArguments, WhatItTakesTheCommandLinePlaysOrRefusesWithItsOneLine) {
    struct Case {
        Words address;
        bool run;
        std::string message;  // the start of the refusal
    };
    for (const Case& c : {
             // No key here is known, so the command line gets the program's name alone and must
             // still run.
             Case{{"fbclid", "x", "utm_source", "y", "bogus", ""}, true, ""},
             Case{{"set", "platform=1", "screen", "780x1688", "autoplay", "greedy"}, true, ""},
             Case{{"seed", "abc"}, false, "mitosis: --seed: expected a whole number"},
             Case{{"seed", "-1"}, false, "mitosis: --seed: expected a whole number"},
             Case{{"screen", "0x5"}, false, "mitosis: --screen: expected WIDTHxHEIGHT"},
             Case{{"frames", ""}, false, "mitosis: "},
         }) {
        // Reads a second word without a check, so every address in this table needs at least two.
        SCOPED_TRACE(c.address.front() + "=" + c.address[1]);
        const CommandLineResult parsed = Parse(SelectPageArguments(c.address).arguments);
        EXPECT_EQ(parsed.run, c.run) << parsed.message;
        if (!c.run) {
            // rfind with position 0 can match only at the start, so this is a "starts with" test.
            EXPECT_EQ(parsed.message.rfind(c.message, 0), 0u) << parsed.message;
            EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << "one line";
        }
    }
    const CommandLineResult shown = Parse(SelectPageArguments({"set", "platform=1", "screen", "780x1688"}).arguments);
    EXPECT_EQ(shown.options.settings.platform, 1);
    EXPECT_EQ(shown.options.screen.height, 1688);
}

TEST(PageArguments, TheLogLineNamesTheKeysLeftOutSafelyAndCountsThoseBeyondEight) {
    EXPECT_EQ(SelectPageArguments({"seed", "1"}).IgnoredLine(), "");
    // The line break inside the key is written out as the four characters \x0a, which keeps the
    // log message on one line.
    EXPECT_EQ(SelectPageArguments({"fbclid", "x", "a\nb", ""}).IgnoredLine(),
              "mitosis: the page's address has keys the game does not know, left out: 'fbclid' 'a\\x0ab'");
    Words many;
    // Eleven unknown keys, k0 to k10: the first eight are named, up to k7, and the other 11 - 8 =
    // 3 are only counted.
    for (int i = 0; i < 11; ++i) many.insert(many.end(), {"k" + std::to_string(i), ""});
    const std::string line = SelectPageArguments(many).IgnoredLine();
    EXPECT_NE(line.find("'k7' and 3 more"), std::string::npos) << line;
    EXPECT_EQ(line.find("'k8'"), std::string::npos) << line;
}
