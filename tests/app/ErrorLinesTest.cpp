// Outside text on its way into an error line, through each of the game's inputs: the real program
// started with control bytes, bytes that are not UTF-8 and a 100 KB text in a flag's value, a
// path, a settings key or value (in the file and through --set) and the version file a server
// sends. Whatever it writes is lines of readable characters of a bounded length, and one line
// still names what was wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDirectory.h"
#include "support/VersionServer.h"


namespace {

/// Longer than any line the program writes about one mistake, far shorter than the 100 KB text.
constexpr size_t kLongestLine = 1000;

struct Output {
    int status;
    std::string out;  ///< standard output and standard error together
};

Output RunProgram(const std::vector<std::string>& arguments, const std::string& log) {
    const pid_t pid = StartProgram(arguments, log);
    if (pid < 0) return {-1, std::string("cannot start ") + MITOSIS_BINARY};
    const int status = WaitForProgram(pid);
    std::ifstream in(log, std::ios::binary);
    return {status, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

/// The text inside a TOML or JSON string: control bytes as \u00NN, bytes that are not UTF-8 left
/// as they are (neither format can say them, so the parser refuses the file).
std::string EscapedInString(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out;
}

int LinesMentioning(const std::string& out, const std::string& text) {
    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos;
    return count;
}

/// The word with "{dir}" replaced by the test's directory, "{text}" by the text and "{escaped}" by
/// the text as written inside a TOML or JSON string.
std::string Filled(std::string word, const std::string& dir, const std::string& text) {
    for (const auto& [marker, by] : {std::pair<std::string, std::string>{"{dir}", dir},
                                     {"{text}", text},
                                     {"{escaped}", EscapedInString(text)}}) {
        for (size_t at = word.find(marker); at != std::string::npos; at = word.find(marker, at + by.size()))
            word.replace(at, marker.size(), by);
    }
    return word;
}

}  // namespace

TEST(ErrorLines, OutsideTextThroughEveryInputIsOneReadableBoundedLineThatNamesTheMistake) {
    TempDirectory dir;
    VersionServer server;
    ASSERT_TRUE(server.running());
    using Words = std::vector<std::string>;
    const Words oneFrame = {"--headless", "--frames", "1"};
    // Past the logo, when the game fetches the version file and reads it.
    const Words versionCheck = {
        "--headless", "--seconds", "4", "--platform", "1", "--set", "version_host=" + server.HttpOrigin()};
    struct Case {
        const char* input;
        Words arguments;
        std::string named;              ///< the readable part of the one line that tells the mistake
        std::string settingsFile = {};  ///< written to {dir}/settings.toml first, when given
        std::string versionFile = {};   ///< what the version server answers; given, the game checks it
    };
    const Case cases[] = {
        {"a flag's value",
         {"--dt", "{text}"},
         "mitosis: --dt: expected a frame time from 0.0001 to 0.1 seconds"},
        {"a stray argument", {"{text}"}, "mitosis: The following argument was not expected: "},
        {"--script", {"--script", "{dir}/{text}"}, "mitosis: --script: File does not exist: "},
        {"--config", {"--config", "{dir}/{text}"}, ": settings file not found"},
        {"--prefs", {"--prefs", "{dir}/folder-{text}"}, "mitosis: --prefs: '"},
        {"--set, a value",
         {"--set", "network={text}"},
         ": key 'network': must be one of auto, offline, wifi"},
        {"--set, a key", {"--set", "{text}=1"}, ": unknown key '"},
        {"a settings file's key",
         {"--config", "{dir}/settings.toml"},
         "settings.toml:1: ",
         "\"{escaped}\" = 1\n"},
        {"a settings file's value",
         {"--config", "{dir}/settings.toml"},
         "settings.toml:1: ",
         "network = \"{escaped}\"\n"},
        {"a settings file's raw bytes",
         {"--config", "{dir}/settings.toml"},
         "settings.toml:1: ",
         "network = \"{text}\"\n"},
        {"--scene", {"--scene", "{text}"}, "mitosis: --scene: scene '"},
        {"--dump", {"--dump", "{dir}/missing/{text}"}, "mitosis: --dump: cannot write '"},
        {"--stats", {"--stats", "{dir}/missing/{text}"}, "mitosis: --stats: cannot write '"},
        {"the version file's Version", {}, "VersionControl: ", "", "{\"Version\":\"{escaped}\"}"},
        {"the version file's raw bytes", {}, "VersionControl: ", "", "{\"Version\":\"{text}\"}"},
    };
    const std::pair<const char*, std::string> texts[] = {
        {"control bytes", "a\nb\r\x1b]0;owned\x07\x1b[2J\x7f\x01"},
        {"bytes that are not UTF-8", "1.0.\xff\xfe\xc0"},
        {"100 KB", std::string(100 * 1024, 'z')},
    };
    for (const auto& [kind, text] : texts) {
        // A folder for --prefs (none for the 100 KB name: too long to make, or to examine).
        std::error_code ignored;
        std::filesystem::create_directory(dir.File("folder-" + text), ignored);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.input) + " with " + kind);
            const bool checksVersion = !c.versionFile.empty();
            Words arguments = checksVersion ? versionCheck : oneFrame;
            if (checksVersion) server.Answer(200, Filled(c.versionFile, dir.Path(), text));
            if (!c.settingsFile.empty()) dir.Write("settings.toml", Filled(c.settingsFile, dir.Path(), text));
            for (const std::string& word : c.arguments) arguments.push_back(Filled(word, dir.Path(), text));

            const Output run = RunProgram(arguments, dir.File("out.log"));
            EXPECT_EQ(run.status, checksVersion ? 0 : 2) << run.out.substr(0, 2000);
            EXPECT_EQ(LinesMentioning(run.out, c.named), 1) << run.out.substr(0, 2000);
            std::istringstream lines(run.out);
            for (std::string line; std::getline(lines, line);) {
                EXPECT_LE(line.size(), kLongestLine) << line.substr(0, 300);
                // 0xfe and 0xff are never part of UTF-8.
                EXPECT_EQ(std::count_if(line.begin(), line.end(),
                                        [](unsigned char b) { return b < 0x20 || b == 0x7f || b >= 0xfe; }),
                          0)
                    << "raw bytes in: " << line.substr(0, 300);
            }
        }
    }
}
