// Test support for the ad flow: the game's own assets (for the tip box), the UI layers of the board
// scene, a device of a chosen kind, the by-hand ad network, and records of the log lines, the tips
// and the hub's ad events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "framework/GameSession.h"
#include "framework/NxDelegateMgr.h"
#include "gameplay/TipKuang.h"
#include "platform/Engine.h"
#include "platform/ads/AdNetwork.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/RunEvents.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/drivers/simads/ManualAdNetwork.h"
#include "support/DialogLayers.h"

/// Counts the hub's reward and power-up events.
struct AdEvents {
    int reward = 0, changeBall = 0, omnipotenBall = 0, fruitKnife = 0;
    void OnReward() { ++reward; }
    void OnChangeBall() { ++changeBall; }
    void OnOmnipotenBall() { ++omnipotenBall; }
    void OnFruitKnife() { ++fruitKnife; }
    /// Listens to the power-up events (and, with reward, to adCallBackEvent too).
    void Listen(bool reward) {
        NxDelegateMgr& hub = NxDelegateMgr::Instance();
        if (reward) hub.adCallBackEvent.Add(this, &AdEvents::OnReward);
        hub.changeBallAdCallBack.Add(this, &AdEvents::OnChangeBall);
        hub.omnipotenBallAdCallBack.Add(this, &AdEvents::OnOmnipotenBall);
        hub.fruitKnifeAdCallBack.Add(this, &AdEvents::OnFruitKnife);
    }
};

class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        ComponentRegistry::Register<TipKuang>("TipKuang");
        AdManager::ConnectRewardedAds();
        RunEvents::SetRecording(true);
        logListener_ = Debug::AddListener([this](LogLevel level, const std::string& line) {
            logs.push_back((level == LogLevel::Error ? "error: " : "") + line);
        });
        UseDevice(RunningPlatform::Android);
    }
    void TearDown() override {
        Debug::RemoveListener(logListener_);
        RunEvents::SetRecording(false);
        Debug::SetConsoleOutput(true);
    }

    void UseDevice(RunningPlatform running, int platform = 1) {
        DeviceSettings settings;
        settings.platform = platform;
        settings.runningPlatform = running;
        device.emplace(settings);
        deviceInstalled.emplace(&*device);
    }

    /// The UI layers of the board scene (the tip box goes on the top one).
    static void MakeDialog() { MakeDialogLayers(); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }

    /// The tips shown since the last call.
    std::vector<std::string> TakeTips() {
        std::vector<std::string> tips;
        for (const RunEvent& e : RunEvents::Take())
            if (e.kind == "tip") tips.push_back(e.fields["text"].get<std::string>());
        return tips;
    }
    /// The log lines written since the last call ("error: " marks the error level).
    std::vector<std::string> TakeLogs() { return std::exchange(logs, {}); }
    bool Logged(const std::string& line) const {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }

    /// Answers a rewarded request with an ad and reports it cached, and lets the answers arrive.
    void AnswerReadyAd(int request) {
        network.AnswerAd(request);
        network.AnswerCached(request);
        Frames();
    }

    Engine engine;
    GameSession session;  // after the engine, gone before it
    ManualAdNetwork network{engine.mainThread()};
    ServiceInstall<AdNetwork> networkInstalled{&network};
    std::optional<HeadlessDevice> device;
    std::optional<ServiceInstall<DeviceServices>> deviceInstalled;
    std::vector<std::string> logs;

private:
    int logListener_ = 0;
};
