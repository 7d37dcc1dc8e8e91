/*
 * Checks the scene loader against a running engine with the test assets. ChangeScene starts an
 * asynchronous load at once, the next engine frame completes it, and the loader's Update hands out
 * progress or the completion call-back. The fixture puts "First" up before the loader is first
 * used and records log lines through a listener. The tests call Update by hand, so a frame and an
 * Update are separate steps whose order matters.
 */
#include <gtest/gtest.h>

#include "framework/GameSession.h"
#include "framework/NxPoolMgr.h"
#include "framework/NxSceneMgr.h"
#include "gameplay/MyTool.h"
#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/RecorderComponent.h"
#include "support/TestAssets.h"

namespace {
class SceneLoader : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        ComponentRegistry::Register<Recorder>("Recorder");  // the test scenes and the Box template carry one
        listener = Debug::AddListener([this](LogLevel, const std::string& line) { lines.push_back(line); });
        ASSERT_TRUE(engine.scenes().LoadScene("First"));
    }
    void TearDown() override {
        // The call-back captures this, so it has to go before the fixture and its lines vector do.
        Debug::RemoveListener(listener);
        Debug::SetConsoleOutput(true);
    }
    void Frame() { engine.Tick(1.0f / 60); }

    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
    std::vector<std::string> lines;
    int listener = 0;
};

struct ProgressListener {
    std::vector<float> reports;
    void OnProgress(float percent) { reports.push_back(percent); }
};
}  // namespace

TEST_F(SceneLoader, RefusesTheCurrentSceneDuringAndAfterItsLoadAndLoadsAnotherOnALaterFrame) {
    NxSceneMgr& loader = NxSceneMgr::Instance();
    MyTool::ChangeScene("DialogScene");
    // A shared copy keeps the operation alive when the loader lets go of it, so isDone can still
    // be read after the frame. It also keeps the address taken, so the second operation cannot
    // have the same one.
    std::shared_ptr<AsyncOperation> first = loader.asyncOperation;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(GameObject::Find("Stage"), nullptr) << "the old scene stays until a later frame";

    EXPECT_FALSE(loader.ChangeScene("DialogScene"));
    EXPECT_EQ(loader.asyncOperation, first) << "a refused request starts nothing";

    Frame();
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(GameObject::Find("Stage"), nullptr);
    EXPECT_NE(GameObject::Find("Dialog"), nullptr);
    EXPECT_FALSE(loader.ChangeScene("DialogScene")) << "still current after the load";

    EXPECT_TRUE(loader.ChangeScene("Second"));
    EXPECT_NE(loader.asyncOperation, first);
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("Dialog"), nullptr);
    EXPECT_NE(GameObject::Find("Board"), nullptr);
}

TEST_F(SceneLoader, EmptiesThePoolsBeforeEveryLoadItStarts) {
    const Prefab* box = Resources::Load("Prefabs/Box");
    NxPoolMgr* pools = NxPoolMgr::Instance();
    for (const char* scene : {"DialogScene", "Second"}) {
        SCOPED_TRACE(scene);
        // A Ref compares equal to nullptr once its object is destroyed, which lets the check after
        // the frame see the end of the pooled copy.
        Ref<GameObject> pooled = pools->GetGameObject(box, {0, 0, 0}, nullptr);
        pools->ReuseGameObject(pooled.Get());
        Ref<GameObject> holder = GameObject::Find("PoolGo");
        ASSERT_NE(holder, nullptr);

        ASSERT_TRUE(NxSceneMgr::Instance().ChangeScene(scene));
        // Emptied at the request, while the old scene is still up (not by the scene load itself).
        EXPECT_TRUE(pooled->destroyPending());
        EXPECT_TRUE(holder->destroyPending());
        Frame();
        EXPECT_EQ(pooled, nullptr);
        EXPECT_EQ(SceneManager::ActiveSceneName(), scene);
        GameObject* fresh = pools->GetGameObject(box, {0, 0, 0}, nullptr);
        EXPECT_EQ(fresh->name(), "Box") << "a new copy: the pool was forgotten";
        Destroy(fresh);
    }
    EXPECT_FALSE(NxSceneMgr::Instance().ChangeScene("Second"));
}

TEST_F(SceneLoader, UpdateReportsProgressWhileLoadingThenRunsTheLastActionOnce) {
    NxSceneMgr& loader = NxSceneMgr::Instance();
    ProgressListener progress;
    loader.sceneLoadingUpdate.Add(&progress, &ProgressListener::OnProgress);
    std::vector<std::string> done;

    loader.Update();  // idle: nothing to report
    EXPECT_TRUE(progress.reports.empty());

    ASSERT_TRUE(
        loader.ChangeScene("DialogScene", [&](const std::string& name) { done.push_back("first " + name); }));
    // A refused request still replaces the completion call-back.
    EXPECT_FALSE(loader.ChangeScene("DialogScene",
                                    [&](const std::string& name) { done.push_back("second " + name); }));
    // Lines logged by the two requests are dropped, so the size check below counts what one Update
    // writes.
    lines.clear();
    loader.Update();
    // No frame has run since the request, so the load stands at 0 and that number ends the log
    // line.
    EXPECT_EQ(progress.reports, (std::vector<float>{0.0f}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "=======asyncOperation.progress========0");
    EXPECT_TRUE(done.empty());

    // The frame finishes the load. The first Update after it runs the call-back and drops the
    // operation; the second finds nothing to do, so done holds one entry and the report count
    // stays at 1.
    Frame();
    loader.Update();
    loader.Update();
    EXPECT_EQ(done, (std::vector<std::string>{"second DialogScene"}));
    EXPECT_EQ(loader.asyncOperation, nullptr);
    EXPECT_EQ(progress.reports.size(), 1u);
}

TEST_F(SceneLoader, ALoaderMadeWhileASceneIsUpCountsThatSceneAsCurrent) {
    // A run that opens the board scene directly asks for it once more at start-up; it must not
    // load the scene again over itself.
    ASSERT_TRUE(engine.scenes().LoadScene("DialogScene"));
    // The loader is first made here, after the engine replaced SetUp's "First" with "DialogScene".
    // It therefore takes "DialogScene" as current and refuses it, while "First" counts as another
    // scene and is accepted.
    NxSceneMgr& loader = NxSceneMgr::Instance();
    EXPECT_FALSE(loader.ChangeScene("DialogScene"));
    EXPECT_EQ(loader.asyncOperation, nullptr);
    EXPECT_TRUE(loader.ChangeScene("First"));
}
