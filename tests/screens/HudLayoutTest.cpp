// What the HUD, the tip box and the frame-rate label put on the screen, measured on the drawn
// picture of the shipped game: nothing of them covers another part a player needs to see.
#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/BallKind.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/assets/Prefab.h"
#include "platform/render/DebugLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/DrawnGame.h"
#include "screens/FPSCounter.h"

namespace {
const std::string kHud = "Dialog/DialogRoot_0/UIPanelParent/WordScenePanel/";

template <typename T>
T* HudPart(const std::string& name) {
    GameObject* object = GameObject::Find(kHud + name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<T>() : nullptr;
}

std::string Describe(const Rect& r) {
    return "x " + std::to_string(r.x) + ".." + std::to_string(r.x + r.w) + ", y " + std::to_string(r.y) +
           ".." + std::to_string(r.y + r.h);
}

class HudLayout : public DrawnGame {};
}  // namespace

TEST_F(HudLayout, AnArmedPowerUpsFrameRingsItsButtonAndLeavesTheCaptionUnderItClear) {
    LaunchIntoPlay();
    struct PowerUp {
        const char *button, *kuang, *caption;
    };
    for (const PowerUp& p : {PowerUp{"changeBtn", "changeKuang", "changeTxt"},
                             PowerUp{"omnipotenBalltBtn", "omnipotenKuang", "omnipotenTxt"},
                             PowerUp{"fruitKnifeBtn", "fruitKnifeKuang", "fruitKnifeTxt"}}) {
        SCOPED_TRACE(p.kuang);
        GameObject* kuang = GameObject::Find("WordScenePanel")->transform().Find(p.kuang);
        ASSERT_NE(kuang, nullptr);
        const Ink caption = InkOf(HudPart<Text>(p.caption));
        const Ink frame = InkOf([kuang](bool shown) { kuang->SetActive(shown); });
        kuang->SetActive(false);
        ASSERT_GT(caption.count(), 100) << "the caption is drawn";
        ASSERT_GT(frame.count(), 1000) << "the frame is drawn";

        EXPECT_EQ(frame.Shared(caption), 0) << "the frame runs across its caption";
        const Rect frameRect = kuang->GetComponent<Image>()->ScreenRect();
        EXPECT_FALSE(Overlap(frameRect, caption.Bounds()))
            << "frame " << Describe(frameRect) << ", caption " << Describe(caption.Bounds());
        const Rect button = HudPart<Image>(p.button)->ScreenRect(), ring = frame.Bounds();
        EXPECT_TRUE(ring.x < button.x && ring.y < button.y && ring.x + ring.w > button.x + button.w &&
                    ring.y + ring.h > button.y + button.h)
            << "the frame goes round its button: frame " << Describe(ring) << ", button " << Describe(button);
        const Rect c = caption.Bounds();
        EXPECT_GT(c.y, button.y + button.h) << "the caption is under its button";
        EXPECT_LE(c.y + c.h, static_cast<float>(Screen::height())) << "and on the screen";
    }
}

TEST_F(HudLayout, TheScoreIsDrawnCentredWithItsPopUpJustRightOfItAtAnyLength) {
    LaunchIntoPlay();
    Text* score = HudPart<Text>("getScoreAnimParent/curGetScoreTxt");
    GameObject* popUps = GameObject::Find(kHud + "getScoreAnimParent");
    const float centre = static_cast<float>(Screen::width()) * 0.5f;
    // Scores of symmetric digits, so that the ink's middle is the middle of the glyph run.
    std::vector<float> gaps;
    for (int points : {8, 72, 728}) {  // 8, 80, 808
        GameData::UpdateGetScore(points);
        SCOPED_TRACE(score->text);
        const Ink digits = InkOf(score);
        ASSERT_GT(digits.count(), 200);
        const Rect d = digits.Bounds();
        EXPECT_NEAR(d.x + d.w * 0.5f, centre, 2) << Describe(d);

        std::vector<Text*> shown;
        for (GameObject* child : popUps->transform().children())
            if (child->name() == "GetScoreAnim" && child->activeSelf())
                shown.push_back(child->GetComponent<Text>());
        ASSERT_EQ(shown.size(), 1u);
        Text* popUp = shown[0];
        const Rect p = InkOf(popUp).Bounds();
        ASSERT_GT(p.w, 0) << "the pop-up is drawn";
        gaps.push_back(p.x - (d.x + d.w));
        EXPECT_GT(gaps.back(), 4) << "the pop-up stays clear of the score: " << Describe(p);
        EXPECT_LT(gaps.back(), 40) << "and next to it: " << Describe(p);
        RunUntil([] { return false; }, 1.2);  // the pop-up has gone back to its pool
    }
    EXPECT_NEAR(gaps[1], gaps[0], 4) << "the pop-up keeps its place beside the score";
    EXPECT_NEAR(gaps[2], gaps[0], 4);
}
