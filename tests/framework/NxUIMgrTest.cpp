/*
 * Checks how the panel manager opens, reuses, closes and clears UI panels in "DialogScene". The
 * first open copies a template under a layer parent; later opens activate that same copy and move
 * it to the end of its siblings, which draws it in front. Open and closed states are kept by panel
 * name and read through OpenStates. The layer parents are looked up when the manager is made, so
 * the "Dialog" tree has to be active by then.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/GameSession.h"
#include "framework/NxUIMgr.h"
#include "gameplay/MyTool.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "support/TestAssets.h"

namespace {
class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        listener = Debug::AddListener([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        ASSERT_TRUE(engine.scenes().LoadScene("DialogScene"));
    }
    void TearDown() override {
        Debug::RemoveListener(listener);
        Debug::SetConsoleOutput(true);
    }
    // Layer 2, for example, gives the path "Dialog/DialogRoot_2/UIPanelParent". Callers use the
    // result directly, so the dialog scene must be up.
    static GameObject* Layer(int layer) {
        return GameObject::Find("Dialog/DialogRoot_" + std::to_string(layer) + "/UIPanelParent");
    }
    int CopiesNamed(const std::string& name) const {
        int n = 0;
        // rfind with start 0 can match at the beginning alone, so this is a prefix test:
        // "GameOverPanel(Clone)" would count as a copy of "GameOverPanel".
        for (GameObject* o : engine.AllObjects()) n += o->name().rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }
    static bool IsLastSibling(GameObject* o) {
        // With two panels on a layer the front one has index 1, which is 2 - 1. The object must
        // have a parent.
        return o->transform().GetSiblingIndex() == o->transform().parent()->transform().childCount() - 1;
    }

    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
    std::vector<std::string> errors;
    int listener = 0;
};
}  // namespace

TEST_F(Panels, FirstOpenMakesOneActiveCopyUnderItsLayerNamedExactlyAfterThePanel) {
    struct Case {
        const char* panel;
        int layer;
        Vector3 localPosition;  // the template's own, kept under the layer parent
        Vector3 localScale;
    };
    // The cases share one scene, so the copies pile up: "GameOverPanel" is child 0 of layer 2,
    // then "NetworkPanel" becomes child 1 and must be the last sibling.
    for (const Case& c : {Case{"GameOverPanel", 2, {0, 40, 0}, {0.5f, 0.5f, 1}},
                          Case{"NetworkPanel", 2, {0, 0, 0}, {1, 1, 1}},
                          Case{"WordScenePanel", 0, {0, 0, 0}, {1, 1, 1}}}) {  // stored inactive
        SCOPED_TRACE(c.panel);
        MyTool::OpenUIPanel(c.panel);
        GameObject* panel = Layer(c.layer)->transform().Find(c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(CopiesNamed(c.panel), 1) << "one copy, and no \"(Clone)\" suffix";
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(IsLastSibling(panel));
        EXPECT_EQ(panel->transform().localPosition(), c.localPosition);
        EXPECT_EQ(panel->transform().localScale(), c.localScale);
    }
    EXPECT_EQ(NxUIMgr::OpenStates(),
              (std::map<std::string, bool>{
                  {"GameOverPanel", true}, {"NetworkPanel", true}, {"WordScenePanel", true}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Panels, ReopenReusesThePanelOnItsFirstLayerAndBringsItToTheFront) {
    NxUIMgr& ui = NxUIMgr::Instance();
    GameObject* gameOver = ui.OpenUI("GameOverPanel", 2);
    GameObject* network = ui.OpenUI("NetworkPanel", 2);
    ASSERT_NE(gameOver, nullptr);
    ASSERT_NE(network, nullptr);
    EXPECT_TRUE(IsLastSibling(network)) << "opened later on the same layer, drawn in front";

    MyTool::CloseUIPanel("GameOverPanel");
    MyTool::CloseUIPanel("GameOverPanel");  // closing a closed panel changes nothing
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_EQ(gameOver->transform().parent(), Layer(2)) << "a closed panel stays under its layer";
    EXPECT_EQ(NxUIMgr::OpenStates(),
              (std::map<std::string, bool>{{"GameOverPanel", false}, {"NetworkPanel", true}}));

    // Layer 0 has no effect here, because the layer counts when the copy is made and not when it
    // is shown again.
    EXPECT_EQ(ui.OpenUI("GameOverPanel", 0), gameOver) << "the same object, whatever layer is asked now";
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_EQ(gameOver->transform().parent(), Layer(2));
    EXPECT_TRUE(IsLastSibling(gameOver));
    EXPECT_EQ(CopiesNamed("GameOverPanel"), 1);

    MyTool::OpenUIPanel("NetworkPanel");  // already open: only comes to the front
    EXPECT_TRUE(IsLastSibling(network));
    EXPECT_TRUE(gameOver->activeSelf());
}

TEST_F(Panels, ClosePanelListClosesOthersButNeverThePanelBeingOpened) {
    NxUIMgr& ui = NxUIMgr::Instance();
    GameObject* gameOver = ui.OpenUI("GameOverPanel", 2);
    // The list names panels to close on the way; its null entry is passed over.
    GameObject* network = ui.OpenUI("NetworkPanel", 2, {gameOver, nullptr});
    EXPECT_FALSE(gameOver->activeSelf());
    // The list now holds the very panel being opened, which has to stay active.
    ui.OpenUI("NetworkPanel", 2, {network});
    EXPECT_TRUE(network->activeSelf());
}

TEST_F(Panels, NamesWithoutTemplateOpenNothing) {
    // Not in the table (it would open on layer 0), and in the table without a template file.
    for (const char* name : {"NoSuchPanel", "LogoPanel"}) {
        SCOPED_TRACE(name);
        MyTool::OpenUIPanel(name);
        // Closing a name that never opened must not leave a false entry in OpenStates, which is
        // checked after the loop.
        MyTool::CloseUIPanel(name);
        EXPECT_EQ(CopiesNamed(name), 0);
        EXPECT_EQ(Layer(0)->transform().childCount(), 0);
        EXPECT_EQ(Layer(1)->transform().childCount(), 0);
    }
    EXPECT_TRUE(NxUIMgr::OpenStates().empty());
}

TEST_F(Panels, MissingLayerParentOrLayerOutOfRangeLogsAnErrorAndOpensNothing) {
    struct Case {
        const char* what;
        std::function<void()> before;  // runs before the open
        int layer;
    };
    // Each case starts from a freshly loaded scene and a manager of its own, made either in before
    // or by the Instance call that follows it.
    for (const Case& c : {
             Case{"Dialog inactive when the manager is made",
                  [] {
                      GameObject* dialog = GameObject::Find("Dialog");
                      dialog->SetActive(false);
                      // Making the manager while "Dialog" is inactive leaves it without layer
                      // parents, and turning "Dialog" on again does not change that.
                      NxUIMgr::Instance();
                      dialog->SetActive(true);
                  },
                  2},
             Case{"Dialog gone since the manager was made",
                  [this] {
                      NxUIMgr::Instance();
                      Destroy(GameObject::Find("Dialog"));
                      // Destroy takes effect in the frame, so the tick has to come before the
                      // open.
                      engine.Tick(1.0f / 60);
                  },
                  2},
             Case{"layer above 2", [] {}, 3},
             Case{"negative layer", [] {}, -1},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine.scenes().LoadScene("DialogScene"));
        c.before();
        // Errors from the scene load or from making the manager do not count; the open itself must
        // log exactly one.
        errors.clear();
        EXPECT_EQ(NxUIMgr::Instance().OpenUI("GameOverPanel", c.layer), nullptr);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(CopiesNamed("GameOverPanel"), 0);
        EXPECT_TRUE(NxUIMgr::OpenStates().empty());
        // Without the release the next case would get this manager with its old layer parents.
        NxUIMgr::ReleaseInstance();
    }
}

TEST_F(Panels, AskingForOpenStatesDoesNotMakeTheManagerEarly) {
    // A dump taken before the "Dialog" tree is up must not fix the manager's layer parents.
    GameObject* dialog = GameObject::Find("Dialog");
    dialog->SetActive(false);
    EXPECT_TRUE(NxUIMgr::OpenStates().empty());
    dialog->SetActive(true);
    MyTool::OpenUIPanel("GameOverPanel");
    EXPECT_EQ(NxUIMgr::OpenStates(), (std::map<std::string, bool>{{"GameOverPanel", true}}));
}

TEST_F(Panels, ClearDestroysEveryPanelAndTheNextOpenMakesANewOne) {
    NxUIMgr& ui = NxUIMgr::Instance();
    Ref<GameObject> first = ui.OpenUI("GameOverPanel", 2);
    ui.OpenUI("NetworkPanel", 2);
    // A closed panel is still held by the manager, so Clear has to destroy it as well.
    ui.CloseUI("NetworkPanel");
    ui.Clear();
    engine.Tick(1.0f / 60);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(CopiesNamed("NetworkPanel"), 0);
    EXPECT_TRUE(NxUIMgr::OpenStates().empty());
    GameObject* again = ui.OpenUI("GameOverPanel", 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->transform().parent(), Layer(2));
}
