// The game on a damaged copy of its assets, launched from the start scene and played by the
// autoplay bot with the invariant checker on: a missing or broken template, scene or sound file is
// an error line naming it (a sound effect asked for by a name with no sound plays nothing and says
// nothing), nothing crashes, and the game goes on as far as it can without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameRegistry.h"
#include "app/InvariantChecker.h"
#include "framework/GameSession.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioDriver.h"
#include "platform/core/Debug.h"
#include "platform/core/RunEvents.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/ErrorLog.h"
#include "support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

/// What a played run came to.
struct Outcome {
    int drops = 0;
    int gamesEnded = 0;
    int restarts = 0;
    int divideSounds = 0;
    int violations = 0;
    std::string scene;
};

struct Damage {
    const char* name;
    const char* file;   ///< below assets/
    const char* bytes;  ///< what the file is replaced with; none: the file is removed
    /// What the game still does without it.
    std::function<void(const Outcome&)> goesOn;
    /// Error lines naming it: one, or none for a sound effect the game asks for by a name that
    /// has no sound (it plays nothing and says nothing).
    int said = 1;
};

void Plays(const Outcome& o) {
    EXPECT_EQ(o.scene, "WordScene_0");
    EXPECT_GT(o.drops, 20);
    EXPECT_GE(o.gamesEnded, 1);
    EXPECT_GE(o.restarts, 1);
}

const Damage kDamages[] = {
    {"MissingSmallestBall", "Prefabs/Balls/Ball_6.json", nullptr, Plays},
    {"BrokenBall", "Prefabs/Balls/Ball_3.json", "{\"name\": \"Ball_3\", \"components\": [", Plays},
    {"MissingDivisionEffect", "Prefabs/Effect/divideEff.json", nullptr,
     [](const Outcome& o) {
         Plays(o);
         EXPECT_GT(o.divideSounds, 0) << "balls still divide";
     }},
    {"BrokenScorePopUp", "Prefabs/Effect/GetScoreAnim.json", "[1, 2, 3]", Plays},
    {"MissingDivideSound", "Sounds/divide.wav", nullptr,
     [](const Outcome& o) {
         Plays(o);
         EXPECT_EQ(o.divideSounds, 0) << "a missing sound plays nothing";
     },
     0},
    {"BrokenCollisionSound", "Sounds/collider.wav", "RIFF....WAVEfmt nonsense", Plays},
    {"MissingMusic", "Sounds/bgm.wav", nullptr, Plays},
    {"MissingSoundPlayer", "Prefabs/SoundManager/SoundPrefab.json", nullptr, Plays},
    {"MissingGameOverPanel", "Prefabs/UIPanels/GameOverPanel.json", nullptr,
     [](const Outcome& o) {
         EXPECT_EQ(o.scene, "WordScene_0");
         EXPECT_GT(o.drops, 5);
         EXPECT_EQ(o.restarts, 0) << "no card, no restart button";
     }},
    {"MissingLogoPanel", "Prefabs/UIPanels/LogoPanel.json", nullptr, Plays},
    {"BrokenHud", "Prefabs/UIPanels/WordScenePanel.json", "{\"name\": 5}", Plays},
    {"MissingBoard", "Prefabs/WordScenePrefab/WordScene_0.json", nullptr,
     [](const Outcome& o) {
         EXPECT_EQ(o.scene, "WordScene_0");
         EXPECT_EQ(o.drops, 0);
     }},
    {"MissingBoardScene", "Scenes/WordScene_0.json", nullptr,
     [](const Outcome& o) { EXPECT_EQ(o.scene, "FirstScene") << "the start scene stays"; }},
    {"BrokenBoardScene", "Scenes/WordScene_0.json", "{\"name\": \"WordScene_0\", \"objects\": 7}",
     [](const Outcome& o) { EXPECT_EQ(o.scene, "FirstScene") << "the start scene stays"; }},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

constexpr float kFrame = 1.0f / 60.0f;

/// A copy of the shipped assets with one file damaged, and the services a launch needs: a memory
/// store, a headless device on WiFi and a headless audio driver.
class DamagedAssets : public testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        fs::copy(MITOSIS_ASSETS_DIR, copy.Path() / "assets", fs::copy_options::recursive);
        const fs::path file = copy.Path() / "assets" / GetParam().file;
        ASSERT_TRUE(fs::exists(file)) << file;
        if (GetParam().bytes)
            std::ofstream(file, std::ios::binary | std::ios::trunc) << GetParam().bytes;
        else
            fs::remove(file);
        Debug::SetConsoleOutput(false);
        RunEvents::SetRecording(true);
        RunEvents::Take();
        RegisterGameComponents();
    }
    void TearDown() override {
        RunEvents::SetRecording(false);
        Debug::SetConsoleOutput(true);
    }

    TempDirectory copy;
    MemoryKeyValueStore store;
    ServiceInstall<KeyValueStore> storeInstalled{&store};
    HeadlessDevice device;
    ServiceInstall<DeviceServices> deviceInstalled{&device};
    HeadlessAudioDriver audio;
    ServiceInstall<AudioDriver> audioInstalled{&audio};
    ErrorLog errors;
};

}  // namespace

TEST_P(DamagedAssets, AreAnErrorLineNamingTheFileAndTheGameGoesOnWithoutThem) {
    EngineOptions options;
    options.assetsDir = (copy.Path() / "assets").string();
    Outcome outcome;
    {
        Engine damaged(options);
        GameSession session;  // after the engine, gone before it
        ASSERT_TRUE(damaged.scenes().LoadScene("FirstScene"));
        AutoplayBot bot(5, AutoplayStyle::Greedy);
        InvariantChecker checker;
        // Five minutes of play, and on until a game has ended and been restarted (the board drains
        // so well that a game without one kind of ball can last longer).
        while (damaged.time() < 300 || (damaged.time() < 900 && bot.restarts() == 0)) {
            bot.BeforeFrame(damaged, damaged.time() + kFrame);
            damaged.Tick(kFrame);
            checker.AfterFrame(damaged);
            for (const RunEvent& e : RunEvents::Take())
                if (e.kind == "sound" && e.fields.value("name", "") == "divide") ++outcome.divideSounds;
        }
        outcome.drops = bot.drops();
        outcome.gamesEnded = bot.gamesEnded();
        outcome.restarts = bot.restarts();
        outcome.violations = checker.violations();
        outcome.scene = SceneManager::ActiveSceneName();
    }
    std::string path = GetParam().file;
    path = path.substr(0, path.rfind('.'));  // the resource path the game asks for
    int naming = 0;
    for (const std::string& line : errors.lines) naming += line.find(path) != std::string::npos;
    EXPECT_EQ(naming, GetParam().said) << testing::PrintToString(errors.lines);
    EXPECT_EQ(outcome.violations, 0) << testing::PrintToString(errors.lines);
    GetParam().goesOn(outcome);
    RecordProperty("errorLines", errors.count());
}

INSTANTIATE_TEST_SUITE_P(Assets, DamagedAssets, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
