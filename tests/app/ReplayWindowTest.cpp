// A player's session in the real window under a virtual X server, driven by real X11 pointer and
// key events (tests/data/window-session.sh, with xdotool): drags, drops, a power-up, Esc, F9, a
// game over and a restart, recorded with --record; played again headless, the replay ends on the
// very dump the window ended on. Skipped, saying why, where no X server or xdotool is at hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/Replays.h"
#include "support/TempDirectory.h"

namespace {
bool Have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}
}  // namespace

TEST(ReplayWindow, APlayersSessionInTheWindowReplaysHeadlessToTheSameBalls) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    TempDirectory dir;
    const std::string out = dir.Path().string();
    // The player's own save data and replays stay out of it.
    const std::string session = "XDG_STATE_HOME=" + out + "/state XDG_DATA_HOME=" + out +
                                "/data SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "
                                "xvfb-run -a -s '-screen 0 900x1400x24' " MITOSIS_TEST_DATA "/window-session.sh " +
                                std::string(MITOSIS_BINARY) + " " + out + " >" + out + "/session.log 2>&1";
    const int status = std::system(session.c_str());
    std::stringstream log;
    log << std::ifstream(out + "/session.log").rdbuf() << std::ifstream(out + "/window.log").rdbuf();
    if (status != 0 && log.str().find("xvfb-run: error") != std::string::npos)
        GTEST_SKIP() << "no X server could be started:\n" << log.str();
    ASSERT_EQ(status, 0) << log.str();

    const std::vector<Json> window = ReadDumpLines(out + "/window.jsonl");
    ASSERT_GE(window.size(), 3u);
    bool gameOver = false;
    for (const Json& dump : window) gameOver = gameOver || dump["panels"].value("GameOverPanel", false);
    EXPECT_TRUE(gameOver) << "the session played a game to its end";
    EXPECT_FALSE(window.back()["game"]["gameIsOver"].get<bool>()) << "and restarted";
    EXPECT_GT(window.back()["game"]["bestScore"].get<int>(), 0);

    const ProgramRun replay =
        RunGame({"--headless", "--quiet", "--replay", out + "/window.replay", "--dump", out + "/replay.jsonl"},
                out + "/replay.log");
    ASSERT_EQ(replay.status, 0) << replay.log;
    const std::vector<Json> replayed = ReadDumpLines(out + "/replay.jsonl");
    ASSERT_EQ(replayed.size(), 1u);
    ExpectSameGame(window.back(), replayed[0], 1e-6, "the window's last dump");
    EXPECT_EQ(replayed[0]["game"], window.back()["game"]);

    // F9 saved the session so far, whole, in the player's replay folder, and a tip said where.
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(out + "/state/mitosis/replays"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u) << "one file, no temporary left";
    EXPECT_EQ(saved[0].filename().string().rfind("mitosis-replay-", 0), 0u) << saved[0];
    std::stringstream recording;
    recording << std::ifstream(out + "/window.replay").rdbuf();
    EXPECT_NE(recording.str().find(" tip 回放已保存：" + saved[0].string()), std::string::npos);
    const ProgramRun early = RunGame({"--headless", "--quiet", "--replay", saved[0].string()}, out + "/early.log");
    EXPECT_EQ(early.status, 0) << early.log;
}
