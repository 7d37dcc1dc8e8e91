/*
 * Shows tips through MyTool::ShowTipKuang and follows the boxes from their creation on the top UI
 * layer, through two seconds of rising and fading, to their removal one frame later. Tips() reads
 * the layer pointer that MakeDialog() sets, so a test must call MakeDialog() first; the last test
 * leaves it out to reach the failure path. Time moves only through Frames(), in steps of 1/60 s,
 * so 120 frames make the 2 s.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/MyTool.h"
#include "gameplay/TipKuang.h"
#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/RunEvents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// These run on the game's own assets, so that the shipped "TipKuangAnim" template is the one tested.
namespace {
class TipBox : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before a tip is shown, so that the template's component can be created by its
        // name.
        ComponentRegistry::Register<TipKuang>("TipKuang");
        RunEvents::SetRecording(true);
    }
    void TearDown() override { RunEvents::SetRecording(false); }

    /// The UI layers as the board scene holds them, with something already on the top layer.
    void MakeDialog() {
        GameObject* dialog = GameObject::Create("Dialog");
        dialog->AddComponent<Canvas>();
        for (int layer = 0; layer < 3; ++layer)
            GameObject::Create("UIPanelParent",
                               GameObject::Create("DialogRoot_" + std::to_string(layer), dialog));
        // Each of the three roots has a child of this name, so the path is needed to pick the one
        // under root 2.
        topLayer = GameObject::Find("Dialog/DialogRoot_2/UIPanelParent");
        GameObject::Create("GameOverPanel", topLayer);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    // Keeps the order of the children, in which the newest tip comes last. The layer is searched
    // anew on each call, so removed boxes drop out.
    std::vector<GameObject*> Tips() const {
        std::vector<GameObject*> tips;
        for (GameObject* child : topLayer->transform().children())
            if (child->name() == "TipKuangAnim") tips.push_back(child);
        return tips;
    }
    // Values copied at one moment, so that an earlier look can still be compared after the box has
    // moved on.
    struct Look {
        float y, boxAlpha, textAlpha;
        std::string text;
    };
    static Look LookOf(GameObject* tip) {
        const TipKuang* kuang = tip->GetComponent<TipKuang>();
        return {kuang->tipKuangObj->transform().localPosition().y,
                kuang->tipKuangObj->GetComponent<Image>()->color.a, kuang->tipInfoTxt->color.a,
                kuang->tipInfoTxt->text};
    }

    Engine engine;
    GameObject* topLayer = nullptr;
};
}  // namespace

TEST_F(TipBox, EachCallAddsABoxOnTopOfTheTopLayerAndRecordsTheTip) {
    MakeDialog();
    for (const char* message : {"无球可消", "广告播正在加载中...", ""}) MyTool::ShowTipKuang(message);

    std::vector<GameObject*> tips = Tips();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(topLayer->transform().GetChild(0)->name(), "GameOverPanel")
        << "tips are drawn above what was there";
    std::vector<std::string> texts;
    for (GameObject* tip : tips) {
        EXPECT_EQ(tip->transform().localPosition(), Vector3::zero());
        EXPECT_EQ(tip->transform().localScale(), Vector3::one());
        EXPECT_TRUE(tip->activeInHierarchy());
        EXPECT_TRUE(tip->GetComponent<TipKuang>()->tipKuangObj->activeSelf());
        texts.push_back(LookOf(tip).text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"无球可消", "广告播正在加载中...", ""}));

    std::vector<std::string> recorded;
    // Checking the kind of each event also shows that the calls recorded nothing but tips, the
    // empty message included.
    for (const RunEvent& e : RunEvents::Take()) {
        EXPECT_EQ(e.kind, "tip");
        recorded.push_back(e.fields["text"].get<std::string>());
    }
    EXPECT_EQ(recorded, texts);
}

TEST_F(TipBox, RisesAndFadesForTwoSecondsThenIsRemoved) {
    MakeDialog();
    MyTool::ShowTipKuang("无球可替换");
    GameObject* tip = Tips().at(0);
    const Look start = LookOf(tip);
    const float targetPosY = tip->GetComponent<TipKuang>()->targetPosY;
    EXPECT_EQ(targetPosY, 260);
    // The halfway checks need room to rise and some alpha to lose, so the test stops here if the
    // template gives neither.
    ASSERT_LT(start.y, targetPosY) << "the box starts below where it rises to";
    ASSERT_GT(start.boxAlpha, 0);
    ASSERT_GT(start.textAlpha, 0);

    Frames(60);  // 1 s: on its way
    Look half = LookOf(tip);
    EXPECT_GT(half.y, start.y);
    EXPECT_LT(half.y, targetPosY);
    EXPECT_GT(half.boxAlpha, 0);
    EXPECT_LT(half.boxAlpha, start.boxAlpha);
    EXPECT_GT(half.textAlpha, 0);
    EXPECT_LT(half.textAlpha, start.textAlpha);

    Frames(59);  // just short of 2 s: still fading
    EXPECT_GT(LookOf(tip).textAlpha, 0);
    Frames(1);  // 2 s: risen and invisible, still there
    ASSERT_EQ(Tips().size(), 1u);
    const Look end = LookOf(tip);
    EXPECT_FLOAT_EQ(end.y, targetPosY);
    EXPECT_EQ(end.boxAlpha, 0);
    EXPECT_EQ(end.textAlpha, 0);
    // Taken while the box still exists: the Ref reads as null once the object is destroyed,
    // whereas the raw pointer must not be used after that.
    Ref<GameObject> handle = tip;
    Frames(1);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(topLayer->transform().childCount(), 1);
}

TEST_F(TipBox, TipsShownInQuickSuccessionEachAnimateOnTheirOwn) {
    MakeDialog();
    std::vector<Ref<GameObject>> tips;
    for (int press = 0; press < 5; ++press) {
        MyTool::ShowTipKuang("广告播放失败");
        tips.push_back(Tips().back());
        Frames(6);  // a press every 0.1 s
    }
    std::vector<float> heights;
    for (auto& tip : tips) heights.push_back(LookOf(tip.Get()).y);
    // Read from newest to oldest, the heights must not fall. Equal heights would pass this too, so
    // the next line asks for a real difference between first and last.
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend())) << "older boxes are higher up";
    EXPECT_GT(heights.front(), heights.back());

    // The five presses took 30 frames, so 91 more bring the first box to age 121, one past its
    // 120. The second, 6 frames younger, is at 115 and still there.
    Frames(120 - 30 + 1);  // the first is 2 s old and gone; the others are still fading
    EXPECT_EQ(tips[0], nullptr);
    EXPECT_NE(tips[1], nullptr);
    EXPECT_EQ(Tips().size(), 4u);
    // The youngest box was at 97 frames and is now at 127, past its end as well.
    Frames(30);
    EXPECT_TRUE(Tips().empty());
}

TEST_F(TipBox, WithoutTheTopLayerNothingIsShownAndTheFaultIsLogged) {
    Debug::SetConsoleOutput(false);
    std::vector<std::string> errors;
    // The listener holds a reference to the local errors list, so it is removed before the test
    // returns.
    int listener = Debug::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    MyTool::ShowTipKuang("无球可消");
    Debug::RemoveListener(listener);
    Debug::SetConsoleOutput(true);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(RunEvents::Take().empty());
    // Tips() cannot be used here, as topLayer is still null. The whole scene is searched by name
    // prefix instead, which would also find a box left outside the layer.
    for (GameObject* o : engine.AllObjects()) EXPECT_NE(o->name().rfind("TipKuangAnim", 0), 0u);
}
