// Network reachability, the no-network panel's pulse and the runtime-permission requests.
#include <gtest/gtest.h>

#include <set>

#include "framework/GameSession.h"
#include "framework/NetworkTool.h"
#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "services/AndroidPermissionMsg.h"
#include "services/NetworkPanel.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// Collects every log line while it lives.
struct Lines {
    // The callback captures this, so a Lines object has to stay where it was built for as long as
    // the listener is registered.
    Lines() {
        id = Debug::AddListener([this](LogLevel, const std::string& line) { all.push_back(line); });
    }
    // Unregistering here keeps a later log line from being pushed into a vector that is gone.
    ~Lines() { Debug::RemoveListener(id); }
    std::vector<std::string> all;
    int id;
};

/// A device whose user grants only what the test says; every request is recorded.
class PickyDevice : public HeadlessDevice {
public:
    // Tests change this set while the game runs. RequestPermission does not add to it, so a
    // request counts as refused until the test inserts the name.
    std::set<std::string> granted;
    std::vector<std::string> asked;
    bool HasPermission(const std::string& name) override { return granted.contains(name); }
    void RequestPermission(const std::string& name) override { asked.push_back(name); }
};

class Network : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetConsoleOutput(false); }
    void TearDown() override {
        Debug::SetConsoleOutput(true);
    }
    // Half a frame of slack absorbs rounding in the summed frame times. RunTo(0.7) stops after 42
    // frames even if the sum falls a hair short of 0.7, where a plain comparison could run a 43rd.
    void RunTo(double time) {
        while (engine.time() + kFrame * 0.5 < time) engine.Tick(kFrame);
    }
    Engine engine;
    GameSession session;  // after the engine, gone before it
};
}  // namespace

TEST_F(Network, TheReachabilityTestAnswersAndLogsOneLineEachTime) {
    struct Case {
        const char* network;
        bool reachable;
        const char* line;
    };
    for (const Case& c : {Case{"wifi", true, "当前使用的是：WiFi"}, Case{"mobile", true, "当前使用的是移动网络"},
                          Case{"offline", false, "当前没有联网，请您先联网后再进行操作！"}}) {
        SCOPED_TRACE(c.network);
        HeadlessDevice device;
        ASSERT_TRUE(device.SetNetworkOverride(c.network));
        ServiceInstall<DeviceServices> installed(&device);
        Lines lines;
        EXPECT_EQ(NetworkTool::Instance().IsNetworkReachability(), c.reachable);
        // The second call has to answer and log just as the first did, which a cached result would
        // not.
        EXPECT_EQ(NetworkTool::Instance().IsNetworkReachability(), c.reachable);
        EXPECT_EQ(lines.all, (std::vector<std::string>{c.line, c.line})) << "nothing is cached";
    }
}

TEST_F(Network, TheNoNetworkPanelsFramePulsesWhileOpenAndResumesWhenOpenedAgain) {
    HeadlessDevice device;
    device.SetNetworkOverride("offline");  // the panel stays up
    ServiceInstall<DeviceServices> installed(&device);
    GameObject* panel = GameObject::Create("NetworkPanel");
    // The panel is switched off before it gets its component, so KuangBg is already set when the
    // activation below opens it.
    panel->SetActive(false);
    GameObject* frame = GameObject::Create("KuangBg", panel);
    frame->SetActive(false);
    panel->AddComponent<NetworkPanel>()->KuangBg = frame;

    panel->SetActive(true);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(frame->transform().localScale(), Vector3::one());
    // One leg of the pulse takes 0.7 s: from 1.0 down to 0.8 here, then back to 1.0 at 1.4 s.
    RunTo(0.7);
    EXPECT_NEAR(frame->transform().localScale().x, 0.8f, 1e-4f);
    RunTo(1.4);
    EXPECT_NEAR(frame->transform().localScale().x, 1.0f, 1e-4f) << "and back, without end";
    // This is 0.35 s into the second shrinking leg, so the frame is caught between its two end
    // sizes.
    RunTo(1.75);
    const float paused = frame->transform().localScale().x;

    panel->SetActive(false);
    EXPECT_FALSE(frame->activeSelf()) << "the pulse's pause hides the frame";
    // The 1.25 s spent closed is not a whole 1.4 s cycle. A pulse that had run on unseen would now
    // be about 0.2 s into a cycle instead of 0.35 s.
    RunTo(3.0);
    panel->SetActive(true);
    EXPECT_TRUE(frame->activeSelf());
    // One frame moves the scale by about 0.005 on average, hence the tolerance of 0.01 below.
    engine.Tick(kFrame);
    EXPECT_NEAR(frame->transform().localScale().x, paused, 0.01f) << "the same pulse, resumed where it stopped";
    EXPECT_LT(frame->transform().localScale().x, 1.0f);
}

TEST_F(Network, StartCheckPermissionAsksOnceForEachMissingPermission) {
    PickyDevice device;
    ServiceInstall<DeviceServices> installed(&device);
    Lines lines;
    AndroidPermissionMsg::StartCheckPermission();
    EXPECT_TRUE(device.asked.empty()) << "an empty list asks for nothing";

    AndroidPermissionMsg::permissionList() = {"CAMERA", "STORAGE", "LOCATION"};
    device.granted = {"STORAGE"};
    AndroidPermissionMsg::StartCheckPermission();
    EXPECT_EQ(device.asked, (std::vector<std::string>{"CAMERA", "LOCATION"}));
    EXPECT_TRUE(lines.all.empty());
}

TEST_F(Network, GetWalksTheListOnceAndAsksAgainForARefusedPermissionUntilGranted) {
    PickyDevice device;
    ServiceInstall<DeviceServices> installed(&device);
    Lines lines;
    // The request goes out inside the call, between the two log lines, and the second argument is
    // the number of seconds until the permission is looked at again.
    AndroidPermissionMsg::Get("CAMERA", 2.0f);
    EXPECT_EQ(device.asked, std::vector<std::string>{"CAMERA"}) << "an empty list: only the one given";
    EXPECT_EQ(lines.all, (std::vector<std::string>{"before CAMERA", "after CAMERA"}));
    // The extra frame makes sure the 2 s wait has run out before the count is checked.
    RunTo(2.0 + kFrame);
    EXPECT_EQ(device.asked, (std::vector<std::string>{"CAMERA", "CAMERA"})) << "refused: asked again";
    device.granted.insert("CAMERA");
    // Two more waiting periods pass with the permission granted, so a check that kept on asking
    // would show up.
    RunTo(4.0 + kFrame);
    RunTo(6.0 + kFrame);
    EXPECT_EQ(device.asked.size(), 2u) << "granted: no more requests";

    device.asked.clear();
    AndroidPermissionMsg::permissionList() = {"CAMERA", "STORAGE", "LOCATION"};
    // CAMERA is still granted from above, so the walk through the list asks only for the other
    // two.
    AndroidPermissionMsg::Get("CAMERA", 2.0f);
    EXPECT_EQ(device.asked, (std::vector<std::string>{"STORAGE", "LOCATION"}));
    device.asked.clear();
    // STORAGE and LOCATION are still refused, yet they are not asked for again: a further Get does
    // not restart the walk.
    AndroidPermissionMsg::Get("MICROPHONE", 2.0f);
    EXPECT_EQ(device.asked, std::vector<std::string>{"MICROPHONE"}) << "the walk has reached the end of the list";
}
