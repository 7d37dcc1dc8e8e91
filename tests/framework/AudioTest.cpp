/*
 * Plays the game's sounds through a headless driver and checks which voices that driver reports.
 * Effects take voices from the object pool and give them back after a delay, and starting one also
 * closes the collision gate in GameData. ToolScriptHolder registers its handlers on the delegate
 * hub in its first frame, so the gate and music volume tests tick once before they invoke the hub.
 * Time passes only through engine.Tick, which makes each delay and cool-down a matter of counted
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/DelayDestoryObj.h"
#include "framework/GameSession.h"
#include "framework/NxBgMuSicManager.h"
#include "framework/NxDelegateMgr.h"
#include "framework/NxSoundMgr.h"
#include "framework/NxSoundPlay.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "gameplay/ToolScriptHolder.h"
#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"

namespace {
/// Runs on the game's own assets: the voice and music templates and the generated sounds.
class GameAudio : public ::testing::Test {
protected:
    // Runs before each test body, so the component names are known before a template is loaded.
    void SetUp() override {
        ComponentRegistry::Register<DelayDestoryObj>("DelayDestoryObj");
        ComponentRegistry::Register<NxSoundPlay>("NxSoundPlay");
        ComponentRegistry::Register<NxBgMuSicManager>("NxBgMuSicManager");
        ComponentRegistry::Register<ToolScriptHolder>("ToolScriptHolder");
    }
    // Returns the state of each voice now playing the named clip, or an empty list if there is
    // none. The list is a snapshot: tests call this again after a change instead of keeping an old
    // result.
    std::vector<HeadlessAudioDriver::VoiceState> Playing(const std::string& name) {
        std::vector<HeadlessAudioDriver::VoiceState> found;
        for (auto& v : driver.Playing())
            if (v.name == name) found.push_back(v);
        return found;
    }
    /// The music object as the board scene places it (the nested template keeps its name), and the
    /// per-scene helper.
    AudioSource* PlaceMusicAndHelper() {
        GameObject* music = Instantiate(Resources::Load("Prefabs/SoundManager/BgMusicManager"));
        // Without the template there is no music object to return, and the helper is not made
        // either. Tests that need the music assert on the result first.
        if (!music) return nullptr;
        music->SetName("BgMusicManager");
        GameObject::Create("ToolScriptHolder")->AddComponent<ToolScriptHolder>();
        return music->GetComponent<AudioSource>();
    }
    // The tolerance keeps float rounding from adding a frame: 0.3 s in steps of 0.1 ticks at t of
    // about 0, 0.1 and 0.2 and stops near 0.3, three frames. A duration that is no multiple of dt
    // is rounded up, so 0.25 s in steps of 0.1 also takes three.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Tick(dt);
    }

    Engine engine;
    GameSession session;  // after the engine, gone before it
    HeadlessAudioDriver driver;
    // Holds the driver's address, so it is declared after the driver: members are destroyed in
    // reverse order and this one goes first.
    ServiceInstall<AudioDriver> driverInstalled{&driver};
};
}  // namespace

TEST_F(GameAudio, EachEffectPlaysOnceAtFullVolumeOnItsOwnVoice) {
    NxSoundPlay* first = NxSoundMgr::Instance().PlaySoundEffect("divide");
    NxSoundPlay* second = NxSoundMgr::Instance().PlaySoundEffect("divide");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first voice is still in use when the second is asked for, so the pool has to supply
    // another one.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ClipName(), "divide");
    EXPECT_EQ(first->gameObject().name(), "SoundPrefab");
    EXPECT_EQ(first->gameObject().transform().parent(), GameObject::Find("PoolGo"));
    auto voices = Playing("divide");
    ASSERT_EQ(voices.size(), 2u);
    for (auto& v : voices) {
        EXPECT_EQ(v.volume, 1.0f);
        EXPECT_FALSE(v.loop);
    }
    MyTool::PlaySoundEffect("button");
    EXPECT_EQ(Playing("button").size(), 1u);
}

TEST_F(GameAudio, AnUnknownSoundPlaysNothingAndSaysNothing) {
    std::vector<std::string> lines;
    const int listener = Debug::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
    NxSoundMgr::Instance();  // loading the voice template is not part of the check
    lines.clear();
    EXPECT_EQ(NxSoundMgr::Instance().PlaySoundEffect("nope"), nullptr);
    // Followed as a path, this would lead back to the existing divide clip, so it checks that such
    // a name counts as unknown too.
    MyTool::PlaySoundEffect("../Sounds/divide");
    // The listener writes into the local list, so it is removed before that list goes out of
    // scope.
    Debug::RemoveListener(listener);
    EXPECT_TRUE(driver.Playing().empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(GameObject::Find("PoolGo"), nullptr) << "no voice was taken";
}

TEST_F(GameAudio, VoicesGoBackToThePoolAfterTheLongestEffectAndAreReused) {
    const Prefab* voice = Resources::Load("Prefabs/SoundManager/SoundPrefab");
    ASSERT_NE(voice, nullptr);
    // This copy only serves to read the delay set in the template.
    GameObject* probe = Instantiate(voice);
    auto* delay = probe->GetComponent<DelayDestoryObj>();
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->settingState, 0) << "voices are recycled, not destroyed";
    for (const char* name : {"collider", "divide", "button"}) {
        auto clip = AudioClip::Load(std::string("Sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        // The delay counts from activation whatever clip is played, so it has to cover the longest
        // of them.
        EXPECT_GE(delay->delayTime, clip->length()) << name << " would be cut off";
    }
    Destroy(probe);

    NxSoundPlay* played = NxSoundMgr::Instance().PlaySoundEffect("collider");
    ASSERT_NE(played, nullptr);
    // A Ref turns null when its object is destroyed, which tells a recycled voice from a destroyed
    // one.
    Ref<GameObject> object = &played->gameObject();
    // Runs one step past the delay so that the return is due. The delay is read before the first
    // tick, while the probe destroyed above still exists.
    Run(delay->delayTime + 0.05f, 0.05f);
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(driver.Playing().empty());
    EXPECT_EQ(NxSoundMgr::Instance().PlaySoundEffect("divide"), played) << "the pooled voice is reused";
    EXPECT_EQ(Playing("divide").size(), 1u);
}

TEST_F(GameAudio, PlayFxWithoutAClipReturnsTheVoiceAndStopReturnsItOnce) {
    NxSoundPlay* voice = NxSoundMgr::Instance().PlaySoundEffect("divide");
    ASSERT_NE(voice, nullptr);
    voice->Stop();
    EXPECT_FALSE(voice->gameObject().activeSelf());
    EXPECT_TRUE(driver.Playing().empty());
    voice->Stop();  // returned already: not pooled a second time
    EXPECT_EQ(NxSoundMgr::Instance().PlaySoundEffect("divide"), voice);
    // Had the second Stop pooled the voice again, this request would hand out the same voice while
    // it is in use.
    NxSoundPlay* other = NxSoundMgr::Instance().PlaySoundEffect("divide");
    EXPECT_NE(other, voice);
    other->PlayFx(nullptr, 1.0f, false);
    EXPECT_FALSE(other->gameObject().activeSelf());
}

TEST_F(GameAudio, AnyEffectClosesTheCollisionGate) {
    for (const char* name : {"button", "divide", "collider"}) {
        // Each sound leaves the gate closed, so it is opened again for the next one; otherwise the
        // later checks would pass without any effect.
        GameData::canIsPlayEffAudio() = true;
        MyTool::PlaySoundEffect(name);
        EXPECT_FALSE(GameData::canIsPlayEffAudio()) << name;
    }
}

TEST_F(GameAudio, CollisionGateReopensAfterItsCoolDownOfPlay) {
    ASSERT_NE(PlaceMusicAndHelper(), nullptr);
    GameData::gameIsOver() = false;
    engine.Tick(0.1f);  // the helper's first frame registers its handlers
    auto& hub = NxDelegateMgr::Instance();
    ASSERT_EQ(hub.resetCrashAudioTimer.size(), 1u);
    struct Case {
        float dt;
        int closedFrames;  // frames after the reset that still find it closed
    };
    // The gate opens in the first frame in which the summed time reaches about 0.7 s. With 0.1 s
    // frames it is closed at 0.6 and open at 0.7, with 0.25 s closed at 0.5 and open at 0.75, and
    // with 0.05 s closed at 0.65 and open in the 14th frame. A single 0.7 s frame opens it at
    // once.
    for (const Case& c : {Case{0.1f, 6}, Case{0.25f, 2}, Case{0.7f, 0}, Case{0.05f, 13}}) {
        SCOPED_TRACE(c.dt);
        // Closes the gate and starts the timer from 0, so the time used by the previous case does
        // not count here.
        hub.resetCrashAudioTimer.Invoke();
        EXPECT_FALSE(GameData::canIsPlayEffAudio());
        for (int i = 0; i < c.closedFrames; ++i) {
            engine.Tick(c.dt);
            EXPECT_FALSE(GameData::canIsPlayEffAudio()) << "frame " << i + 1;
        }
        engine.Tick(c.dt);
        EXPECT_TRUE(GameData::canIsPlayEffAudio());
    }
    // A sound that starts closes the gate without restarting the cool-down: the timer has run out
    // already, so the next frame opens it again.
    MyTool::PlaySoundEffect("divide");
    EXPECT_FALSE(GameData::canIsPlayEffAudio());
    // This frame is far shorter than the cool-down, so only a timer that had already run out can
    // open the gate in it.
    engine.Tick(0.02f);
    EXPECT_TRUE(GameData::canIsPlayEffAudio());
}

TEST_F(GameAudio, WhileTheGameIsOverTheGateIsFrozenAndItsTimerZero) {
    ASSERT_NE(PlaceMusicAndHelper(), nullptr);
    GameData::gameIsOver() = false;
    engine.Tick(0.1f);
    NxDelegateMgr::Instance().resetCrashAudioTimer.Invoke();
    engine.Tick(0.5f);  // 0.5 s of the cool-down used
    GameData::GameOver();
    // Far longer than the cool-down, so the gate would open here if time counted while the game is
    // over.
    engine.Tick(3.0f);
    EXPECT_FALSE(GameData::canIsPlayEffAudio()) << "game over keeps the gate as it was";
    GameData::gameIsOver() = false;  // restart
    // Had the earlier 0.5 s been kept, the sum would now be 1.0 s and the gate open. Counting from
    // 0 it is 0.5 s, and the next 0.25 s brings it to 0.75 s, past the cool-down.
    engine.Tick(0.5f);
    EXPECT_FALSE(GameData::canIsPlayEffAudio()) << "the timer started over from 0";
    engine.Tick(0.25f);
    EXPECT_TRUE(GameData::canIsPlayEffAudio());

    GameData::GameOver();
    engine.Tick(1.0f);
    EXPECT_TRUE(GameData::canIsPlayEffAudio()) << "an open gate stays open too";
}

TEST_F(GameAudio, MusicIsSilentUntilThePlayerIsLetIn) {
    AudioSource* music = PlaceMusicAndHelper();
    ASSERT_NE(music, nullptr);
    auto tracks = Playing("bgm");
    ASSERT_EQ(tracks.size(), 1u) << "the track starts by itself";
    EXPECT_TRUE(tracks[0].loop);
    EXPECT_EQ(tracks[0].volume, 0.0f);
    engine.Tick(0.1f);
    EXPECT_EQ(music->volume(), 0.0f);
    NxDelegateMgr::Instance().settingBgMusicVolume.Invoke(1.0f);
    // Asked for without a tick in between: the new volume reaches the playing voice at once.
    tracks = Playing("bgm");
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].volume, 1.0f);
    engine.Tick(15.0f);
    EXPECT_EQ(Playing("bgm").size(), 1u) << "looping past the track's length";
}

TEST_F(GameAudio, MusicHelperSilencesAnAlreadyAudibleTrackOnItsFirstFrame) {
    GameObject* music = GameObject::Create("BgMusicManager");
    auto* player = music->AddComponent<AudioSource>();
    player->SetClip("Sounds/bgm");
    player->loop = true;
    player->Play();
    GameObject::Create("Helper")->AddComponent<ToolScriptHolder>();
    // at(0) throws if no voice is playing, so a missing track fails the test instead of reading
    // past the end. The volume is still 1 here because adding the helper changes nothing before
    // its first frame.
    EXPECT_EQ(Playing("bgm").at(0).volume, 1.0f);
    engine.Tick(0.02f);
    EXPECT_EQ(Playing("bgm").at(0).volume, 0.0f);
}

TEST_F(GameAudio, HelperRemovesItsHandlersWhenDestroyed) {
    PlaceMusicAndHelper();
    engine.Tick(0.1f);
    auto& hub = NxDelegateMgr::Instance();
    EXPECT_EQ(hub.resetCrashAudioTimer.size(), 1u);
    EXPECT_EQ(hub.settingBgMusicVolume.size(), 1u);
    Destroy(GameObject::Find("ToolScriptHolder"));
    // Destruction takes effect in the frame, so the slots are checked after it.
    engine.Tick(0.1f);
    EXPECT_TRUE(hub.resetCrashAudioTimer.empty());
    EXPECT_TRUE(hub.settingBgMusicVolume.empty());
}

TEST_F(GameAudio, SwitchBgMusicChangesOnlyToAnotherValidTrack) {
    GameObject* host = GameObject::Create("BgMusicManager");
    auto* player = host->AddComponent<AudioSource>();
    player->SetClip("Sounds/bgm");
    player->loop = true;
    player->Play();
    auto* manager = host->AddComponent<NxBgMuSicManager>();
    // Two clips make 0 and 1 the valid indices.
    manager->allBgMusicClip = {AudioClip::Load("Sounds/bgm"), AudioClip::Load("Sounds/divide")};
    engine.Tick(0.02f);
    EXPECT_EQ(NxBgMuSicManager::GetBgMusicPlayManagerInstance(), manager);
    EXPECT_EQ(NxBgMuSicManager::GetBgMusicAudioSurce(), player);

    // 0 is the track already playing, and -1 and 2 lie just outside the list on either side.
    for (int index : {0, -1, 2}) {
        MyTool::SwitchBgMusic(index);
        EXPECT_EQ(player->clip()->name(), "bgm") << index;
    }
    const auto before = Playing("bgm");
    ASSERT_EQ(before.size(), 1u);
    MyTool::SwitchBgMusic(1);
    EXPECT_EQ(player->clip()->name(), "divide");
    EXPECT_TRUE(Playing("bgm").empty());
    EXPECT_EQ(Playing("divide").size(), 1u) << "the new track is started";
    // Index 1 is current by now, so this call changes nothing, and the next one shows that
    // switching back still works.
    MyTool::SwitchBgMusic(1);
    MyTool::SwitchBgMusic(0);
    EXPECT_EQ(player->clip()->name(), "bgm");
}
