#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/RecorderComponent.h"
#include "platform/ui/Text.h"
#include "support/TestAssets.h"

namespace {
/// Holds a field that points at a component of a child object.
struct LabelHolder : Component {
    Ref<Text> label;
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
    GameObject* shelf = Instantiate(Resources::Load("Prefabs/Shelf"), Vector3{3, 4, 0}, parent);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->transform().position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(shelf->transform().localPosition(), (Vector3{-7, 4, 0}));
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
        if (std::string(c.path).rfind("Prefabs/Bad/", 0) == 0) {
            EXPECT_NE(line.find(std::string(c.path) + ".json"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}

TEST_F(Templates, AsyncSceneLoadReplacesTheSceneOnALaterFrameSparingKeptObjects) {
    ASSERT_TRUE(engine.scenes().LoadScene("First"));
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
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
    EXPECT_EQ(SceneManager::LoadAsync("NoSuchScene"), nullptr);
}
