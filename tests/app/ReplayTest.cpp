// Replays end to end: a headless run recorded with --record and played again with --replay gives
// the same dumps, with its settings and frame times; a damaged file is refused with its line, a
// file from another version is said to be one and plays, and a script may not hold a replay's lines.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/Replays.h"
#include "support/TempDirectory.h"

namespace {

/// Drags and drops, the omnipotent ball's button, a pause, Esc, a tip, the network and mute.
constexpr const char* kSession =
    "4.0 down 375 262\n4.2 move 200 262\n4.4 up\n"
    "5.5 tap 375 1224\n"
    "6.5 down 375 262\n6.7 move 560.25 262\n6.9 up\n"
    "7 pause\n7.5 resume\n7.6 key escape\n7.7 mute\n"
    "8 tip a tip # with a comment\n"
    "8.5 network offline\n9.5 network wifi\n"
    "10 down 375 262\n10.2 move 330 262\n10.4 up\n";

// A file that is missing or empty gives an empty string, so a failure shows up in the caller's
// checks of the text.
std::string ReadText(const std::string& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class Replay : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return dir.File(name); }
    // The vector is taken by value, so adding --quiet leaves the caller's list alone. With --quiet
    // the log should hold little beyond refusals and notices, which the tests rely on when they
    // count its lines.
    ProgramRun Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--quiet");
        return RunGame(arguments, File("log.txt"));
    }
    /// Records a headless run of kSession with the extra arguments; the replay file.
    std::string Record(const std::vector<std::string>& extra, const std::string& dumps) {
        // The script's last step is at 10.4 s and the run lasts 13 s, which leaves the last ball
        // 2.6 s to fall. Each call in one test records to the same path, so a caller must be done
        // with one replay before it records the next.
        dir.Write("session.txt", kSession);
        std::vector<std::string> arguments = {"--headless", "--seconds", "13", "--script", File("session.txt"),
                                              "--record", File("run.replay"), "--dump", dumps};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const ProgramRun run = Run(arguments);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a string.
        EXPECT_EQ(run.status, 0) << run.log;
        return File("run.replay");
    }
    TempDirectory dir;
};

}  // namespace

TEST_F(Replay, AHeadlessRecordingReplaysToTheSameDumpWithItsSettingsAndFrameTimes) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> pinned;  // lines the replay's header must hold
    };
    // The first case pins the values of a run given no options. In the second, the replay must
    // hold the frame time as it was given, 0.1, and not the shorter frames it is played as.
    const Case cases[] = {
        {{}, {"0 seed 1", "0 screen 750x1334", "0 platform 0", "0 best-score 0", "0 set network=wifi"}},
        // Frame times of 0.1 s each are played as three frames, as a slow window's are.
        {{"--dt", "0.1", "--seed", "4"}, {"0 seed 4", "frames 0.1*"}},
        {{"--seed", "9", "--screen", "600x1000", "--platform", "2", "--set", "simads.video_seconds=2.5", "--set",
          "network=mobile"},
         {"0 screen 600x1000", "0 platform 2", "0 set simads.video_seconds=2.5", "0 set network=mobile"}},
    };
    for (const Case& c : cases) {
        const std::string label = ::testing::PrintToString(c.arguments);
        const std::string replay = Record(c.arguments, File("recorded.jsonl"));
        const std::string text = ReadText(replay);
        for (const std::string& line : c.pinned) EXPECT_NE(text.find(line), std::string::npos) << label << ": " << line;

        // The seed, screen, settings and length are not given again here, so the replay file has
        // to supply them all for the dumps to agree.
        const ProgramRun run = Run({"--headless", "--replay", replay, "--dump", File("replayed.jsonl")});
        ASSERT_EQ(run.status, 0) << label << "\n" << run.log;
        const std::vector<Json> recorded = ReadDumpLines(File("recorded.jsonl"));
        const std::vector<Json> replayed = ReadDumpLines(File("replayed.jsonl"));
        ASSERT_EQ(recorded.size(), 1u) << label;
        ASSERT_EQ(replayed.size(), 1u) << label;
        // Headless on both sides: the whole dump is the same, the events of the frames too.
        EXPECT_EQ(replayed[0], recorded[0]) << label;
        // Two dumps of an empty board would be equal as well; this shows that the session really
        // put balls in play.
        EXPECT_GE(recorded[0]["balls"].size(), 4u) << label << ": the drops fell";
    }
}

