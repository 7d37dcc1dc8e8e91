/*
 * Turns argv into a CommandLineResult: CLI11 matches the flags, callbacks check the stricter
 * values, and the settings file and overrides are merged into one LaunchOptions. ParseCommandLine
 * drives this: DescribeCommandLine declares the flags, parsing fills the options by reference,
 * then come the checks and defaults that depend on several flags. LoadReplay runs last because
 * what a recording holds replaces the seed, screen and settings chosen before it. A mistake ends
 * as a Failure with one error line, and run turns true only after the last step passes.
 * IsCommandLineOption builds the same description, so both know the same flags.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "app/AppVersion.h"
#include "platform/core/Printable.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace {

constexpr int exitUsage = 2;
constexpr double headlessSeconds = 10;
constexpr uint32_t headlessSeed = 1;
// A double, but the --dt check narrows it to float before comparing. The float nearest 0.1 lies
// slightly above 0.1, so comparing against the double would refuse `--dt 0.1` itself.
constexpr double longestFrame = 0.1;
/// The engine runs on float frame times; below this a run of --seconds would take forever.
constexpr float shortestFrame = 1e-4f;
// Limits each side by itself, not the area: 16384x16384 passes and 16385x1 does not.
constexpr int largestScreenSide = 16384;

/// The whole text must be the number: no sign prefix '+', spaces, other bases or trailing junk.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    // from_chars stops at the first character that does not fit and still reports success, so
    // `end` has to be compared with the end of the text: "12s" stops after 12 and is refused. A
    // value too large for the type comes back as an error in `ec`, as 4294967296 does for a
    // uint32_t, and so does a minus sign for an unsigned type.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars accepts "inf" and "nan" for floating-point types. Without this, `--seconds
        // inf` would pass the greater-than-0 check.
        if (!std::isfinite(number)) return std::nullopt;
    }
    return number;
}

/// "WxH": two positive integers of at most largestScreenSide, digits only.
std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    // Splits at the first 'x' only. "750x1334" gives 750 and 1334, while "750x1334x2" leaves
    // "1334x2" as the height, which ParseNumber refuses for its trailing text.
    size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    std::string_view width = text.substr(0, cross);
    std::string_view height = text.substr(cross + 1);
    std::optional<int> w = ParseNumber<int>(width);
    std::optional<int> h = ParseNumber<int>(height);
    // ParseNumber<int> lets a minus sign through, so the lower bound is what turns away "-5x10" as
    // well as "0x10".
    if (!w || !h || *w < 1 || *h < 1 || *w > largestScreenSide || *h > largestScreenSide) return std::nullopt;
    return ScreenSize{*w, *h};
}

/// A flag's value refused by the game's own check; its message already shows the value safely.
class RefusedValue : public CLI::ValidationError {
public:
    using CLI::ValidationError::ValidationError;
};

// Never returns, so the callbacks may use the parsed value right after calling it. CLI11 puts the
// flag and a colon in front, giving for example "--frames: expected a whole number of frames
// greater than 0, got '0'".
[[noreturn]] void Refuse(const std::string& flag, const std::string& what, const std::string& text) {
    throw RefusedValue(flag, what + ", got '" + Printable(text) + "'");
}

// The callbacks hold a reference to `options` and run during parsing, so the object passed in must
// outlive the parse. Options that refer to others by name must be added after them, since CLI11
// looks the name up at once and throws if it is not there.
void AddFlags(CLI::App& app, LaunchOptions& options) {
    app.add_flag("--headless", options.headless,
                 "Run without a window: fixed time step, scripted input and state dumps.");

    // Taken as a string so that ParseNumber decides what counts as a number, not CLI11's own
    // looser conversion. The other numeric flags do the same.
    CLI::Option* seconds = app.add_option_function<std::string>(
        "--seconds",
        [&options](const std::string& text) {
            std::optional<double> value = ParseNumber<double>(text);
            if (!value || *value <= 0)
                Refuse("--seconds", "expected a number of seconds greater than 0", text);
            options.seconds = *value;
        },
        "Stop after S seconds of game time (headless default: 10; a window runs until closed).");
    seconds->type_name("S");

    CLI::Option* frames = app.add_option_function<std::string>(
        "--frames",
        [&options](const std::string& text) {
            std::optional<int> value = ParseNumber<int>(text);
            if (!value || *value <= 0)
                Refuse("--frames", "expected a whole number of frames greater than 0", text);
            options.frames = *value;
        },
        "Stop after N frames.");
    frames->type_name("N");
    // CLI11 applies the exclusion both ways, so giving both flags is an error in either order.
    // This keeps the promise in LaunchOptions that seconds and frames are never both set by the
    // command line.
    seconds->excludes(frames);

    app.add_option_function<std::string>(
           "--dt",
           [&options](const std::string& text) {
               // The check is made on the float the engine will step with, not on the double.
               std::optional<double> value = ParseNumber<double>(text);
               // Text that is no number becomes 0, which lies below the shortest frame. Both
               // limits are included: 0.0001 and 0.1 round to the same floats as the constants
               // they are compared with.
               const float used = value ? static_cast<float>(*value) : 0.0f;
               if (!value || !(used >= shortestFrame && used <= static_cast<float>(longestFrame)))
                   Refuse("--dt", "expected a frame time from 0.0001 to 0.1 seconds", text);
               // Keeps the double as typed; only the range check uses the narrowed value.
               options.dt = *value;
           },
           "Fixed frame time in seconds (default 1/60, from 0.0001 to 0.1); one over 0.035 is played as "
           "several equal frames.")
        ->type_name("SEC");

    app.add_option_function<std::string>(
           "--seed",
           [&options](const std::string& text) {
               std::optional<uint32_t> value = ParseNumber<uint32_t>(text);
               if (!value) Refuse("--seed", "expected a whole number from 0 to 4294967295", text);
               options.seed = *value;
           },
           "Random seed (headless default 1; in a window it is taken from the clock).")
        ->type_name("N");

    app.add_option("--script", options.scriptPath,
                   "Scripted input to play (pointer presses, moves and releases).")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));
    app.add_option("--dump", options.dumpPath, "Where the state dumps go; - writes them to standard output.")
        ->type_name("FILE|-");
    app.add_option_function<std::string>(
           "--config", [&options](const std::string& path) { options.configPath = path; },
           "Settings file to read instead of the user's mitosis/settings.toml (it must exist).")
        ->type_name("FILE");
    app.add_option("--prefs", options.prefsPath,
                   "Save-data store file to use instead of the one under $XDG_DATA_HOME/mitosis/ "
                   "(a file, never a directory or a device).")
        ->type_name("FILE");
    // A vector option would otherwise go on taking the arguments after its first value. With extra
    // arguments off, each --set takes one: `--set a=1 --set b=2` gives two entries in that order,
    // and in `--set a=1 b=2` the second is an error.
    app.add_option("--set", options.overrides,
                   "Override one setting (keys listed below); may be given many times, later ones win.")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);

    app.add_option_function<std::string>(
           "--platform",
           [&options](const std::string& text) {
               std::optional<int> value = ParseNumber<int>(text);
               if (!value) Refuse("--platform", "expected a whole number", text);
               options.platform = *value;
           },
           "Platform value (1 Android, 2 iOS, anything else desktop); overrides the platform setting.")
        ->type_name("N");

    // The pointer-sized detail of the format lives in ParseScreenSize, which the replay's screen
    // line also uses, so a size accepted here is accepted there too.
    app.add_option_function<std::string>(
           "--screen",
           [&options](const std::string& text) {
               std::optional<ScreenSize> size = ParseScreenSize(text);
               if (!size) Refuse("--screen", "expected WIDTHxHEIGHT in pixels, each from 1 to 16384", text);
               options.screen = *size;
           },
           "Screen size in pixels (default 750x1334).")
        ->type_name("WxH");

    app.add_option("--scene", options.scene, "Scene to start in (default FirstScene).")->type_name("NAME");
    app.add_option("--screenshot", options.screenshotPath,
                   "In a window, write the last frame to FILE as a PNG image on exit.")
        ->type_name("FILE");
    app.add_flag("--realtime", options.realtime, "Pace headless frames to the wall clock.");
    app.add_option_function<std::string>(
           "--autoplay",
           [&options](const std::string& text) {
               // A bare --autoplay arrives as empty text, because the option expects zero or one
               // value; it means random.
               if (text == "random" || text.empty())
                   options.autoplayStyle = AutoplayStyle::Random;
               else if (text == "greedy")
                   options.autoplayStyle = AutoplayStyle::Greedy;
               else if (text == "skilled")
                   options.autoplayStyle = AutoplayStyle::Skilled;
               else
                   Refuse("--autoplay", "expected random, greedy or skilled", text);
               // Reached only with a known style, as Refuse throws. The style alone does not
               // switch the bot on.
               options.autoplay = true;
           },
           "Let a bot play the game: random drops between the bounds (the default), greedy ones, or "
           "skilled ones that weigh what each drop would do.")
        ->expected(0, 1)
        ->type_name("[random|greedy|skilled]");
    // Given without --autoplay, this is a parse error rather than a flag that does nothing.
    app.add_flag("--power-ups", options.autoplayPowerUps,
                 "With --autoplay, the bot also presses the power-up buttons (now and then; the skilled bot "
                 "when one unblocks a gap), and taps a ball in play with change ball or fruit knife armed.")
        ->needs("--autoplay");
    app.add_flag("--timing", options.timing,
                 "Print, on standard error, how long start-up took to the board's first frame.");
    app.add_flag("--fps", options.fps, "In a window, show the frame rate (which holds the game to 30 frames a second).");
    app.add_flag("--check-invariants", options.checkInvariants,
                 "After every frame, check what must always hold of the balls, pools, spawn odds and best "
                 "score; each broken rule is an error line, and the run exits with status 3.");
    app.add_option("--stats", options.statsPath,
                   "Write one line of JSON per game played: its length, score and points over time, drops, "
                   "divisions, and how long balls too large for the gaps lay across them.")
        ->type_name("FILE");
    app.add_flag("--quiet", options.quiet, "Write no log lines to the console.");
    app.add_option("--record", options.recordPath,
                   "Write a replay of the run to FILE as it goes: its settings, every input and every frame's "
                   "time (mitosis --headless --replay FILE plays it again).")
        ->type_name("FILE");
    // Added after the flags it excludes, because they are looked up by name. --seconds and
    // --frames are not among them, so either can still set the length of a replay.
    CLI::Option* replay =
        app.add_option("--replay", options.replayPath,
                       "Play a recorded run again, headless, with its frame times, settings and input; it ends "
                       "where the recording ended.")
            ->type_name("FILE")
            ->check(CLI::ExistingFile.description(""));
    // A replay brings its own settings, input and length of frames; these would change what it shows.
    for (const char* flag : {"--script", "--autoplay", "--seed", "--screen", "--scene", "--platform", "--set",
                             "--config", "--prefs", "--dt"})
        replay->excludes(flag);
    app.set_version_flag("--version", std::string("mitosis ") + AppVersion(), "Print the version and exit.");
}

/// The program's whole command line: its flags and its help.
void DescribeCommandLine(CLI::App& app, LaunchOptions& options) {
    app.set_help_flag("-h,--help", "Print this help and exit.");
    AddFlags(app, options);
    // This is the list that the help of --set means by "keys listed below".
    app.footer("\n" + Settings::Describe());
}

// Starts from a fresh result, so run stays false and options filled in before the mistake are
// dropped.
CommandLineResult Failure(const std::string& line) {
    CommandLineResult result;
    result.exitCode = exitUsage;
    result.message = "mitosis: " + line;
    return result;
}

/// Reads the --replay file and takes its settings lines into the options; the error line without
/// "mitosis: " when the file is damaged.
std::optional<std::string> LoadReplay(LaunchOptions& options) {
    // Works through the settings lines in file order, so a later line wins over an earlier one for
    // the same value. Some options are written before a bad line is met; that does no harm, as the
    // caller then returns a Failure without them.
    std::string error;
    options.replay = Script::Load(options.replayPath, error);
    if (!options.replay) return "--replay: " + error;
    // The recorder ends every line it writes; one without an end was cut off while being written.
    if (options.replay->cutShortLine > 0)
        return "--replay: " + Printable(options.replayPath) + ":" + std::to_string(options.replay->cutShortLine) +
               ": the line is cut short (the recording stopped while writing it)";
    // What the recorded run's settings file held is in the replay: the player's own is not read.
    Settings settings;
    for (const ReplaySetting& setting : options.replay->settings) {
        const std::string& value = setting.value;
        auto refuse = [&](const std::string& what) {
            return "--replay: " + Printable(options.replayPath) + ":" + std::to_string(setting.line) + ": " +
                   setting.name + ": " + what;
        };
        if (setting.name == "version") {
            options.replayVersion = value;
        } else if (setting.name == "build") {
            options.replayBuild = value;
        } else if (setting.name == "seed") {
            std::optional<uint32_t> seed = ParseNumber<uint32_t>(value);
            if (!seed) return refuse("expected a whole number from 0 to 4294967295, got '" + Printable(value) + "'");
            // Replaces the headless default that ParseCommandLine has already filled in; a replay
            // with no seed line keeps that default of 1.
            options.seed = *seed;
        } else if (setting.name == "screen") {
            std::optional<ScreenSize> size = ParseScreenSize(value);
            if (!size) return refuse("expected WIDTHxHEIGHT, got '" + Printable(value) + "'");
            options.screen = *size;
        } else if (setting.name == "platform") {
            std::optional<int> platform = ParseNumber<int>(value);
            if (!platform) return refuse("expected a whole number, got '" + Printable(value) + "'");
            // Goes into the local settings, not options.platform, since ParseCommandLine has
            // applied that one before the replay is loaded.
            settings.platform = *platform;
        } else if (setting.name == "scene") {
            options.scene = value;
        } else if (setting.name == "best-score") {
            std::optional<int> best = ParseNumber<int>(value);
            if (!best || *best < 0) return refuse("expected a whole number from 0, got '" + Printable(value) + "'");
            options.replayBestScore = *best;
        } else if (setting.name == "set") {
            // Takes the same assignment text as --set and goes through the same Apply, which
            // leaves its reason in `error` on failure.
            if (!settings.Apply(value, error)) return refuse(error);
        } else if (setting.name == "fps") {
            // The line's presence is enough; its value is not looked at.
            options.fps = true;
        }
    }
    // Replaces the merged settings as a whole, and only once all lines have passed. A setting the
    // replay does not mention therefore has its default, not a value from the settings file.
    options.settings = std::move(settings);
    return std::nullopt;
}

}  // namespace

// The order of the steps matters: parse, check flags against each other, fill headless defaults,
// merge settings, then let a replay override them.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, const std::string& userSettingsPath) {
    CommandLineResult result;
    LaunchOptions& options = result.options;

    CLI::App app("mitosis: balls fall into a pile, two of a kind divide, small ones drop through the hole.",
                 "mitosis");
    DescribeCommandLine(app, options);

    // CLI11 reports help and version requests as exceptions derived from ParseError, as
    // RefusedValue is too, so the general handler has to come last or it would turn them into
    // failures. For help and version, run stays false and exitCode stays 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = app.help();
        return result;
    } catch (const CLI::CallForAllHelp&) {
        result.message = app.help("", CLI::AppFormatMode::All);
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.message = std::string(version.what()) + "\n";
        return result;
    } catch (const RefusedValue& refusal) {
        // Not passed through Printable, because Refuse has already done that to the user's text.
        return Failure(refusal.what());
    } catch (const CLI::ParseError& problem) {
        // CLI11's own messages quote the arguments as they came.
        return Failure(Printable(problem.what()));
    }

    // A mistyped --prefs must never lead to a folder or a device being taken for a store.
    if (!options.prefsPath.empty()) {
        // An empty answer means no problem was found; otherwise the text completes the sentence
        // after the quoted path.
        if (const std::string problem = StoreFileProblem(options.prefsPath); !problem.empty())
            return Failure("--prefs: '" + Printable(options.prefsPath) + "' " + problem);
    }

    if (!options.replayPath.empty() && !options.headless)
        return Failure("--replay: plays headless: add --headless");
    // With `--headless` alone the run gets 10 game seconds, which is 600 frames at the default
    // 1/60. With `--headless --frames 300`, seconds stays unset and the frame count alone sets the
    // length.
    if (options.headless) {
        // A replay lasts as long as its recording, unless told otherwise.
        if (!options.seconds && !options.frames && options.replayPath.empty()) options.seconds = headlessSeconds;
        // A window run leaves the seed empty, which tells the caller to choose one.
        if (!options.seed) options.seed = headlessSeed;
    }

    std::string error;
    std::optional<Settings> settings = Settings::Load(options.configPath, userSettingsPath, error);
    if (!settings) return Failure(error);
    // Applied one after another on top of the file's values, so of two assignments to one key the
    // later holds. The first one refused ends the start with its text in the message.
    for (const std::string& assignment : options.overrides) {
        if (!settings->Apply(assignment, error))
            return Failure("--set " + Printable(assignment) + ": " + error);
    }
    // Comes after the overrides, so --platform also wins over a --set of the same setting.
    if (options.platform) settings->platform = *options.platform;
    options.settings = std::move(*settings);
    if (!options.replayPath.empty()) {
        if (std::optional<std::string> failed = LoadReplay(options)) return Failure(*failed);
    }

    result.run = true;
    return result;
}

// Expects the name without its dashes: "seed" is found, while "--seed", "seed=4" and "Seed" are
// turned away before any lookup. "h" is not found either, as it is only a short option.
bool IsCommandLineOption(std::string_view name) {
    // "--" alone ends the options, and CLI11 reads "--a=b" as the option a.
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string_view::npos ||
        name.front() == '-')
        return false;
    // Nothing is parsed here, so no callback runs and these options keep their defaults; the
    // description merely needs an object to refer to. The whole description is built anew on each
    // call.
    LaunchOptions unused;
    CLI::App app;
    DescribeCommandLine(app, unused);
    return app.get_option_no_throw("--" + std::string(name)) != nullptr;
}
