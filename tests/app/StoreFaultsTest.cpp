// The save data under faults, with the real program and the autoplay bot: killed with SIGKILL at
// random moments across many restarts on each of a few stores, a store never loses a best score a
// dump has shown and is never unreadable; two games playing at once on one store never lower its
// best; on a read-only or a full disk play goes on with an error line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "support/ErrorLog.h"
#include "support/ScratchMounts.h"
#include "support/Program.h"
#include "support/TempDirectory.h"


namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The best score of the last whole dump line in the file (a killed run may leave half a line);
/// -1 when there is none.
int LastDumpedBest(const fs::path& file) {
    // Read from the end: only the last lines are parsed, so that a run killed late (its file
    // long) costs the test no more time than one killed early.
    const std::string text = ReadText(file);
    size_t end = text.size();
    while (end > 0) {
        const size_t newline = end > 1 ? text.rfind('\n', end - 2) : std::string::npos;
        const size_t begin = newline == std::string::npos ? 0 : newline + 1;
        const Json dump = Json::parse(text.substr(begin, end - begin), nullptr, /*allow_exceptions=*/false);
        if (!dump.is_discarded()) return dump["game"]["bestScore"].get<int>();
        end = begin;
    }
    return -1;
}

/// A dump every second of game time, and one whenever a panel opens or closes.
std::string DumpOftenScript(int seconds) {
    std::string script = "0 dump-on panels\n";
    for (int t = 1; t <= seconds; ++t) script += std::to_string(t) + " dump\n";
    return script;
}

/// The stored best score, read the way the next start of the game reads it.
int StoredBest(const fs::path& store) { return SqliteKeyValueStore::Open(store.string())->GetInt("BestScore", 0); }

std::vector<fs::path> CorruptCopies(const fs::path& store) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(store.parent_path()))
        if (entry.path().filename().string().starts_with(store.filename().string() + ".corrupt-"))
            copies.push_back(entry.path());
    return copies;
}

}  // namespace

TEST(StoreFaults, AHundredKillsAtRandomMomentsNeverLoseADumpedBestScoreNorSpoilTheStore) {
    // Four stores, each with its own line of 25 runs that are killed one after the other; the four
    // lines play side by side, so the hundred kills take a quarter of the time one line would.
    using Clock = std::chrono::steady_clock;
    constexpr int kStores = 4, kKillsEach = 25;
    TempDirectory directory;
    const fs::path script = directory.Path() / "dumps.txt";
    std::ofstream(script) << DumpOftenScript(3600);
    std::mt19937 random(15);
    std::uniform_int_distribution<int> lifetime(0, 600);  // milliseconds

    struct Line {
        fs::path store, dumps, log;
        int best = 0;  ///< the highest best score any earlier run's last dump showed
        int kills = 0;
        pid_t pid = -1;
        Clock::time_point killAt;
    };
    std::vector<Line> lines(kStores);
    // A failed check ends the test at once: no run is left playing on.
    struct KillOnExit {
        std::vector<Line>& lines;
        ~KillOnExit() {
            for (Line& line : lines)
                if (line.pid > 0) {
                    kill(line.pid, SIGKILL);
                    WaitForProgram(line.pid);
                }
        }
    } killOnExit{lines};

    int runs = 0, runsThatDumped = 0, newBests = 0;
    const auto startRun = [&](Line& line) {
        line.pid = StartProgram({"--headless", "--quiet", "--autoplay", "greedy", "--seed",
                                 std::to_string(++runs), "--seconds", "100000", "--prefs", line.store.string(),
                                 "--script", script.string(), "--dump", line.dumps.string()},
                                line.log.string());
        line.killAt = Clock::now() + std::chrono::milliseconds(lifetime(random));
    };
    for (int i = 0; i < kStores; ++i) {
        const std::string name = "store" + std::to_string(i);
        lines[i].store = directory.Path() / (name + ".sqlite3");
        lines[i].dumps = directory.Path() / (name + ".jsonl");
        lines[i].log = directory.Path() / (name + ".log");
        startRun(lines[i]);
        ASSERT_GT(lines[i].pid, 0);
    }

    ErrorLog errors;
    for (int running = kStores; running > 0;) {
        const auto due = [](const Line& l) { return l.pid > 0 ? l.killAt : Clock::time_point::max(); };
        Line& line = *std::min_element(lines.begin(), lines.end(),
                                       [&](const Line& a, const Line& b) { return due(a) < due(b); });
        std::this_thread::sleep_until(line.killAt);
        kill(line.pid, SIGKILL);
        WaitForProgram(line.pid);
        line.pid = -1;
        ++line.kills;

        const int dumped = LastDumpedBest(line.dumps);
        runsThatDumped += dumped >= 0;
        newBests += dumped > line.best;
        line.best = std::max(line.best, dumped);
        const std::string where =
            line.store.filename().string() + " after kill " + std::to_string(line.kills);
        ASSERT_GE(StoredBest(line.store), line.best) << where;
        ASSERT_EQ(errors.count(), 0) << where << ": " << errors.lines.front();
        fs::remove(line.dumps);
        if (line.kills < kKillsEach) {
            startRun(line);
            ASSERT_GT(line.pid, 0);
        } else {
            --running;
        }
    }
    int best = 0;
    for (const Line& line : lines) {
        EXPECT_TRUE(CorruptCopies(line.store).empty())
            << line.store.filename() << " was never found unreadable";
        EXPECT_GT(line.best, 0) << "the bot scored across the runs on " << line.store.filename();
        best = std::max(best, line.best);
    }
    RecordProperty("bestScore", best);
    RecordProperty("runsThatDumped", runsThatDumped);
    RecordProperty("runsWithANewBest", newBests);
    EXPECT_GT(runsThatDumped, runs / 2) << "most runs got into play before they were killed";
}

