// The game as it ships, run headless in the test's own process: the real assets and scenes, a
// memory save-data store, a headless device (WiFi unless told otherwise, platform 0 unless set)
// and a headless audio driver, a game session of its own, the log and the run events captured. Input
// goes through the pointer, as a player's does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "framework/GameSession.h"
#include "framework/NxBgMuSicManager.h"
#include "framework/NxUIMgr.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunEvents.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"

class ShippedGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Debug::SetConsoleOutput(false);
        UseDevice(0, "");
        RunEvents::SetRecording(true);
        RunEvents::Take();
        listener = Debug::AddListener([this](LogLevel level, const std::string& line) {
            (level == LogLevel::Error ? errors : lines).push_back(line);
        });
        RegisterGameComponents();
    }
    void TearDown() override {
        Debug::RemoveListener(listener);
        RunEvents::SetRecording(false);
        Debug::SetConsoleOutput(true);
    }

    /// A fresh device with this platform value and network ("" WiFi, else offline / wifi / mobile).
    void UseDevice(int platform, const std::string& network) {
        DeviceSettings settings;
        settings.platform = platform;
        settings.networkOverride = network;
        device = std::make_unique<HeadlessDevice>(settings);
        deviceInstalled.emplace(device.get());
    }

    void Open(const std::string& scene) { ASSERT_TRUE(engine.scenes().LoadScene(scene)); }
    /// From the start scene until the board is up, as a launch goes.
    void Launch() {
        Open("FirstScene");
        engine.Tick(kFrame);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "WordScene_0");
    }
    /// Launches and runs until the game is entered (the logo has gone and the board runs).
    void LaunchIntoPlay() {
        Launch();
        ASSERT_TRUE(RunUntil([] { return !GameData::gameIsOver(); }, 4.0));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    /// Runs until the game clock reads `time` seconds (to within half a frame).
    void RunTo(double time) {
        while (engine.time() + kFrame * 0.5 < time) engine.Tick(kFrame);
    }
    /// Runs frame by frame until done() holds; false if it still does not after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine.time() + seconds;
        while (!done()) {
            if (engine.time() >= end) return false;
            engine.Tick(kFrame);
        }
        return true;
    }

    /// The centre of a UI element on the screen (pixels, top-left origin).
    static Vector2 CentreOf(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        const Graphic* graphic = object ? object->GetComponent<Graphic>() : nullptr;
        EXPECT_NE(graphic, nullptr) << path;
        if (!graphic) return {};
        const Rect r = graphic->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    /// A click as a player makes it: pressed for one frame, released on the next.
    void Click(const std::string& path) { Tap(CentreOf(path)); }
    void Tap(Vector2 screen) {
        engine.input().QueuePointerDown(screen);
        engine.Tick(kFrame);
        engine.input().QueuePointerUp();
        engine.Tick(kFrame);
    }

    /// The version check's object, "VersionControlObj" under "VersionControl"; none without them.
    static GameObject* VersionControlObj() {
        GameObject* versionControl = GameObject::Find("VersionControl");
        return versionControl ? versionControl->transform().Find("VersionControlObj") : nullptr;
    }
    /// The background music's volume; -1 without the music player.
    static float MusicVolume() {
        AudioSource* music = NxBgMuSicManager::GetBgMusicAudioSurce();
        return music ? music->volume() : -1.0f;
    }

    static bool PanelOpen(const std::string& name) {
        const std::map<std::string, bool> panels = NxUIMgr::OpenStates();
        auto it = panels.find(name);
        return it != panels.end() && it->second;
    }
    static bool PanelMade(const std::string& name) { return NxUIMgr::OpenStates().contains(name); }

    /// The values of `field` of the events of one kind recorded since events were last taken (the
    /// events of other kinds are taken too, and dropped).
    std::vector<std::string> Taken(const std::string& kind, const std::string& field) {
        std::vector<std::string> values;
        for (const RunEvent& e : RunEvents::Take())
            if (e.kind == kind) values.push_back(e.fields.value(field, ""));
        return values;
    }
    int Logged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line ? 1 : 0;
        return n;
    }

    Engine engine;        // the shipped assets
    GameSession session;  // after the engine, gone before it
    MemoryKeyValueStore store;
    ServiceInstall<KeyValueStore> storeInstalled{&store};
    std::unique_ptr<HeadlessDevice> device;
    std::optional<ServiceInstall<DeviceServices>> deviceInstalled;
    HeadlessAudioDriver audio;
    ServiceInstall<AudioDriver> audioInstalled{&audio};
    std::vector<std::string> lines, errors;
    int listener = 0;
};