TEST_F(Replay, RefusesADamagedFileNamingItsLine) {
    const std::string replay = Record({}, File("recorded.jsonl"));
    const std::string good = ReadText(replay);
    const auto lineOf = [&](const std::string& text) {
        return static_cast<int>(std::count(good.begin(), good.begin() + static_cast<long>(good.find(text)), '\n')) + 1;
    };
    const int header = lineOf("0 seed");
    const int firstFrames = lineOf(" frames ");
    struct Case {
        std::string text;
        int line;
        std::string fault;
    };
    // Each case damages one thing in a good recording. The replacements keep the number of lines,
    // so line numbers taken from `good` hold for the damaged text too. A pattern that matched
    // nothing would leave a valid replay, and the check for status 2 would fail. The frames case
    // changes the first match only, so that the fault is on firstFrames; its 0.2 s lies above the
    // limit of 0.1 s.
    const Case cases[] = {
        {good.substr(0, good.size() - 4), 0, "the line is cut short"},
        {std::regex_replace(good, std::regex("0 seed 1"), "0 seed one"), header, "seed: expected a whole number"},
        {std::regex_replace(good, std::regex("0 set network=wifi"), "0 set network=5g"), lineOf("0 set network"),
         "must be one of auto"},
        {good + "0 seed 2\n", 0, "belongs at time 0, before every step"},
        {std::regex_replace(good, std::regex("4 down 375 262"), "4 down 375"), lineOf("4 down 375 262"),
         "'down' takes two numbers"},
        {std::regex_replace(good, std::regex(" frames 0.016666666666666666\\*60"), " frames 0.2*60", std::regex_constants::format_first_only),
         firstFrames, "0.0001 to 0.1 s"},
        {good + "13 tip bad \\x4\n", 0, "'tip' needs its text"},
    };
    for (const Case& c : cases) {
        dir.Write("damaged.replay", c.text);
        const ProgramRun run = Run({"--headless", "--replay", File("damaged.replay"), "--dump", File("d.jsonl")});
        EXPECT_EQ(run.status, 2) << c.fault << "\n" << run.log;
        // 0: the last line.
        const int line = c.line != 0 ? c.line
                                     : static_cast<int>(std::count(c.text.begin(), c.text.end() - 1, '\n')) + 1;
        EXPECT_NE(run.log.find("mitosis: --replay: " + File("damaged.replay") + ":" + std::to_string(line) + ": "),
                  std::string::npos)
            << c.fault << "\n" << run.log;
        EXPECT_NE(run.log.find(c.fault), std::string::npos) << c.fault << "\n" << run.log;
        EXPECT_EQ(std::count(run.log.begin(), run.log.end(), '\n'), 1) << run.log;
    }
}

TEST_F(Replay, AFileFromAnotherVersionSaysSoOnceAndPlaysTheSame) {
    const std::string replay = Record({}, File("recorded.jsonl"));
    // Matching the line break before "0 version" ties the pattern to the start of a line, and the
    // replacement puts it back. Only that header line changes, so a difference in the dump could
    // come from nothing else in the file.
    dir.Write("old.replay", std::regex_replace(ReadText(replay), std::regex("\n0 version [^\n]*"), "\n0 version 0.0.1"));
    const ProgramRun run = Run({"--headless", "--replay", File("old.replay"), "--dump", File("replayed.jsonl")});
    ASSERT_EQ(run.status, 0) << run.log;
    // The expected text stops just before this program's own version, so the test holds when that
    // version changes.
    EXPECT_EQ(run.log.rfind("mitosis: --replay: recorded by mitosis 0.0.1, this is mitosis ", 0), 0u) << run.log;
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), '\n'), 1) << run.log;
    const std::vector<Json> recorded = ReadDumpLines(File("recorded.jsonl"));
    const std::vector<Json> replayed = ReadDumpLines(File("replayed.jsonl"));
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(replayed[0], recorded[0]);
}

TEST_F(Replay, AScriptMayNotHoldAReplaysLines) {
    // The first script has a header line of a replay, the second a line of frame times; each also
    // has a valid dump step, so the replay's line alone must cause the refusal.
    for (const char* text : {"0 seed 3\n1 dump\n", "1 dump\n1 frames 0.02*5\n"}) {
        dir.Write("script.txt", text);
        const ProgramRun run = Run({"--headless", "--frames", "5", "--script", File("script.txt")});
        EXPECT_EQ(run.status, 2) << text << run.log;
        EXPECT_NE(run.log.find("a replay's line (play the file with --replay)"), std::string::npos) << run.log;
    }
}