TEST(StoreFaults, TwoGamesScoringOnOneStoreNeverLowerTheStoredBest) {
    TempDirectory directory;
    const fs::path store = directory.Path() / "prefs.sqlite3";
    std::unique_ptr<KeyValueStore> poll = SqliteKeyValueStore::Open(store.string());
    struct Game {
        std::string seed;
        fs::path dumps, log;
        pid_t pid = -1;
        int status = -2;  ///< -2 while it runs
    };
    Game games[2];
    for (Game& game : games) {
        game.seed = std::to_string(3 + (&game - games));
        game.dumps = directory.Path() / ("run" + game.seed + ".jsonl");
        game.log = directory.Path() / ("run" + game.seed + ".log");
        // The checker fails a run whose store holds less than the best the run shows.
        game.pid =
            StartProgram({"--headless", "--quiet", "--autoplay", "greedy", "--seed", game.seed, "--seconds", "400",
                   "--prefs", store.string(), "--check-invariants", "--dump", game.dumps.string()},
                  game.log.string());
        ASSERT_GT(game.pid, 0);
    }

    // Every value the store held while the two games played, as seen from outside.
    ErrorLog errors;
    std::vector<int> stored;
    for (int running = 2; running > 0;) {
        const int best = poll->GetInt("BestScore", 0);
        if (stored.empty() || best != stored.back()) stored.push_back(best);
        for (Game& game : games) {
            int raw = 0;
            if (game.status == -2 && waitpid(game.pid, &raw, WNOHANG) == game.pid) {
                game.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
                --running;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int last = poll->GetInt("BestScore", 0);
    if (last != stored.back()) stored.push_back(last);

    std::string series;
    for (int best : stored) series += " " + std::to_string(best);
    RecordProperty("storedBests", series);
    EXPECT_TRUE(std::is_sorted(stored.begin(), stored.end())) << "the stored best went" << series;
    EXPECT_EQ(errors.count(), 0) << errors.lines.front();
    for (const Game& game : games)
        EXPECT_EQ(game.status, 0) << "seed " << game.seed << ": " << ReadText(game.log);
    const int first = LastDumpedBest(games[0].dumps), second = LastDumpedBest(games[1].dumps);
    EXPECT_GT(std::min(first, second), 0) << "both games scored";
    EXPECT_EQ(last, std::max(first, second)) << "the store holds the better of the two games' bests";
}

namespace {

struct BadDisk {
    const char* name;
    /// Makes the store's folder bad; returns why that cannot be done here, or "".
    std::string (*make)(const fs::path& folder, const fs::path& store, ScratchMounts& mounts);
    const char* says;  ///< in every error line about the store
    /// The checker's verdict: a store that keeps nothing leaves the shown best above the stored.
    int checkedStatus;
};

void PrintTo(const BadDisk& disk, std::ostream* out) { *out << disk.name; }

/// Fills the file system holding the folder to the last byte.
void Fill(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
}

std::string MakeStore(const fs::path& store) {
    ErrorLog errors;
    SqliteKeyValueStore::Open(store.string())->SetInt("BestScore", 0);
    return errors.count() == 0 ? "" : errors.lines.front();
}

const BadDisk kBadDisks[] = {
    {"ReadOnly",
     [](const fs::path& folder, const fs::path& store, ScratchMounts& mounts) {
         if (std::string problem = MakeStore(store); !problem.empty()) return problem;
         return mounts.ReadOnly(folder.string()) ? std::string() : mounts.error();
     },
     "readonly database", 3},
    {"FullWithAStore",
     [](const fs::path& folder, const fs::path& store, ScratchMounts& mounts) {
         if (!mounts.Tmpfs(folder.string(), 64 * 1024)) return mounts.error();
         if (std::string problem = MakeStore(store); !problem.empty()) return problem;
         Fill(folder);
         return std::string();
     },
     "database or disk is full", 3},
    {"FullBeforeAnyStore",
     [](const fs::path& folder, const fs::path&, ScratchMounts& mounts) {
         if (!mounts.Tmpfs(folder.string(), 64 * 1024)) return mounts.error();
         Fill(folder);
         return std::string();
     },
     "save data is kept in memory only", 0},
};

class StoreOnABadDisk : public testing::TestWithParam<BadDisk> {};

}  // namespace

TEST_P(StoreOnABadDisk, IsAnErrorLineAndPlayGoesOnToTheEnd) {
    TempDirectory directory;
    const fs::path folder = directory.Path() / "data";
    fs::create_directory(folder);
    const fs::path store = folder / "prefs.sqlite3";
    ScratchMounts mounts;
    if (const std::string cannot = GetParam().make(folder, store, mounts); !cannot.empty()) GTEST_SKIP() << cannot;

    const fs::path log = directory.Path() / "run.log", dumps = directory.Path() / "run.jsonl";
    const std::vector<std::string> run = {"--headless", "--autoplay", "greedy", "--seed", "4", "--seconds", "600",
                                          "--prefs", store.string(), "--dump", dumps.string()};
    ASSERT_EQ(WaitForProgram(StartProgram(run, log.string())), 0) << ReadText(log);
    const std::string out = ReadText(log);
    EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
    EXPECT_NE(out.find(store.string()), std::string::npos) << "the error line names the store";
    EXPECT_GT(LastDumpedBest(dumps), 0) << "the bot played and scored";
    EXPECT_NE(out.find("games ended"), std::string::npos);
    EXPECT_FALSE(fs::exists(store) && fs::file_size(store) == 0) << "an empty store file was left";

    std::vector<std::string> checked = run;
    checked.push_back("--check-invariants");
    EXPECT_EQ(WaitForProgram(StartProgram(checked, log.string())), GetParam().checkedStatus) << ReadText(log);
    if (GetParam().checkedStatus == 3) {
        EXPECT_NE(ReadText(log).find("invariant: frame "), std::string::npos);
        EXPECT_NE(ReadText(log).find("best score stored as 0, below the 1 shown"), std::string::npos) << ReadText(log);
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, StoreOnABadDisk, testing::ValuesIn(kBadDisks),
                         [](const testing::TestParamInfo<BadDisk>& info) { return std::string(info.param.name); });
