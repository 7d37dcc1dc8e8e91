// A small board for the gameplay tests: the test board scene (a perspective main camera at z -10,
// the three ball holders under a board that keeps its outline, the drag bounds at x -2.5 and 2.5,
// a floor at y -5, the UI layers and two buttons, one tagged "ClickUI"), the test ball templates, a
// headless audio driver whose sounds are recorded, a log of the hub events the board raises, and a
// game session of its own for every test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/DelayDestoryObj.h"
#include "framework/GameSession.h"
#include "framework/NxDelegateMgr.h"
#include "framework/NxSoundPlay.h"
#include "framework/NxUIMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallClickEvents.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "gameplay/ScaleAnim.h"
#include "gameplay/WordSceneScript.h"
#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioDriver.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RunEvents.h"
#include "platform/core/Time.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "support/BallInPlay.h"
#include "support/TestAssets.h"
#include "testkit/BallTestSeam.h"

/// Writes down the hub events the board raises, in order ("moveState on", "changeKuang off"...).
class HubLog {
public:
    std::vector<std::string> heard;

    void Attach() {
        NxDelegateMgr& hub = NxDelegateMgr::Instance();
        hub.settingBallMoveState.Add(this, &HubLog::OnMoveState);
        hub.settingChangeKuang.Add(this, &HubLog::OnChangeKuang);
        hub.settingOmnipotenKuang.Add(this, &HubLog::OnOmnipotenKuang);
        hub.settingFruitKnifeKuang.Add(this, &HubLog::OnFruitKnifeKuang);
        hub.resetCrashAudioTimer.Add(this, &HubLog::OnResetCrashAudio);
        hub.updateGetScore.Add(this, &HubLog::OnScore);
    }
    void Detach() {
        NxDelegateMgr& hub = NxDelegateMgr::Instance();
        hub.settingBallMoveState.Remove(this, &HubLog::OnMoveState);
        hub.settingChangeKuang.Remove(this, &HubLog::OnChangeKuang);
        hub.settingOmnipotenKuang.Remove(this, &HubLog::OnOmnipotenKuang);
        hub.settingFruitKnifeKuang.Remove(this, &HubLog::OnFruitKnifeKuang);
        hub.resetCrashAudioTimer.Remove(this, &HubLog::OnResetCrashAudio);
        hub.updateGetScore.Remove(this, &HubLog::OnScore);
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : heard) n += e == entry ? 1 : 0;
        return n;
    }

private:
    static std::string OnOff(bool on) { return on ? " on" : " off"; }
    void OnMoveState(bool on) { heard.push_back("moveState" + OnOff(on)); }
    void OnChangeKuang(bool on) { heard.push_back("changeKuang" + OnOff(on)); }
    void OnOmnipotenKuang(bool on) { heard.push_back("omnipotenKuang" + OnOff(on)); }
    void OnFruitKnifeKuang(bool on) { heard.push_back("fruitKnifeKuang" + OnOff(on)); }
    void OnResetCrashAudio() { heard.push_back("resetCrashAudio"); }
    void OnScore(int score) { heard.push_back("score " + std::to_string(score)); }
};

class BoardTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ComponentRegistry::Register<NxSoundPlay>("NxSoundPlay");
        ComponentRegistry::Register<DelayDestoryObj>("DelayDestoryObj");
        ComponentRegistry::Register<BoardOutlineKeeper>("BoardOutlineKeeper");
        RunEvents::SetRecording(true);
        RunEvents::Take();
        errorListener = Debug::AddListener([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        ASSERT_TRUE(engine.scenes().LoadScene("TestBoard"));
        hub.Attach();
    }
    void TearDown() override {
        hub.Detach();
        Debug::RemoveListener(errorListener);
        RunEvents::SetRecording(false);
    }

    static GameObject* Named(const std::string& name) { return GameObject::Find(name); }
    static GameObject* CreatHolder() { return GameObject::Find("CreatBallHolder"); }
    static GameObject* ShowHolder() { return GameObject::Find("ShowBallHolder"); }
    static GameObject* HideHolder() { return GameObject::Find("HideBallHolder"); }

    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    /// Runs frame by frame until done() holds; false if it still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float dt = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Tick(dt);
        }
        return done();
    }

    /// A ball placed in the spawn holder the way the spawner deals one: the new waiting ball.
    GameObject* Waiting(int kind, const std::string& tag = "Ball") { return DealtWaiting(kind, tag); }

    /// A ball dealt and at once released into play at a world position, as the waiting ball is
    /// when the pointer goes up ("SpecialBall" for a released omnipotent ball).
    GameObject* Released(int kind, Vector3 at, const std::string& tag = "Ball") {
        GameObject* ball = BallKind::PlaceBall(kind, tag, ShowHolder(), at, BallKind::Space::World);
        if (!ball) return nullptr;
        ball->AddComponent<Rigidbody2D>();
        BallTestSeam::ReleaseBall(*ball->AddComponent<Ball>());
        return ball;
    }

    static bool InPlay(const GameObject* ball) { return ball && ball->activeInHierarchy() && ball->GetComponent<Ball>(); }
    static bool Parked(const GameObject* ball) {
        return ball && !ball->activeSelf() && ball->transform().parent() == GameObject::Find("HideBallHolder") &&
               !ball->GetComponent<Ball>();
    }
    static bool IsDynamic(const GameObject* ball) {
        const Rigidbody2D* body = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
        return body && body->bodyType() == RigidbodyType2D::Dynamic;
    }
    static bool IsStatic(const GameObject* ball) {
        const Rigidbody2D* body = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
        return body && body->bodyType() == RigidbodyType2D::Static;
    }

    /// The active children of a holder with that name, in order.
    static std::vector<GameObject*> ActiveIn(GameObject* holder, const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* child : holder->transform().children())
            if (child->activeSelf() && child->name() == name) found.push_back(child);
        return found;
    }

    /// The names of the sounds started since the last call.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> names;
        for (const RunEvent& e : RunEvents::Take())
            if (e.kind == "sound") names.push_back(e.fields.at("name").get<std::string>());
        return names;
    }

    /// Where a world point shows on the screen, in pixels with the origin at the top left (as the
    /// pointer reports it).
    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(Screen::height()) - s.y};
    }
    /// The screen centre of a UI element of the test board's canvas.
    static Vector2 ScreenOfButton(const std::string& name) {
        const Vector3 canvas = GameObject::Find(name)->transform().position();
        return {375.0f + canvas.x, 667.0f - canvas.y};
    }
    /// A tap: pressed for one frame, released on the next.
    void Tap(Vector2 screen) {
        engine.input().QueuePointerDown(screen);
        engine.Tick(kFrame);
        engine.input().QueuePointerUp();
        engine.Tick(kFrame);
    }

    HeadlessAudioDriver audio;
    Engine engine{TestAssetsOptions()};
    ServiceInstall<AudioDriver> audioInstalled{&audio};
    GameSession session;  // after the engine, gone before it
    HubLog hub;
    std::vector<std::string> errors;
    int errorListener = 0;
};
