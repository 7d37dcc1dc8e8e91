/*
 * Steps a sprite-cycling component through an engine by hand, 1/60 s at a time, and checks which
 * picture is shown and when. A test builds its object inactive through MakeAnim and then activates
 * it, since activation is what shows the first frame and starts the repeating step. Watch does the
 * timing, comparing the shown name after a tick with the one before it. Both kinds of picture
 * start out as "untouched", so a write to the wrong one is noticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "screens/SpriteAnim.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// One change of the picture: what it became and when (seconds after activation).
struct Change {
    std::string sprite;
    double at;
};

class FrameAnimation : public ::testing::Test {
protected:
    /// An inactive object with both kinds of picture and an animation over three frames, so that
    /// the fields are in place before the first enable step.
    SpriteAnim* MakeAnim(int selfType, std::vector<std::string> frames = {"f0", "f1", "f2"}) {
        object = GameObject::Create("Anim");
        object->SetActive(false);
        renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = "untouched";
        image = object->AddComponent<Image>();
        image->sprite = "untouched";
        SpriteAnim* anim = object->AddComponent<SpriteAnim>();
        anim->selfType = selfType;
        anim->allSprites = std::move(frames);
        return anim;
    }
    /// Runs frames for the given time and notes every change of the watched sprite field.
    std::vector<Change> Watch(const std::string& shown, double seconds, double since) {
        std::vector<Change> changes;
        // A copy to compare with, while shown stays a reference to the component's own field; a
        // caller that passed a copy would see no change at all.
        std::string last = shown;
        while (engine.time() < since + seconds) {
            engine.Tick(kFrame);
            if (shown != last) {
                changes.push_back({shown, engine.time() - since});
                last = shown;
            }
        }
        return changes;
    }

    Engine engine;
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    Image* image = nullptr;
};
}  // namespace

TEST_F(FrameAnimation, CyclesTheFramesOneStepEveryTenthOfASecondOnTheChosenTarget) {
    struct Case {
        int selfType;
        bool onImage;
    };
    // 0 drives the SpriteRenderer; 1 and 2 both drive the Image.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE("selfType " + std::to_string(c.selfType));
        MakeAnim(c.selfType);
        const double start = engine.time();
        object->SetActive(true);
        std::string& shown = c.onImage ? image->sprite : renderer->sprite;
        const std::string& other = c.onImage ? renderer->sprite : image->sprite;
        EXPECT_EQ(shown, "f0") << "the first frame is shown at once on activation";

        // The first step comes in the activation frame itself, then one every 0.1 s.
        const std::vector<Change> changes = Watch(shown, 0.65, start);
        // Steps fall at 0, 0.1 and so on to 0.6 s, seven in all. The 0.65 s window ends midway
        // between two steps, so a frame of lateness neither loses one nor adds one.
        const std::vector<std::string> expected = {"f1", "f2", "f0", "f1", "f2", "f0", "f1"};
        ASSERT_EQ(changes.size(), expected.size());
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].sprite, expected[i]) << "step " << i;
            // A step shows on the first tick at or after its due time, so it may be up to a frame
            // late but not early. Lateness must not add up: step 6 has to fall between 0.6 and
            // about 0.617 s.
            EXPECT_GE(changes[i].at, 0.1 * static_cast<double>(i) - 1e-6) << "step " << i;
            EXPECT_LE(changes[i].at, 0.1 * static_cast<double>(i) + kFrame + 1e-6) << "step " << i;
        }
        EXPECT_EQ(other, "untouched");
        Destroy(object);
        engine.Tick(kFrame);
    }
}

TEST_F(FrameAnimation, DeactivationFreezesTheFrameAndReactivationStartsAgainFromTheFirst) {
    SpriteAnim* anim = MakeAnim(0);
    object->SetActive(true);
    while (renderer->sprite != "f2") engine.Tick(kFrame);  // two steps in

    object->SetActive(false);
    EXPECT_FALSE(anim->IsInvoking());
    // Half a second is five steps. A repeat still running would go from f2 to f1 in that time;
    // three or six steps would end on f2 again and hide it.
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    EXPECT_EQ(renderer->sprite, "f2") << "the frame shown stays while the object is inactive";

    const double start = engine.time();
    object->SetActive(true);
    EXPECT_EQ(renderer->sprite, "f0");
    const std::vector<Change> changes = Watch(renderer->sprite, 0.25, start);
    // Steps at 0, 0.1 and 0.2 s fit into 0.25 s.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].sprite, "f1");
    EXPECT_EQ(changes[1].sprite, "f2");
    EXPECT_EQ(changes[2].sprite, "f0");
    EXPECT_LE(changes[0].at, kFrame + 1e-6) << "a single repeating call, restarted on activation";
}

TEST_F(FrameAnimation, AnAnimationWithoutFramesLeavesThePictureAlone) {
    MakeAnim(0, {});
    object->SetActive(true);
    // A third of a second, so the empty list is met by the repeating step as well as on
    // activation.
    for (int i = 0; i < 20; ++i) engine.Tick(kFrame);
    EXPECT_EQ(renderer->sprite, "untouched");
}
