/*
 * Loads JSON templates and scenes through a live engine and checks what comes out: finished
 * objects, or null with a logged fault. Resources::Load reads a template into a Prefab and
 * Instantiate copies it into the game, while scenes go through SceneManager and replace the active
 * one. The Templates fixture uses the shared test assets and gathers error lines through a Debug
 * listener; the bounds test writes its own assets to a temporary folder. Component types must be
 * registered before an asset naming them is loaded.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/RecorderComponent.h"
#include "platform/ui/Text.h"
#include "support/ErrorLog.h"
#include "support/TempDirectory.h"
#include "support/TestAssets.h"

namespace {
/// Holds a field that points at a component of a child object.
struct LabelHolder : Component {
    Ref<Text> label;
    // Copied during Awake, so a test can tell a field set before the wake from one set afterwards;
    // reading label later would not show the difference.
    std::string seenInAwake;
    void ReadFields(const FieldReader& f) override { f.Read("label", label); }
    void Awake() override { seenInAwake = label ? label->text : "(none)"; }
};

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Recorder>("Recorder");
        ComponentRegistry::Register<LabelHolder>("LabelHolder");
        Journal::Clear();
        // The lambda holds this fixture's address, so TearDown must remove the listener before the
        // fixture is destroyed.
        listener = Debug::AddListener([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override { Debug::RemoveListener(listener); }
    Engine engine{TestAssetsOptions()};
    std::vector<std::string> errors;
    int listener = 0;
};
}  // namespace

TEST_F(Templates, CloneGetsTheCloneNameAndEveryFieldBeforeItWakes) {
    const Prefab* box = Resources::Load("Prefabs/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Resources::Load("Prefabs/Box"), box) << "loaded once and kept";
    GameObject* clone = Instantiate(box);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Box(Clone)");
    EXPECT_EQ(clone->tag(), "Crate");
    EXPECT_EQ(clone->transform().localPosition(), (Vector3{1, 2, 0}));
    auto* recorder = clone->GetComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->label, "box");
    GameObject* knob = clone->transform().Find("Lid/Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(recorder->target == knob) << "a field path points at the clone's own object";
    EXPECT_EQ(knob->transform().lossyScale(), (Vector3{2, 2, 1}));
    // The inactive lid keeps its knob asleep; the box woke with its label already read.
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"box.Awake", "box.OnEnable"}));
}

TEST_F(Templates, FieldPointingAtAChildsComponentIsSetBeforeTheCloneWakes) {
    GameObject* clone = Instantiate(Resources::Load("Prefabs/Labelled"));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<LabelHolder>()->seenInAwake, "最佳:");
}

TEST_F(Templates, NestedTemplateTakesOverridesAndPlacesAtAWorldPosition) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    // The position given is in world space even with a parent: with the parent at x = 10, unturned
    // and unscaled, world x = 3 becomes local 3 - 10 = -7.
    GameObject* shelf = Instantiate(Resources::Load("Prefabs/Shelf"), Vector3{3, 4, 0}, parent);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->transform().position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(shelf->transform().localPosition(), (Vector3{-7, 4, 0}));
    // The nested box has the name TopBox and sits at (0, 5, 0), where the box template by itself
    // gives (1, 2, 0), so the nesting template's values win.
    GameObject* top = shelf->transform().Find("TopBox");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->transform().localPosition(), (Vector3{0, 5, 0}));
    EXPECT_TRUE(top->GetComponent<Recorder>()->target == top->transform().Find("Lid/Knob"));
}

TEST_F(Templates, MissingOrMalformedAssetGivesNoneAndNamesTheFileAndFault) {
    struct Case {
        const char* path;
        const char* fault;
    };
    for (const Case& c : {Case{"Prefabs/Nope", "not found"}, Case{"Prefabs/Bad/Syntax", "parse error"},
                          Case{"Prefabs/Bad/UnknownType", "unknown component type 'NoSuchComponent'"},
                          Case{"Prefabs/Bad/WrongFieldType", "field 'label' must be a string"},
                          Case{"Prefabs/Bad/UnknownField", "unknown field 'lable'"},
                          Case{"Prefabs/Bad/MissingTarget", "'Nowhere', which is not an object"},
                          Case{"Prefabs/Bad/SelfNest", "nests itself"},
                          Case{"Prefabs/Bad/BadPosition", "'position' must hold numbers"},
                          Case{"../Prefabs/Box", "not a resource path"}}) {
        errors.clear();
        EXPECT_EQ(Resources::Load(c.path), nullptr) << c.path;
        ASSERT_FALSE(errors.empty()) << c.path;
        const std::string& line = errors.front();
        EXPECT_NE(line.find(c.fault), std::string::npos) << c.path << ": " << line;
        // A starts-with test. Files under Prefabs/Bad must also be named with their .json ending;
        // the missing asset and the refused path are held to the fault text alone.
        if (std::string(c.path).rfind("Prefabs/Bad/", 0) == 0) {
            EXPECT_NE(line.find(std::string(c.path) + ".json"), std::string::npos) << line;
        }
    }
    // A failed load can be handed straight on: null in gives null out.
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}

TEST_F(Templates, AsyncSceneLoadReplacesTheSceneOnALaterFrameSparingKeptObjects) {
    ASSERT_TRUE(engine.scenes().LoadScene("First"));
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // A Ref turns null once its object is destroyed, so it can be tested after the Tick that
    // replaces the scene; a raw pointer would dangle.
    Ref<GameObject> stage(GameObject::Find("Stage"));
    ASSERT_TRUE(stage);

    auto op = SceneManager::LoadAsync("Second");
    ASSERT_TRUE(op);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(stage) << "nothing is replaced in the requesting frame";
    engine.Tick(0.016f);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(stage == nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    GameObject* board = GameObject::Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->GetComponent<Recorder>()->target == GameObject::Find("Board/Hole"));
    EXPECT_NE(GameObject::Find("Box"), nullptr) << "a scene's nested template keeps its own name";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    // An unknown scene is refused at the call, with no operation to wait for, so callers must test
    // the result.
    EXPECT_EQ(SceneManager::LoadAsync("NoSuchScene"), nullptr);
}

namespace {
/// A tree of `levels` objects, each the only child of the one above ("L1" > "L2" > ...), whose
/// deepest entry is `deepest`.
std::string Chain(int levels, const std::string& deepest = R"({"name": "Leaf"})") {
    std::string json;
    // Opens levels - 1 objects, leaving the last level to `deepest`; the second loop closes as
    // many. Chain(3) nests L1 > L2 > Leaf. Looping keeps even 20,000 levels off this test's own
    // stack.
    for (int level = 1; level < levels; ++level)
        json += R"({"name": "L)" + std::to_string(level) + R"(", "children": [)";
    json += deepest;
    for (int level = 1; level < levels; ++level) json += "]}";
    return json;
}

/// Wide/Double<k>: one object holding Wide/Double<k-1> twice, so 2^(k+1) - 1 objects in all.
std::string Double(int k) {
    if (k == 0) return R"({"name": "D0"})";
    // The halves are references by path, so each file stays tiny while the tree it stands for
    // doubles: Double(1) is 3 objects, Double(2) is 7.
    const std::string half = R"({"prefab": "Wide/Double)" + std::to_string(k - 1) + R"("})";
    return R"({"name": "D)" + std::to_string(k) + R"(", "children": [)" + half + ", " + half + "]}";
}
}  // namespace

// Assets written by the test, at and past the bounds, among them the two that once took the game
// down: 20,000 nested levels overflowed the stack, and a template nesting another twice per level,
// 22 levels deep, grew to gigabytes.
TEST(TemplateBounds, RefusesTreesDeeperThan64LevelsOrOfMoreThan100000ObjectsNamingTheFile) {
    TempDirectory assets;
    assets.Write("Deep/Tree64.json", Chain(64));
    assets.Write("Deep/Tree65.json", Chain(65));
    assets.Write("Deep/Tree20000.json", Chain(20000));
    assets.Write("Deep/Inner40.json", Chain(40));
    // Each file is within the bound by itself, 30 and 40 levels, but Inner40's root takes level 30
    // of the outer chain, so the whole is 29 + 40 = 69 levels deep.
    assets.Write("Deep/NestsTooDeep.json", Chain(30, R"({"prefab": "Deep/Inner40"})"));
    // Each size nests the one below, so all of them must exist. Double15 makes 2^16 - 1 = 65,535
    // objects, under the bound; Double21 would make 2^22 - 1 = 4,194,303.
    for (int k = 0; k <= 21; ++k) assets.Write("Wide/Double" + std::to_string(k) + ".json", Double(k));
    std::string flat = R"({"name": "Flat", "children": [{"name": "c"})";
    // Starts at 1 because the first child is already written: 100,000 children and their root are
    // one object past the bound.
    for (int i = 1; i < 100000; ++i) flat += R"(, {"name": "c"})";
    assets.Write("Wide/Flat100001.json", flat + "]}");

    EngineOptions options;
    options.assetsDir = assets.Path().string();
    Engine engine(options);
    ErrorLog errors;
    struct Case {
        const char* path;
        const char* fault;  ///< none: the asset loads
    };
    for (const Case& c :
         {Case{"Deep/Tree64", nullptr}, Case{"Deep/Tree65", "deeper than 64 levels"},
          Case{"Deep/Tree20000", "deeper than 64 levels"}, Case{"Deep/NestsTooDeep", "deeper than 64 levels"},
          Case{"Wide/Double15", nullptr}, Case{"Wide/Double21", "more than 100000 objects"},
          Case{"Wide/Flat100001", "more than 100000 objects"}}) {
        errors.lines.clear();
        const Prefab* prefab = Resources::Load(c.path);
        if (c.fault == nullptr) {
            EXPECT_NE(prefab, nullptr)
                << c.path << ": " << (errors.lines.empty() ? "" : errors.lines.front());
            continue;
        }
        EXPECT_EQ(prefab, nullptr) << c.path;
        ASSERT_FALSE(errors.lines.empty()) << c.path;
        EXPECT_TRUE(errors.Mentions(c.fault)) << c.path << ": " << errors.lines.front();
        // The last line logged must name the asset asked for, whatever was logged before it about
        // a template nested inside.
        EXPECT_NE(errors.lines.back().find(std::string(c.path) + ".json"), std::string::npos)
            << errors.lines.back();
    }

    const Prefab* doubled = Resources::Load("Wide/Double15");
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->objectCount(), 65535u);
    EXPECT_EQ(doubled->levels(), 16);
    // The deepest tree allowed is made whole.
    GameObject* tree = Instantiate(Resources::Load("Deep/Tree64"));
    ASSERT_NE(tree, nullptr);
    std::string deepest;
    // The path is relative to the root, so it leaves out L1 and runs L2 to L63; Leaf is the 64th
    // level.
    for (int level = 2; level < 64; ++level) deepest += "L" + std::to_string(level) + "/";
    EXPECT_NE(tree->transform().Find(deepest + "Leaf"), nullptr);
}
