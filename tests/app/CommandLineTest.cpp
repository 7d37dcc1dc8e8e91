/*
 * Feeds made-up argument lists to the command-line parser in-process and checks what it returns:
 * whether to run, the exit code, the message and the options. The Parse helper turns a word list
 * into an argv and by default points at a user settings file that does not exist, so the settings
 * of whoever runs the tests cannot change the outcome. Accepted input is judged by its options,
 * refused input by exit code 2 and mostly by the wording of its message. Help and version also
 * decline to run, but with exit code 0. Settings are tested as layers, where a later layer
 * overrides an earlier one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/AppVersion.h"
#include "app/CommandLine.h"

namespace {

// The settings tests below expect platform 1, network "offline" and simads.complete false from
// this file, so changing those values there breaks them.
const std::string goodFile = std::string(MITOSIS_TEST_DATA) + "/settings/good.toml";
// An absent user file is skipped without an error, unlike an absent --config file, so this path
// stands for a player who has no settings of their own.
const std::string noUserFile = "/nonexistent/mitosis/settings.toml";

// The program name goes in front because argv[0] is not an argument. The argv entries point into
// the strings of args, so args must not change once the loop has collected them, and the insert
// has to come first. No null pointer ends the array; the count passed along is its only bound.
CommandLineResult Parse(std::vector<std::string> args, const std::string& userFile = noUserFile) {
    args.insert(args.begin(), "mitosis");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), userFile);
}

std::string WriteTempFile(const std::string& name, const std::string& text) {
    std::string path = testing::TempDir() + "/mitosis_cli_" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to the parser. Writing the same name again replaces the
    // earlier text.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(CommandLine, HeadlessRunsTenSecondsWithSeedOneAndAWindowRunsUntilClosed) {
    CommandLineResult headless = Parse({"--headless"});
    ASSERT_TRUE(headless.run) << headless.message;
    // No length was given, so this is the headless default; a window run gets none, as the next
    // block checks.
    EXPECT_EQ(headless.options.seconds, 10.0);
    EXPECT_FALSE(headless.options.frames);
    EXPECT_EQ(headless.options.seed, 1u);

    CommandLineResult window = Parse({});
    ASSERT_TRUE(window.run) << window.message;
    // All three must read as unset: the window has no time limit, no frame limit and no fixed
    // seed.
    EXPECT_FALSE(window.options.seconds || window.options.frames || window.options.seed);
    EXPECT_DOUBLE_EQ(window.options.dt, 1.0 / 60.0);
    EXPECT_EQ(window.options.screen.width, 750);
    EXPECT_EQ(window.options.screen.height, 1334);
    EXPECT_EQ(window.options.scene, "FirstScene");
    EXPECT_EQ(window.options.settings, Settings());

    // A frame count replaces the ten-second default instead of running beside it. Seed 0 must come
    // through as 0 and not be taken for "no seed given", which would turn it into the headless
    // default of 1.
    CommandLineResult frames = Parse({"--headless", "--frames", "120", "--seed", "0"});
    ASSERT_TRUE(frames.run) << frames.message;
    EXPECT_FALSE(frames.options.seconds);
    EXPECT_EQ(frames.options.frames, 120);
    EXPECT_EQ(frames.options.seed, 0u);
}

TEST(CommandLine, ReadsEveryFlag) {
    // The script may be empty but has to exist, since --script refuses a path with no file behind
    // it.
    std::string script = WriteTempFile("script.txt", "");
    // Several values sit on an edge: 0.1 is the longest frame time accepted, 4294967295 is the
    // largest 32-bit seed, and the lone "-" after --dump has to be read as its value, not as the
    // start of another flag.
    CommandLineResult result =
        Parse({"--headless", "--seconds",  "2.5",        "--dt",    "0.1",         "--seed",
               "4294967295", "--script",   script,       "--dump",  "-",           "--prefs",
               "/tmp/p.db",  "--screen",   "1080x1920",  "--scene", "WordScene_0", "--screenshot",
               "/tmp/s.png", "--realtime", "--autoplay", "--quiet", "--platform",  "2"});
    ASSERT_TRUE(result.run) << result.message;
    const LaunchOptions& options = result.options;
    EXPECT_TRUE(options.headless && options.realtime && options.autoplay && options.quiet);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_DOUBLE_EQ(options.dt, 0.1);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.scriptPath, script);
    EXPECT_EQ(options.dumpPath, "-");
    EXPECT_EQ(options.prefsPath, "/tmp/p.db");
    EXPECT_EQ(options.screen.width, 1080);
    EXPECT_EQ(options.screen.height, 1920);
    EXPECT_EQ(options.scene, "WordScene_0");
    EXPECT_EQ(options.screenshotPath, "/tmp/s.png");
    // The flag is kept twice: as given, and merged into the settings, where it overrides the other
    // sources.
    EXPECT_EQ(options.platform, 2);
    EXPECT_EQ(options.settings.platform, 2);

    // The other end of the range: 0.0001 is accepted, while the refusal table below has 0.00009
    // turned down.
    CommandLineResult shortestFrame = Parse({"--dt", "0.0001"});
    ASSERT_TRUE(shortestFrame.run) << shortestFrame.message;
    EXPECT_DOUBLE_EQ(shortestFrame.options.dt, 0.0001);
}

TEST(CommandLine, AcceptsScreenSizesFromOnePixelTo16384) {
    // The last row pins decimal reading: a leading zero is dropped, so 0750 gives 750 and not 488,
    // its value as an octal number.
    const std::pair<const char*, ScreenSize> cases[] = {{"1x1", {1, 1}},
                                                        {"750x1334", {750, 1334}},
                                                        {"16384x16384", {16384, 16384}},
                                                        {"0750x1334", {750, 1334}}};
    for (const auto& [text, size] : cases) {
        CommandLineResult result = Parse({"--screen", text});
        ASSERT_TRUE(result.run) << text << ": " << result.message;
        EXPECT_EQ(result.options.screen.width, size.width) << text;
        EXPECT_EQ(result.options.screen.height, size.height) << text;
    }
}

TEST(CommandLine, RefusesAMalformedFlagWithOneLineNamingItAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        // Text the message must contain: mostly the flag at fault, otherwise the stray word or the
        // escaped value.
        const char* named;
    };
    // Many rows lie one step outside an accepted range, such as 16385 against 16384 or 4294967296
    // against 4294967295. "0x1334" is a width of zero, not a hexadecimal number. When --seconds
    // and --frames are both given, the one that comes second is named, hence the two rows with the
    // order swapped.
    const Case cases[] = {
        {{"--screen", "750"}, "--screen"},
        {{"--screen", "750x"}, "--screen"},
        {{"--screen", "x1334"}, "--screen"},
        {{"--screen", "0x1334"}, "--screen"},
        {{"--screen", "750x16385"}, "--screen"},
        {{"--screen", "750X1334"}, "--screen"},
        {{"--screen", "-750x1334"}, "--screen"},
        {{"--screen", "+750x1334"}, "--screen"},
        {{"--screen", "7.5x1334"}, "--screen"},
        {{"--screen", "750x1334x2"}, "--screen"},
        {{"--screen", "750 x1334"}, "--screen"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "ten"}, "--seconds"},
        {{"--seconds", "1", "--frames", "60"}, "--frames"},
        {{"--frames", "60", "--seconds", "1"}, "--seconds"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "0.2"}, "--dt"},
        {{"--dt", "1/60"}, "--dt"},
        {{"--dt", "1e-300"}, "--dt"},  // a double above 0 that is 0 as the engine's float
        {{"--dt", "0.00009"}, "--dt"},
        {{"--dt", "\x1b[2J"}, "got '\\x1b[2J'"},       // shown escaped, never raw on the terminal
        {{"--prefs", testing::TempDir()}, "--prefs"},  // a directory is never taken for a store
        {{"--prefs", "/dev/null"}, "--prefs"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--platform", "android"}, "--platform"},
        {{"--script", "/nonexistent/script.txt"}, "--script"},
        {{"--screen"}, "--screen"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        CommandLineResult result = Parse(c.args);
        // A label for failures, made of the first two words; a row with a single word has no
        // second one to read.
        std::string args = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_FALSE(result.run) << args;
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_TRUE(result.message.starts_with("mitosis: ")) << result.message;
        EXPECT_NE(result.message.find(c.named), std::string::npos) << args << " gave: " << result.message;
        // Not even a trailing newline is allowed here, unlike the version text, which ends in one.
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
    }
}

TEST(CommandLine, SettingsComeFromTheFileThenEachSetThenPlatform) {
    CommandLineResult fromFile = Parse({"--config", goodFile});
    ASSERT_TRUE(fromFile.run) << fromFile.message;
    EXPECT_EQ(fromFile.options.settings.platform, 1);
    EXPECT_EQ(fromFile.options.settings.network, "offline");

    // Repeated --set flags apply from left to right, so network goes from offline to wifi to
    // mobile and the last one stands.
    CommandLineResult overridden =
        Parse({"--config", goodFile, "--set", "platform=2", "--set", "network=wifi", "--set",
               "network=mobile", "--set", "simads.fail_loads=0"});
    ASSERT_TRUE(overridden.run) << overridden.message;
    EXPECT_EQ(overridden.options.settings.platform, 2);
    EXPECT_EQ(overridden.options.settings.network, "mobile");
    EXPECT_EQ(overridden.options.settings.simads.failLoads, 0);
    EXPECT_FALSE(overridden.options.settings.simads.complete);  // from the file, untouched

    // Rank decides here, not position: --platform comes first on the line, yet its 3 beats both
    // the file's 1 and the 2 from --set.
    CommandLineResult platform = Parse({"--platform", "3", "--config", goodFile, "--set", "platform=2"});
    ASSERT_TRUE(platform.run) << platform.message;
    EXPECT_EQ(platform.options.settings.platform, 3);

    // Without --config the user's file is read when it exists.
    CommandLineResult user = Parse({"--set", "log_enabled=true"}, goodFile);
    ASSERT_TRUE(user.run) << user.message;
    // Platform 1 proves the user's file was read; the next check proves that --set was laid over
    // it.
    EXPECT_EQ(user.options.settings.platform, 1);
    EXPECT_TRUE(user.options.settings.logEnabled);
}

TEST(CommandLine, ASettingsMistakeExitsWithStatusTwoNamingTheFileOrKey) {
    // The wrong type is on the file's only line, which is where the ":1:" in the expected messages
    // comes from.
    std::string badType = WriteTempFile("bad_type.toml", "network = 3\n");
    // This path is only composed, never written; creating a file under that name would defeat the
    // first case.
    std::string missing = testing::TempDir() + "/mitosis_cli_missing.toml";
    struct Case {
        std::vector<std::string> args;
        std::string userFile;
        std::string expected;
    };
    const Case cases[] = {
        {{"--config", missing}, noUserFile, "mitosis: " + missing + ": settings file not found"},
        {{"--config", badType},
         noUserFile,
         "mitosis: " + badType + ":1: key 'network': expected a string, got integer"},
        {{}, badType, "mitosis: " + badType + ":1: key 'network'"},  // a broken user file is not skipped
        {{"--set", "platform=abc"},
         noUserFile,
         "mitosis: --set platform=abc: key 'platform': expected an integer"},
        {{"--set", "network=lan"}, noUserFile, "mitosis: --set network=lan: key 'network'"},
        {{"--set", "speed=2"}, noUserFile, "mitosis: --set speed=2: unknown key 'speed'"},
        {{"--set", "platform"}, noUserFile, "mitosis: --set platform: expected KEY=VALUE"},
        {{"--config", goodFile, "--set", "rewardAdId_1=1"}, noUserFile, "key 'rewardAdId_1'"},
    };
    for (const Case& c : cases) {
        CommandLineResult result = Parse(c.args, c.userFile);
        EXPECT_FALSE(result.run) << c.expected;
        EXPECT_EQ(result.exitCode, 2) << c.expected;
        // A search rather than an equality, because some expected texts stop early, for example
        // right after the key's name.
        EXPECT_NE(result.message.find(c.expected), std::string::npos) << "got: " << result.message;
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
    }
}

TEST(CommandLine, HelpListsEveryFlagAndSettingAndVersionPrintsTheVersion) {
    CommandLineResult help = Parse({"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    std::istringstream text(help.message);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    for (std::string flag : {"--help", "--headless", "--seconds", "--frames", "--dt", "--seed", "--script",
                             "--dump", "--config", "--prefs", "--set", "--platform", "--screen", "--scene",
                             "--screenshot", "--realtime", "--autoplay", "--quiet", "--version"}) {
        // The flag must also be followed by a space. Without that, the line for --screenshot would
        // pass as the entry for --screen, since it starts with the same letters.
        auto listed = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return (line.starts_with("  " + flag) || line.starts_with("  -h," + flag)) &&
                   line.find(flag + " ") != line.npos;
        });
        // This has to stop the test: the checks after it read through the iterator, which must not
        // be the end.
        ASSERT_NE(listed, lines.end()) << flag << " missing from:\n" << help.message;
        // Its sentence follows the name, or fills the next, indented line when the name is long.
        bool sentence = listed->ends_with(".") ||
                        (listed + 1 != lines.end() && listed[1].starts_with("     ") &&
                         listed[1].find_first_not_of(' ') != std::string::npos &&
                         listed[1][listed[1].find_first_not_of(' ')] != '-' && listed[1].ends_with("."));
        // A following line whose first visible character is a dash is the next flag's entry, so it
        // does not count as this flag's sentence.
        EXPECT_TRUE(sentence) << flag << " has no sentence: " << *listed;
    }
    // The settings description has to appear word for word, so a setting added to it must show up
    // in the help as well.
    EXPECT_NE(help.message.find(Settings::Describe()), std::string::npos);

    CommandLineResult version = Parse({"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, std::string("mitosis ") + AppVersion() + "\n");
}

TEST(CommandLine, AutoplayTakesAnOptionalStyleAndFpsIsAFlag) {
    struct Case {
        std::vector<std::string> arguments;
        AutoplayStyle style;
    };
    // The style is optional, so the parser must not swallow the next flag as one: in the second
    // case --seconds stays a flag and the style falls back to Random.
    for (const Case& c : {Case{{"--autoplay"}, AutoplayStyle::Random},
                          Case{{"--autoplay", "--seconds", "3"}, AutoplayStyle::Random},
                          Case{{"--autoplay", "random"}, AutoplayStyle::Random},
                          Case{{"--autoplay", "greedy"}, AutoplayStyle::Greedy},
                          Case{{"--autoplay", "skilled"}, AutoplayStyle::Skilled}}) {
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "bare");
        CommandLineResult result = Parse(c.arguments);
        ASSERT_TRUE(result.run) << result.message;
        EXPECT_TRUE(result.options.autoplay);
        EXPECT_EQ(result.options.autoplayStyle, c.style);
    }
    // An unknown word after --autoplay is refused, with the valid styles listed, instead of
    // falling back to Random.
    CommandLineResult bad = Parse({"--autoplay", "clever"});
    EXPECT_FALSE(bad.run);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.message.find("--autoplay"), std::string::npos) << bad.message;
    EXPECT_NE(bad.message.find("expected random, greedy or skilled"), std::string::npos) << bad.message;

    EXPECT_TRUE(Parse({"--autoplay", "greedy", "--power-ups"}).options.autoplayPowerUps);
    EXPECT_FALSE(Parse({"--autoplay"}).options.autoplayPowerUps);
    // Without the bot the flag is an error, not silently ignored, and the message has to name
    // --autoplay, the flag it depends on.
    CommandLineResult alone = Parse({"--power-ups"});
    EXPECT_FALSE(alone.run) << "the power-ups are the bot's";
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.message.find("--autoplay"), std::string::npos) << alone.message;

    EXPECT_FALSE(Parse({}).options.autoplay);
    EXPECT_FALSE(Parse({}).options.fps);
    EXPECT_TRUE(Parse({"--fps"}).options.fps);
}
