/*
 * Checks sound from WAV file to playing voice, using files the tests write themselves and, in one
 * test, the game's own sounds. AudioClip::Load reads a clip, and an AudioSource or Audio::Play
 * hands it to the installed AudioDriver, which keeps the voices. The headless driver measures
 * playing time by the engine's game time, so those tests move sound forward by calling Tick
 * instead of waiting. The SDL tests choose a back-end through an environment variable, which must
 * be set before the driver is opened. Plays are also counted through recorded run events.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunEvents.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"
#include "platform/drivers/sdl/SdlAudioDriver.h"
#include "support/ErrorLog.h"
#include "support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

/// The layout of a WAV file to write: sample format, and the quirks real files have.
struct WavLayout {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    int format = 1;  // 1 integer PCM, 3 float
    double seconds = 0.5;
    bool oddChunkBeforeData = false;  // a LIST chunk of odd size, padded, before the samples
    bool truncated = false;           // the data size claims more than the file holds
};

// Writes the lowest byte first, as WAV files need on any machine: 22050 is 0x5622, so four bytes
// give 22 56 00 00. `bytes` must be at most 4, since shifting a 32-bit value by 32 is undefined.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteWav(const fs::path& file, const WavLayout& w) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const uint32_t frameBytes = static_cast<uint32_t>(w.channels * w.bits / 8);
    // The cast drops any part frame before the multiplication, so the data is a whole number of
    // frames. The default layout gives 0.5 * 22050 = 11025 frames of 2 bytes, 22050 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(w.seconds * w.rate) * frameBytes;
    out.write("RIFF", 4);
    PutLe(out, 0, 4);  // readers must not depend on the RIFF size
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    PutLe(out, 16, 4);
    PutLe(out, static_cast<uint32_t>(w.format), 2);
    PutLe(out, static_cast<uint32_t>(w.channels), 2);
    PutLe(out, static_cast<uint32_t>(w.rate), 4);
    PutLe(out, static_cast<uint32_t>(w.rate) * frameBytes, 4);
    PutLe(out, frameBytes, 2);
    PutLe(out, static_cast<uint32_t>(w.bits), 2);
    if (w.oddChunkBeforeData) {
        out.write("LIST", 4);
        // The size leaves out the pad byte, as RIFF requires: chunks start at even offsets. A
        // reader that skips just 5 bytes would land on the pad and miss the data chunk.
        PutLe(out, 5, 4);
        out.write("INFO!", 5);
        out.put('\0');  // pad byte
    }
    out.write("data", 4);
    // A truncated file claims twice the bytes written below, so a reader that believes the header
    // would report 0.8 s for 0.4 s of samples.
    PutLe(out, w.truncated ? dataBytes * 2 : dataBytes, 4);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

EngineOptions OptionsFor(const TempDirectory& assets) {
    EngineOptions o;
    o.assetsDir = assets.Path().string();
    return o;
}

std::vector<std::string> SoundEventNames() {
    std::vector<std::string> names;
    for (const RunEvent& e : RunEvents::Take())
        if (e.kind == "sound") names.push_back(e.fields.at("name").get<std::string>());
    return names;
}

/// Frames of 1/64 s, exact in binary, so that game time lands on the clip lengths exactly.
constexpr float Frame = 1.0f / 64;

/// An engine over a temporary assets folder holding "Sounds/tone" (0.5 s), with a headless
/// driver installed and run events recorded.
class HeadlessAudio : public ::testing::Test {
protected:
    // The engine is a member and already exists here; the file needs to be in place just before
    // the first load.
    void SetUp() override {
        WriteWav(assets.Path() / "Sounds/tone.wav", {});
        RegisterPlatformComponents();
        RunEvents::SetRecording(true);
    }
    // Recording is switched on through a static call, so it would stay on for later tests if left.
    void TearDown() override {
        RunEvents::SetRecording(false);
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame before the cast cuts the fraction: 0.234375
        // s is exactly 15 frames.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) engine.Tick(Frame);
    }
    AudioSource* MakeSource(GameObject* parent = nullptr) {
        auto* source = GameObject::Create("Speaker", parent)->AddComponent<AudioSource>();
        source->SetClip("Sounds/tone");
        return source;
    }

    TempDirectory assets;
    Engine engine{OptionsFor(assets)};
    HeadlessAudioDriver driver;
    // Declared last so that it is destroyed first, uninstalling the driver while driver and engine
    // still exist. It is optional so that a test can end the installation early with reset().
    std::optional<ServiceInstall<AudioDriver>> driverInstalled{std::in_place, &driver};
};

}  // namespace

TEST(AudioClipFile, LengthComesFromTheHeaderWhateverTheLayout) {
    struct Case {
        const char* label;
        WavLayout layout;
        double length;
    };
    const Case cases[] = {
        {"mono 16-bit", {22050, 1, 16, 1, 0.5, false, false}, 0.5},
        {"stereo 44.1 kHz", {44100, 2, 16, 1, 0.25, false, false}, 0.25},
        {"8-bit with a padded chunk first", {8000, 1, 8, 1, 1.0, true, false}, 1.0},
        {"float stereo", {48000, 2, 32, 3, 0.1, false, false}, 0.1},
        {"cut short: what the file holds", {22050, 1, 16, 1, 0.4, false, true}, 0.4},
    };
    TempDirectory assets;
    Engine engine{OptionsFor(assets)};
    for (const Case& c : cases) {
        // The case's index in the array makes a separate name for each clip. Loaded clips are kept
        // by path, so a shared name would return the first case's clip again.
        const std::string name = std::string("clip") + std::to_string(&c - cases);
        WriteWav(assets.Path() / "Sounds/Sub" / (name + ".wav"), c.layout);
        auto clip = AudioClip::Load("Sounds/Sub/" + name);
        ASSERT_NE(clip, nullptr) << c.label;
        EXPECT_EQ(clip->name(), name) << c.label;
        // One frame at 48000 Hz lasts about 0.00002 s, so this tolerance still catches a length
        // that is a single frame off.
        EXPECT_NEAR(clip->length(), c.length, 1e-6) << c.label;
        EXPECT_EQ(clip->channels(), c.layout.channels) << c.label;
        EXPECT_EQ(AudioClip::Load("Sounds/Sub/" + name), clip) << c.label << ": read once and kept";
    }
}

TEST(AudioClipFile, GameSoundsAreShortEffectsAndALongMusicLoop) {
    Engine engine;
    struct Case {
        const char* path;
        double shortest, longest;
    };
    const Case cases[] = {{"Sounds/collider", 0.04, 0.15},
                          {"Sounds/divide", 0.15, 0.4},
                          {"Sounds/button", 0.03, 0.12},
                          {"Sounds/bgm", 8, 16}};
    for (const Case& c : cases) {
        auto clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_GE(clip->length(), c.shortest) << c.path;
        EXPECT_LE(clip->length(), c.longest) << c.path;
        EXPECT_EQ(clip->channels(), 1) << c.path;
        EXPECT_TRUE(clip->frequency() == 22050 || clip->frequency() == 44100) << c.path;
    }
}

TEST(AudioClipFile, MissingOrUnreadableFileGivesNoneAndOneErrorNamingIt) {
    TempDirectory assets;
    assets.Write("Sounds/text.wav", "not a sound at all, just some words");
    // The explicit length is needed because of the zero bytes; without it the string would end
    // after "RIFF".
    assets.Write("Sounds/header.wav", std::string("RIFF\0\0\0\0WAVE", 12));  // no chunks at all
    Engine engine{OptionsFor(assets)};
    for (const char* path : {"Sounds/absent", "Sounds/text", "Sounds/header", "../escape"}) {
        // A fresh log for each path, so the count below covers that one load.
        ErrorLog log;
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        ASSERT_EQ(log.lines.size(), 1u) << path;
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
}

TEST_F(HeadlessAudio, SourcePlaysForTheClipsLengthInGameTime) {
    AudioSource* source = MakeSource();
    EXPECT_FALSE(source->isPlaying());
    Run(0.25);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.25);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    // 15 more frames bring the voice to 31/64 s, one frame short of the clip's 32/64. Time counts
    // from Play, not from the engine's start.
    Run(0.234375);
    EXPECT_TRUE(source->isPlaying()) << "a frame before the end";
    Run(Frame);
    EXPECT_FALSE(source->isPlaying()) << "the clip's length has passed";
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_TRUE(driver.Playing().empty());
}

TEST_F(HeadlessAudio, LoopingSourcePlaysUntilStoppedAndPlayRestarts) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    // Six whole passes of 0.5 s and half of a seventh, which is why time() reads 0.25 below.
    Run(3.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.25) << "counts from the start again on each loop";
    source->Play();
    EXPECT_EQ(source->time(), 0.0);
    ASSERT_EQ(driver.Playing().size(), 1u) << "a restart replaces the voice";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(driver.Playing().empty());
}

TEST_F(HeadlessAudio, SourceStopsWhenDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* label;
        std::function<void(AudioSource*)> cut;
    };
    const Case cases[] = {
        {"component disabled", [](AudioSource* s) { s->SetEnabled(false); }},
        {"object deactivated", [](AudioSource* s) { s->gameObject().SetActive(false); }},
        {"parent deactivated", [](AudioSource* s) { s->transform().parent()->SetActive(false); }},
        {"component removed", [](AudioSource* s) { s->gameObject().RemoveComponent(s); }},
        {"object destroyed",
         [this](AudioSource* s) {
             // The case includes a frame after Destroy, so silence is required once that frame has
             // run, not at the call itself.
             Destroy(&s->gameObject());
             engine.Tick(Frame);
         }},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource(GameObject::Create("Parent"));
        // Looping rules out the clip's own end as the reason for the silence. Each case starts
        // from a new parent and source, and the count of 1 also shows that the previous case left
        // no voice behind.
        source->loop = true;
        source->Play();
        ASSERT_EQ(driver.Playing().size(), 1u) << c.label;
        c.cut(source);
        EXPECT_TRUE(driver.Playing().empty()) << c.label;
    }
}

TEST_F(HeadlessAudio, VolumeChangesReachThePlayingVoiceAtOnce) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_EQ(driver.Playing().size(), 1u);
    EXPECT_FLOAT_EQ(driver.Playing()[0].volume, 0.5f);
    source->SetVolume(0.0f);
    EXPECT_FLOAT_EQ(driver.Playing()[0].volume, 0.0f) << "music silenced";
    // Twice the clip's length at volume 0: the voice must live on in silence, or there would be
    // nothing to raise again.
    Run(1.0);
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(driver.Playing()[0].volume, 1.0f) << "and raised again, clamped to full";
}

TEST_F(HeadlessAudio, SourceFromATemplateReadsItsFieldsAndPlaysOnEachEnable) {
    assets.Write("Prefabs/Music.json", R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Sounds/tone", "volume": 0.25, "loop": true, "playOnAwake": true}]})");
    GameObject* music = Instantiate(Resources::Load("Prefabs/Music"));
    ASSERT_NE(music, nullptr);
    auto* source = music->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "tone");
    // Play is not called and no frame is run: playOnAwake has started the voice by the time
    // Instantiate returns.
    auto playing = driver.Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].name, "tone");
    EXPECT_FLOAT_EQ(playing[0].volume, 0.25f);
    EXPECT_TRUE(playing[0].loop);
    music->SetActive(false);
    EXPECT_TRUE(driver.Playing().empty());
    music->SetActive(true);
    EXPECT_EQ(driver.Playing().size(), 1u) << "enabled again, it plays again";
}

TEST_F(HeadlessAudio, EveryPlayRecordsOneSoundEvent) {
    AudioSource* effect = MakeSource();
    AudioSource* music = MakeSource();
    music->loop = true;
    auto* mute = GameObject::Create("Mute")->AddComponent<AudioSource>();  // no clip
    effect->Play();
    music->Play();
    // Four passes of the looping music, which must add no events; the effect has ended by then, so
    // its next Play is a new one.
    Run(2.0);
    effect->Play();
    mute->Play();
    effect->gameObject().SetActive(false);
    effect->Play();  // inactive: refused
    // Two plays of the effect and one of the music. The source without a clip and the refused play
    // record nothing.
    EXPECT_EQ(SoundEventNames(), (std::vector<std::string>{"tone", "tone", "tone"}));
}

TEST_F(HeadlessAudio, WithNoDriverInstalledSourcesStillKeepTheirTimeline) {
    driverInstalled.reset();  // back to the engine's own
    AudioSource* source = MakeSource();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(driver.Playing().empty()) << "the installed driver was not used";
}

namespace {
/// The SDL driver with SDL's audio back-end chosen by name (SDL_AUDIODRIVER, unset afterwards).
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Five seconds, so that voices on a real back-end do not run out while a test is still
        // checking them.
        WriteWav(assets.Path() / "Sounds/long.wav", {22050, 1, 16, 1, 5.0, false, false});
        RunEvents::SetRecording(true);
    }
    void TearDown() override {
        RunEvents::SetRecording(false);
        // The variable belongs to the whole process, so a later test opening SDL audio would
        // inherit the choice.
        unsetenv("SDL_AUDIODRIVER");
    }
    TempDirectory assets;
    Engine engine{OptionsFor(assets)};
};
}  // namespace

TEST_F(SdlAudio, DummyDevicePlaysStopsAndChangesVolumeLive) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudioDriver> driver = SdlAudioDriver::Open();
    if (!driver) GTEST_SKIP() << "SDL has no dummy audio device here";
    // Declared after the driver, so it is uninstalled before the driver is destroyed.
    ServiceInstall<AudioDriver> installed(driver.get());
    auto clip = AudioClip::Load("Sounds/long");
    ASSERT_NE(clip, nullptr);
    const VoiceId effect = Audio::Play(clip, 1.0f, false);
    const VoiceId music = Audio::Play(clip, 0.5f, true);
    EXPECT_TRUE(Audio::IsPlaying(effect));
    EXPECT_TRUE(Audio::IsPlaying(music));
    EXPECT_FLOAT_EQ(Audio::Volume(music), 0.5f);
    Audio::SetVolume(music, 0.0f);
    EXPECT_FLOAT_EQ(Audio::Volume(music), 0.0f);
    Audio::SetVolume(music, 1.0f);
    EXPECT_FLOAT_EQ(Audio::Volume(music), 1.0f);
    Audio::Stop(effect);
    EXPECT_FALSE(Audio::IsPlaying(effect));
    EXPECT_TRUE(Audio::IsPlaying(music)) << "stopping one voice leaves the other";
    EXPECT_EQ(SoundEventNames(), (std::vector<std::string>{"long", "long"}));
}

TEST_F(SdlAudio, DummyDeviceNeverCutsTheMusicWhenEveryChannelIsBusy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudioDriver> driver = SdlAudioDriver::Open();
    if (!driver) GTEST_SKIP() << "SDL has no dummy audio device here";
    auto clip = AudioClip::Load("Sounds/long");
    ASSERT_NE(clip, nullptr);
    // The music starts first and is therefore the oldest voice. Simply dropping the oldest would
    // cut it, so the driver has to pass over it when it picks a voice to replace.
    const VoiceId music = driver->Play(clip, 1.0f, true);
    std::vector<VoiceId> effects;
    for (int i = 0; i < 40; ++i) effects.push_back(driver->Play(clip, 1.0f, false));
    EXPECT_TRUE(driver->IsPlaying(music));
    EXPECT_FALSE(driver->IsPlaying(effects.front())) << "the oldest effect made room";
    EXPECT_TRUE(driver->IsPlaying(effects.back()));
}

TEST_F(SdlAudio, WithoutADeviceItLogsOnceAndTheSilentDriverKeepsGameTime) {
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    ErrorLog log;
    EXPECT_EQ(SdlAudioDriver::Open(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    // What the window then plays through.
    HeadlessAudioDriver driver;
    auto clip = AudioClip::Load("Sounds/long");
    ASSERT_NE(clip, nullptr);
    const VoiceId voice = driver.Play(clip, 0.5f, false);
    EXPECT_TRUE(driver.IsPlaying(voice));
    EXPECT_FLOAT_EQ(driver.Volume(voice), 0.5f);
    // 320 frames of 1/64 s make exactly the clip's 5 s, without any real waiting.
    for (int i = 0; i < 5 * 64; ++i) engine.Tick(Frame);
    EXPECT_FALSE(driver.IsPlaying(voice)) << "ends when its length has passed in game time";
    // No AudioSource or Audio::Play is involved here, so a play made directly on the driver is
    // recorded too.
    EXPECT_EQ(SoundEventNames(), (std::vector<std::string>{"long"}));
}
