// Runs the real mitosis program end to end: a script in, JSON Lines dumps out; and the window
// under a virtual X server with a screenshot.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Json.h"
#include "support/VersionServer.h"

namespace {

// The status is the exit code, or -1 when the program could not be started or did not exit by
// itself.
struct Result {
    int status;
    std::string out;
};

/// Runs the program with its standard error (and, unless redirected, its output) captured.
Result RunProgram(const std::string& arguments, const std::string& redirects = "2>&1",
                  const std::string& launcher = "") {
    // The shell runs this text, so the launcher can set environment variables in front of the
    // program and the redirects come last. Their order matters: "2>&1 >/dev/null" first points
    // standard error at the pipe and then drops standard output, which leaves only the errors in
    // `out`.
    const std::string command = launcher + std::string(MITOSIS_BINARY) + " " + arguments + " " + redirects;
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    // The output has been read to its end by now, so the program cannot be stuck on a full pipe
    // while pclose waits for it. WEXITSTATUS has a meaning only after a normal exit, hence the
    // test with WIFEXITED.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

/// The prefix that runs a window under a virtual X server; "" without xvfb-run.
std::string WindowLauncher() {
    // The empty string is what callers test to skip their window cases.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return {};
    // The software renderer keeps the run free of GPU driver quirks under the sanitizers.
    return "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 xvfb-run -a -s '-screen 0 "
           "900x1400x24' ";
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int LinesMentioning(const std::string& out, const std::string& text) {
    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos;
    return count;
}

// A file that cannot be opened gives an empty list, which the callers' size checks turn into a
// failure.
std::vector<Json> ReadDumps(const std::filesystem::path& file) {
    std::vector<Json> dumps;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) dumps.push_back(Json::parse(line));
    return dumps;
}

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test's name
        // separates the tests within one process.
        dir = std::filesystem::temp_directory_path() /
              ("mitosis-runner-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // The framework calls this after a failed ASSERT in the test too, so the folder does not stay
    // behind.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of its statement, so the text is in the file
    // before a program is given the path. A name may hold a subfolder, which must exist already.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(Runner, HeadlessScriptRunWritesOneDumpPerStepAndOneAtTheEnd) {
    const auto script = Write("play.txt",
                              "# a comment line\n"
                              "0.5 dump\n"
                              "0.75 tapobj NoSuchObject   # logs an error, the run goes on\n"
                              "1.0 dump\n"
                              "1.0 dump   # a second step in the same frame writes its own dump\n");
    const auto dumps = dir / "run.jsonl";
    const Result r = RunProgram("--headless --quiet --seconds 2 --script " + script.string() + " --dump " +
                                dumps.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> lines = ReadDumps(dumps);
    // Three dump steps and the dump at the end make four; the tapobj step writes none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(lines[0]["frame"], 30);
    EXPECT_EQ(lines[2]["frame"], lines[1]["frame"]);
    EXPECT_TRUE(lines[2]["events"].empty()) << "the first dump of the frame took its events";
    EXPECT_DOUBLE_EQ(lines[3]["t"].get<double>(), 2.0);
    for (const char* member : {"game", "balls", "pool", "panels", "ui", "events"})
        EXPECT_TRUE(lines[1].contains(member)) << member;
    // The failed tap is reported in the events of the dump that follows it, and only there.
    ASSERT_EQ(lines[1]["events"].size(), 1u);
    EXPECT_EQ(lines[1]["events"][0]["kind"], "log");
    EXPECT_EQ(lines[1]["events"][0]["level"], "error");
    EXPECT_NE(lines[1]["events"][0]["msg"].get<std::string>().find("NoSuchObject"), std::string::npos);
    EXPECT_TRUE(lines[3]["events"].empty());
}

TEST_F(Runner, AutoplayBotPlaysTheBoardDividingAndScoring) {
    const Result r = RunProgram(
        "--headless --quiet --scene WordScene_0 --autoplay --seed 2 --seconds 90 --check-invariants --dump "
        "-");
    ASSERT_EQ(r.status, 0) << r.out;
    // With "--dump -" the dump shares the captured output with the errors, so only the first line
    // is parsed. There is no script, so this one dump comes at the end and its events reach back
    // over the whole run, which is what the count below needs.
    const Json last = Json::parse(r.out.substr(0, r.out.find('\n')));
    int divides = 0;
    for (const Json& e : last["events"])
        if (e["kind"] == "sound" && e["name"] == "divide") ++divides;
    EXPECT_GT(divides, 10) << "same-kind balls met and divided";
    EXPECT_GT(last["game"]["bestScore"].get<int>(), 0) << "small balls fell through the hole";
    bool dynamic = false;
    for (const Json& b : last["balls"]) dynamic = dynamic || b["body"] == "dynamic";
    EXPECT_TRUE(dynamic);
    EXPECT_TRUE(last["game"]["curBall"].is_string());
}

TEST_F(Runner, TimingReportsTheBoardsFirstFrameOnceWhetherTheRunStartsOnTheBoardOrBeforeIt) {
    // From the start scene the board comes up a frame or two later; straight on the board, at once.
    for (const std::string scene : {"FirstScene", "WordScene_0"}) {
        SCOPED_TRACE(scene);
        // Standard output is thrown away, so the timing line is found only if it goes to standard
        // error.
        const Result r = RunProgram("--headless --quiet --timing --frames 30 --scene " + scene, "2>&1 >/dev/null");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(LinesMentioning(r.out, "timing: the board's first frame "), 1) << r.out;
        double afterMain = -1, cpu = -1, at = -1;
        // sscanf returns how many numbers it read. Three means that the text matched up to the
        // last number, and also that the line stands at the very start of the output.
        ASSERT_EQ(std::sscanf(r.out.c_str(),
                              "timing: the board's first frame %lf ms after main, %lf ms of CPU since the "
                              "process began, at unix time %lf",
                              &afterMain, &cpu, &at),
                  3)
            << r.out;
        EXPECT_GT(afterMain, 0);
        EXPECT_GT(cpu, 0);
        // A time counted from the start of the process or of the machine would be far smaller.
        EXPECT_GT(at, 1.7e9) << "a wall-clock moment, in seconds";
    }
    EXPECT_EQ(LinesMentioning(RunProgram("--headless --quiet --frames 30", "2>&1 >/dev/null").out, "timing:"), 0)
        << "only when asked";
}

TEST_F(Runner, QuitStepEndsTheRunWithAFinalDump) {
    const auto script = Write("quit.txt", "0.25 quit\n");
    const Result r = RunProgram("--headless --quiet --seconds 5 --script " + script.string() + " --dump -");
    ASSERT_EQ(r.status, 0) << r.out;
    const Json last = Json::parse(r.out.substr(0, r.out.find('\n')));
    // The run was allowed 5 s, so a dump at 0.25 s shows that the quit step ended it, and that the
    // final dump is still written then.
    EXPECT_DOUBLE_EQ(last["t"].get<double>(), 0.25);
}

TEST_F(Runner, ALongFrameTimeIsPlayedAsShortFramesThatScriptsDumpsAndTheRunLengthCount) {
    // --dt 0.1 is three frames of 1/30 s: a step at 0.05 runs before the second, and --frames 4
    // stops in the middle of the second frame time.
    const auto script = Write("steps.txt", "0.05 dump\n");
    const Result r =
        RunProgram("--headless --quiet --dt 0.1 --frames 4 --script " + script.string() + " --dump -");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream out(r.out);
    std::vector<Json> dumps;
    for (std::string line; std::getline(out, line);) dumps.push_back(Json::parse(line));
    ASSERT_EQ(dumps.size(), 2u);
    // Frame 1 ends at 0.033 s, before the step's 0.05 s, so the step belongs to frame 2, and the
    // dump carries that frame's end time, 2/30 = 0.0667 s.
    EXPECT_EQ(dumps[0]["frame"], 2);
    EXPECT_NEAR(dumps[0]["t"].get<double>(), 0.2 / 3, 1e-6);
    // The first 0.1 s gives frames 1 to 3. Frame 4 is the first third of the next 0.1 s, so the
    // run ends at 4/30 = 0.1333 s and not at 0.2 s.
    EXPECT_EQ(dumps[1]["frame"], 4);
    EXPECT_NEAR(dumps[1]["t"].get<double>(), 0.4 / 3, 1e-6);

    const Result second = RunProgram("--headless --quiet --dt 0.1 --seconds 1 --dump -");
    ASSERT_EQ(second.status, 0) << second.out;
    const Json last = Json::parse(second.out.substr(0, second.out.find('\n')));
    // One second is ten frame times of 0.1 s, each played as three frames.
    EXPECT_EQ(last["frame"], 30);
    EXPECT_NEAR(last["t"].get<double>(), 1.0, 1e-6);
}

TEST_F(Runner, OnAndroidTheVersionCheckAsksTheConfiguredServerOverHttpOrVerifiedHttps) {
    VersionServer server("127.0.0.1");
    ASSERT_TRUE(server.running() && server.tlsRunning());
    const std::string button = "Dialog/DialogRoot_2/UIPanelParent/UpdateVersionPanel/Card/updateBtn";
    // The click comes at 4.5 s of a 6 s run, which gives the check time to be answered and the
    // panel time to open first. Only the first case below uses this script.
    const auto script = Write("press.txt", "4.5 click " + button + "\n");
    struct Case {
        const char* version;
        std::string settings;
        bool entered;
        const char* error;  // a piece of the one error line, or nullptr for none
    };
    // The first case gets a newer version over plain HTTP and must stop at the update panel. The
    // other two get the same answer over HTTPS and differ only in the CA file, so it is the
    // certificate check that decides between entering the game and the error.
    const Case cases[] = {
        {"1.0.3",
         "--set version_host=" + server.HttpOrigin() + " --set store_channel=AppStore --script " +
             script.string(),
         false, nullptr},
        {"1.0.2_Must",
         "--set version_host=" + server.HttpsOrigin() +
             " --set tls_ca_file=" + VersionServer::TlsFile("ca.pem"),
         true, nullptr},
        {"1.0.2_Must",
         "--set version_host=" + server.HttpsOrigin() +
             " --set tls_ca_file=" + VersionServer::TlsFile("stranger-ca.pem"),
         false, ": Error: SSL certificate problem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // In the raw string \n stays a backslash and an n, which is the JSON escape for a line
        // break. The three addresses differ, so the one that is opened tells which field was read.
        server.Answer(
            200,
            std::string(R"({"Version":")") + c.version +
                R"(","Introduce":"1.新的细胞\n2.更快","Orgin":"https://dl.example.com",)"
                R"("Orgin_TapTap":"https://taptap.example.com","Orgin_AppStore":"https://apps.example.com"})");
        const Result r = RunProgram("--headless --quiet --platform 1 --seconds 6 --dump - " + c.settings);
        ASSERT_EQ(r.status, 0) << r.out;
        const Json last = Json::parse(r.out.substr(0, r.out.find('\n')));
        // The game counts as over until the player is let in, so this flag is the opposite of
        // `entered`.
        EXPECT_EQ(last["game"]["gameIsOver"], !c.entered);
        // A panel that the dump does not list is read as closed.
        EXPECT_EQ(last["panels"].value("UpdateServerPanel", false), c.error != nullptr)
            << "a failed check says on the screen why the game waits";
        // The count is per case: the second case expects 1 again, although the first made a
        // request of its own.
        EXPECT_EQ(server.Requests(), c.error ? 0 : 1)
            << "a connection that failed verification asks for nothing";
        // The ad loads log at error level too; the check's own lines are these.
        std::vector<std::string> checkErrors, urls;
        // Not every event need have a "msg", so the text falls back to an empty string, which
        // matches neither prefix.
        for (const Json& e : last["events"]) {
            const std::string msg = e.value("msg", "");
            if (e["kind"] == "log" && e["level"] == "error" &&
                (msg.starts_with(": Error: ") || msg.starts_with("VersionControl")))
                checkErrors.push_back(msg);
            if (e["kind"] == "url") urls.push_back(e["url"]);
        }
        if (c.error) {
            // Must stop the test on failure, because the next line reads the first element.
            ASSERT_EQ(checkErrors.size(), 1u);
            EXPECT_NE(checkErrors[0].find(c.error), std::string::npos) << checkErrors[0];
        } else {
            // The text after << is evaluated only when the check fails, that is when the list has
            // an element, so front() is never called on an empty list.
            EXPECT_TRUE(checkErrors.empty()) << checkErrors.front();
        }
        // Made into a std::string because == on two char pointers would compare addresses and not
        // text.
        if (std::string(c.version) == "1.0.3") {
            EXPECT_EQ(last["panels"]["UpdateVersionPanel"], true);
            // Stays empty when no element has the path, and the comparison with the expected text
            // then fails.
            std::string label;
            for (const Json& element : last["ui"])
                if (element["path"] ==
                    "Dialog/DialogRoot_2/UIPanelParent/UpdateVersionPanel/Card/VersionText")
                    label = element["text"];
            EXPECT_EQ(label, "更新版本号: 1.0.3");
            // Comparing the whole list also shows that the click opened one address and no second
            // one.
            EXPECT_EQ(urls, std::vector<std::string>{"https://apps.example.com"})
                << "the channel of store_channel";
        }
    }
}

TEST_F(Runner, BadInputStopsWithStatusTwoAndOneLineNamingIt) {
    struct Case {
        std::string arguments;
        std::string named;
    };
    const auto badScript = Write("bad.txt", "0 dump\n1 jump 3 4\n");
    // The value is a quoted word where the key needs a number.
    const auto badConfig = Write("bad.toml", "platform = \"one\"\n");
    const auto documents = dir / "Documents";
    std::filesystem::create_directory(documents);
    // Stands for a folder of the user's own that is given to --prefs by mistake. The program must
    // refuse it and leave its contents where they are, which the last check of this test looks at.
    Write("Documents/thesis.txt", "the user's own work");
    for (const Case& c :
         {Case{"--headless --script " + badScript.string(), "bad.txt:2: unknown verb 'jump'"},
          Case{"--headless --config " + badConfig.string(), "key 'platform'"},
          Case{"--headless --scene NoSuchScene", "NoSuchScene"}, Case{"--headless --screen 7x", "--screen"},
          Case{"--headless --prefs " + documents.string(), "--prefs: '" + documents.string()}}) {
        const Result r = RunProgram(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << c.arguments << "\n" << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(documents / "thesis.txt"))
        << "a mistyped --prefs moved a folder";
}

TEST_F(Runner, OutputThatCannotBeWrittenIsOneErrorLineAndStatusOneEvenWhenQuiet) {
    // Every write to /dev/full fails as on a disk with no space left, though opening it succeeds;
    // the path in the missing folder covers the other way to fail, where the file cannot be
    // created.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    struct Case {
        std::string arguments;
        std::string redirects;
        bool window;
        std::string line;
    };
    const std::string unwritable = (dir / "no-such-dir" / "shot.png").string();
    // In the second case the dump itself goes to the full device, so standard error has to be
    // pointed at the pipe before standard output is redirected.
    const Case cases[] = {
        {"--headless --frames 3 --dump /dev/full", "2>&1", false,
         "mitosis: --dump: cannot write '/dev/full'"},
        {"--headless --frames 3 --dump -", "2>&1 >/dev/full", false,
         "mitosis: --dump: cannot write standard output"},
        {"--frames 5 --screenshot /dev/full", "2>&1", true,
         "mitosis: --screenshot: cannot write '/dev/full'"},
        {"--frames 5 --screenshot " + unwritable, "2>&1", true,
         "mitosis: --screenshot: cannot write '" + unwritable},
    };
    const std::string window = WindowLauncher();
    for (const Case& c : cases) {
        // Passes over this case only, so the headless ones are still checked on a machine without
        // xvfb-run.
        if (c.window && window.empty()) continue;  // the window cases need xvfb-run
        const Result r = RunProgram("--quiet " + c.arguments, c.redirects, c.window ? window : "");
        // Status 1 is for output that failed; bad input gives 2.
        EXPECT_EQ(r.status, 1) << c.arguments << "\n" << r.out;
        EXPECT_EQ(LinesMentioning(r.out, c.line), 1) << c.arguments << "\n" << r.out;
        // Together with the check above, this shows that the expected line is the only one the
        // program reports under its name, even though both the dump and its closing could fail.
        EXPECT_EQ(LinesMentioning(r.out, "mitosis:"), 1) << c.arguments << "\n" << r.out;
    }
}

TEST_F(Runner, WindowShowsTheSceneAndWritesAScreenshot) {
    const std::string window = WindowLauncher();
    if (window.empty()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto shot = dir / "shot.png";
    const std::string command = window + std::string(MITOSIS_BINARY) + " --frames 20 --quiet --screenshot " +
                                shot.string() + " >" + (dir / "window.log").string() + " 2>&1";
    // The log is read only if the command fails, and its text then becomes part of the failure
    // message.
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "window.log").rdbuf();
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    std::array<unsigned char, 8> magic{};
    png.read(reinterpret_cast<char*>(magic.data()), magic.size());
    // The eight bytes that begin every PNG file; a file of another format or an empty one fails
    // here.
    EXPECT_EQ(magic, (std::array<unsigned char, 8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    EXPECT_GT(std::filesystem::file_size(shot), 2000u) << "an empty frame compresses to almost nothing";
}

TEST_F(Runner, AWholeGreedyAutoplayGameEndsRestartsFromThePanelAndRunsItsFullLength) {
    // Without this step the file would hold only the dump at the end, and the loop below would
    // have no opening or closing of a panel to count.
    const auto script = Write("panels.txt", "0 dump-on panels\n");
    const auto dumps = dir / "game.jsonl";
    const Result r = RunProgram(
        "--headless --quiet --autoplay greedy --seconds 900 --seed 1 --check-invariants --script " +
        script.string() + " --dump " + dumps.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> lines = ReadDumps(dumps);
    ASSERT_GE(lines.size(), 2u);
    // The time is a sum of some 54000 frame times, so it is compared with a tolerance. It also
    // shows that a game over did not end the run early.
    EXPECT_NEAR(lines.back()["t"].get<double>(), 900.0, 0.01) << "the run lasted its full length";

    // The start-up flow lets the player in; the bot never starts a game by itself.
    ASSERT_TRUE(lines[0]["panels"].value("LogoPanel", false));
    int ended = 0, restarted = 0;
    // Holds the panel's state in the dump before, so that only changes are counted: closed, open,
    // open, closed makes one end and one restart, however many dumps fall while the panel is up.
    bool open = false;
    for (const Json& d : lines) {
        const bool nowOpen = d["panels"].value("GameOverPanel", false);
        if (nowOpen && !open) {
            ++ended;
            EXPECT_TRUE(d["game"]["gameIsOver"].get<bool>());
        }
        if (!nowOpen && open) {
            ++restarted;
            EXPECT_FALSE(d["game"]["gameIsOver"].get<bool>()) << "restarted at t=" << d["t"];
            // A new game must start from zero points, not carry on with those of the game that
            // ended.
            EXPECT_EQ(d["game"]["curGetScore"], 0);
        }
        open = nowOpen;
    }
    EXPECT_GE(ended, 1);
    // May be one less than `ended`, when the run stops while the panel is still open.
    EXPECT_GE(restarted, 1);
    bool summary = false;
    for (const Json& e : lines.back()["events"])
        if (e["kind"] == "log" && e["msg"].get<std::string>().rfind("Autoplay: ", 0) == 0) {
            summary = true;
            // The bot's own count of restarts must agree with the closings seen in the dumps: if
            // the loop counted 2, the summary has to say "2 restarts".
            EXPECT_NE(e["msg"].get<std::string>().find(std::to_string(restarted) + " restarts"), std::string::npos)
                << e["msg"];
        }
    // Without this a run that logged no summary would pass, because the check inside the loop
    // would not have run at all.
    EXPECT_TRUE(summary);
}
