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

// A missing object fails the test by name but returns null instead of stopping, because a function
// that returns a value cannot use ASSERT.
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

class HudLayout : public DrawnGame {
protected:
    /// Where a waiting ball can be drawn: every kind's ball at the spawn point, dragged anywhere
    /// between the two bounds.
    Rect WaitingArea() {
        // The spawn position is local to CreatBallHolder, so it is turned into a world position.
        // Only its height is kept, as the two bounds give x.
        const float spawnY =
            GameObject::Find("CreatBallHolder")
                ->transform()
                .TransformPoint({GameConstData::creatBallInitPosX, GameConstData::creatBallInitPosY,
                                 GameConstData::creatBallInitPosZ})
                .y;
        const float leftX = GameObject::Find("LeftPoint")->transform().position().x;
        const float rightX = GameObject::Find("RightPoint")->transform().position().x;
        Rect area{};
        // The first rectangle replaces the empty one. Otherwise the union would start at 0,0 and
        // stretch to the screen's top-left corner.
        bool first = true;
        for (int kind = 1; kind <= 7; ++kind) {
            // Each kind's own prefab is instantiated, so its real sprite size and scale are
            // measured.
            GameObject* ball = Instantiate(MyTool::LoadGameObj(BallKind::NameOf(kind)));
            EXPECT_NE(ball, nullptr) << kind;
            if (!ball) continue;
            for (float x : {leftX, rightX}) {
                ball->transform().SetPosition({x, spawnY, 0});
                const Rect r = ScreenRectOf(*ball->GetComponent<SpriteRenderer>());
                if (first) area = r;
                const float left = std::min(area.x, r.x), top = std::min(area.y, r.y);
                const float right = std::max(area.x + area.w, r.x + r.w),
                            bottom = std::max(area.y + area.h, r.y + r.h);
                // The union is worked out on edges and stored as a size: x 10..30 joined with x
                // 50..70 gives left 10 and width 60.
                area = {left, top, right - left, bottom - top};
                first = false;
            }
            // The ball may outlive this call, so the caller runs a frame before it draws or checks
            // anything.
            Destroy(ball);
        }
        return area;
    }
};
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
        // The caption is measured before its frame is first shown, so no frame pixel can hide part
        // of it.
        const Ink caption = InkOf(HudPart<Text>(p.caption));
        // The whole object is switched, so anything drawn by its children counts as part of the
        // frame.
        const Ink frame = InkOf([kuang](bool shown) { kuang->SetActive(shown); });
        // InkOf ends by showing the element again, so the frame is hidden here before the next
        // power-up is measured.
        kuang->SetActive(false);
        ASSERT_GT(caption.count(), 100) << "the caption is drawn";
        ASSERT_GT(frame.count(), 1000) << "the frame is drawn";

        EXPECT_EQ(frame.Shared(caption), 0) << "the frame runs across its caption";
        const Rect frameRect = kuang->GetComponent<Image>()->ScreenRect();
        // Stricter than the shared pixels above: the frame image's full rectangle, transparent
        // parts included, must also miss the caption.
        EXPECT_FALSE(Overlap(frameRect, caption.Bounds()))
            << "frame " << Describe(frameRect) << ", caption " << Describe(caption.Bounds());
        // The ring is the bounds of the visible pixels, not the image's rectangle, so it is the
        // drawn frame that must pass the button on all four sides.
        const Rect button = HudPart<Image>(p.button)->ScreenRect(), ring = frame.Bounds();
        EXPECT_TRUE(ring.x < button.x && ring.y < button.y && ring.x + ring.w > button.x + button.w &&
                    ring.y + ring.h > button.y + button.h)
            << "the frame goes round its button: frame " << Describe(ring) << ", button " << Describe(button);
        const Rect c = caption.Bounds();
        // Screen y grows downwards, so a larger y is lower.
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
    // UpdateGetScore adds to the score, so these are steps and not totals: 8, then 8 + 72 = 80,
    // then 80 + 728 = 808.
    for (int points : {8, 72, 728}) {  // 8, 80, 808
        GameData::UpdateGetScore(points);
        SCOPED_TRACE(score->text);
        // InkOf draws without ticking the engine, so the score and the pop-up are both measured at
        // the moment the points are added.
        const Ink digits = InkOf(score);
        ASSERT_GT(digits.count(), 200);
        const Rect d = digits.Bounds();
        EXPECT_NEAR(d.x + d.w * 0.5f, centre, 2) << Describe(d);

        std::vector<Text*> shown;
        // Inactive children of the same name are pop-ups waiting in the pool, so only the active
        // one counts.
        for (GameObject* child : popUps->transform().children())
            if (child->name() == "GetScoreAnim" && child->activeSelf())
                shown.push_back(child->GetComponent<Text>());
        ASSERT_EQ(shown.size(), 1u);
        Text* popUp = shown[0];
        const Rect p = InkOf(popUp).Bounds();
        ASSERT_GT(p.w, 0) << "the pop-up is drawn";
        // From the right edge of the digits to the left edge of the pop-up: digits at x 300..360
        // and a pop-up starting at 372 leave 12.
        gaps.push_back(p.x - (d.x + d.w));
        EXPECT_GT(gaps.back(), 4) << "the pop-up stays clear of the score: " << Describe(p);
        EXPECT_LT(gaps.back(), 40) << "and next to it: " << Describe(p);
        RunUntil([] { return false; }, 1.2);  // the pop-up has gone back to its pool
    }
    // The centred score grows by half its added width on each side, so a pop-up at a fixed x would
    // lose distance as digits are added. Equal gaps show that it moves with the score's edge.
    EXPECT_NEAR(gaps[1], gaps[0], 4) << "the pop-up keeps its place beside the score";
    EXPECT_NEAR(gaps[2], gaps[0], 4);
}

TEST_F(HudLayout, ATipRisesInTheBoardBelowTheWaitingBallAndNeverCoversIt) {
    LaunchIntoPlay();
    // Measured before the tip opens, as one fixed area that the moving box is compared with on
    // every frame.
    const Rect waiting = WaitingArea();
    Frames(1);  // the measuring balls are gone
    ASSERT_GT(waiting.h, 0);
    MyTool::ShowTipKuang("无球可替换");
    GameObject* tip = GameObject::Find("Dialog/DialogRoot_2/UIPanelParent/TipKuangAnim");
    ASSERT_NE(tip, nullptr);
    Image* box = tip->transform().Find("KuangBg")->GetComponent<Image>();
    std::vector<float> tops;
    std::string covering, low;  // the first frame where the box covers the waiting ball, or sinks
    // Samples 0 to 120 are 121 readings with 120 ticks between them, and 120 / 60 is two seconds.
    for (int frame = 0; frame <= 120; ++frame) {  // its two seconds
        const Rect r = box->ScreenRect();
        tops.push_back(r.y);
        if (covering.empty() && Overlap(r, waiting))
            covering = "frame " + std::to_string(frame) + ": box " + Describe(r) + ", waiting ball " +
                       Describe(waiting);
        // Tests the box's bottom edge, so the whole box has to stay above the middle of the
        // screen.
        if (low.empty() && r.y + r.h > static_cast<float>(Screen::height()) * 0.5f)
            low = "frame " + std::to_string(frame) + ": box " + Describe(r);
        // No tick follows the last reading, so the text and box rectangles compared after the loop
        // belong to that same frame.
        if (frame < 120) Frames(1);
    }
    EXPECT_EQ(covering, "") << "the box covers the waiting ball";
    EXPECT_EQ(low, "") << "the box stays in the upper half of the screen, where the pile comes last";
    // A smaller y is higher: a box starting at y 500 must end above y 400.
    EXPECT_LT(tops.back(), tops.front() - 100) << "it rises";
    // The text is drawn inside its box.
    const Rect text = tip->transform().Find("KuangBg/tipInfoTxt")->GetComponent<Text>()->ScreenRect();
    const Rect end = box->ScreenRect();
    EXPECT_TRUE(text.y >= end.y && text.y + text.h <= end.y + end.h);
}

TEST_F(HudLayout, TheFrameRateLabelIsWhollyOnTheScreenAndOffTheBoardsWall) {
    Launch();
    auto* counter = GameObject::Create("FPSCounter")->AddComponent<FPSCounter>();
    Frames(1);
    // Discards labels left over from the tick, so that the hidden picture does not contain one.
    DebugLabel::TakeFrameLabels();
    // The label has no enabled flag to switch here, so showing it means calling OnGUI just before
    // the drawing and hiding it means not calling it. This relies on a label lasting for one drawn
    // frame.
    const Ink label = InkOf([counter](bool shown) {
        if (shown) counter->OnGUI();
    });
    ASSERT_GT(label.count(), 200) << "the label is drawn";
    const Rect l = label.Bounds();
    EXPECT_GT(l.x, 0) << Describe(l);
    EXPECT_GT(l.y, 0) << Describe(l);
    EXPECT_LT(l.x + l.w, static_cast<float>(Screen::width())) << Describe(l);
    EXPECT_LT(l.y + l.h, static_cast<float>(Screen::height())) << Describe(l);
    // ScreenRectOf gives the wall in the same top-left pixels as the label's ink, so their edges
    // can be compared directly.
    const Rect wall = ScreenRectOf(*GameObject::Find("LeftWall")->GetComponent<SpriteRenderer>());
    EXPECT_GT(l.x, wall.x + wall.w) << "the first letter is not drawn on the wall: label " << Describe(l)
                                    << ", wall " << Describe(wall);
}
