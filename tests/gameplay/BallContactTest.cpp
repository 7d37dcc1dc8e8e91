#include "gameplay/BallContact.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using Rule = BallContactRule;

/// Two dynamic balls in play, kinds 3 and 4, this one the last dealt, effect sounds allowed.
BallContactFacts InPlay() {
    return {.selfIsBall = true,
            .otherIsBall = true,
            .selfHasBody = true,
            .otherHasBody = true,
            .selfKind = 3,
            .otherKind = 4,
            .soundGateOpen = true,
            .selfIsCurrentBall = true};
}

constexpr BallContactDecision kSilent{};
constexpr BallContactDecision kCrash{
    .rule = Rule::Collide, .resetCrashAudio = true, .playCollisionSound = true};

struct Row {
    std::string contact;
    std::function<void(BallContactFacts&)> change;
    BallContactDecision expected;
};
}  // namespace

TEST(BallContactRules, DecidesEachContactFromTheFactsOfBothBalls) {
    const std::vector<Row> rows = {
        {"two kinds in play", [](BallContactFacts&) {}, kCrash},
        {"after the game is over", [](BallContactFacts& f) { f.gameIsOver = true; }, kSilent},
        {"the other is no ball", [](BallContactFacts& f) { f.otherIsBall = false; }, kSilent},
        {"this is no ball", [](BallContactFacts& f) { f.selfIsBall = false; }, kSilent},
        {"the other has no body yet",
         [](BallContactFacts& f) { f.otherHasBody = false; },
         {.addOtherBody = true, .rule = Rule::Collide, .resetCrashAudio = true, .playCollisionSound = true}},
        {"this ball lost its body",
         [](BallContactFacts& f) { f.selfHasBody = false; },
         {.addOwnBody = true, .rule = Rule::Collide, .resetCrashAudio = true, .playCollisionSound = true}},
        {"the other is waiting",
         [](BallContactFacts& f) { f.otherIsStatic = true; },
         {.rule = Rule::GameOver}},
        {"this is waiting", [](BallContactFacts& f) { f.selfIsStatic = true; }, {.rule = Rule::GameOver}},
        {"a ball without a body touches the waiting ball",
         [](BallContactFacts& f) {
             f.otherHasBody = false;
             f.selfIsStatic = true;
         },
         {.addOtherBody = true, .rule = Rule::GameOver}},
        {"two of one kind", [](BallContactFacts& f) { f.otherKind = 3; }, {.rule = Rule::Divide}},
        {"two of one kind in the cool-down",
         [](BallContactFacts& f) {
             f.otherKind = 3;
             f.coolingDown = true;
         },
         kSilent},
        {"two of the smallest kind",
         [](BallContactFacts& f) {
             f.selfKind = kSmallestKind;
             f.otherKind = kSmallestKind;
         },
         kCrash},
        {"sounds shut", [](BallContactFacts& f) { f.soundGateOpen = false; }, {.rule = Rule::Collide}},
        {"not the last dealt ball",
         [](BallContactFacts& f) { f.selfIsCurrentBall = false; },
         {.rule = Rule::Collide, .resetCrashAudio = true}},
        {"this name holds no kind", [](BallContactFacts& f) { f.selfKind.reset(); }, kSilent},
        {"this is of kind 0", [](BallContactFacts& f) { f.selfKind = 0; }, kSilent},
        {"the other's name holds no kind", [](BallContactFacts& f) { f.otherKind.reset(); }, kSilent},
        {"the other is the omnipotent ball",
         [](BallContactFacts& f) {
             f.otherIsOmnipoten = true;
             f.otherKind = kOmnipotenKind;
         },
         kSilent},
        {"the omnipotent ball meets kind 4",
         [](BallContactFacts& f) {
             f.selfIsOmnipoten = true;
             f.selfKind = kOmnipotenKind;
         },
         {.omnipotenLeaves = true, .rule = Rule::OmnipotenDivides}},
        {"the omnipotent ball meets kind 4 in its cool-down",
         [](BallContactFacts& f) {
             f.selfIsOmnipoten = true;
             f.coolingDown = true;
         },
         {.omnipotenLeaves = true}},
        {"the omnipotent ball meets the smallest kind",
         [](BallContactFacts& f) {
             f.selfIsOmnipoten = true;
             f.otherKind = kSmallestKind;
         },
         {.omnipotenLeaves = true,
          .rule = Rule::OmnipotenUsedUp,
          .resetCrashAudio = true,
          .playCollisionSound = true}},
        {"two omnipotent balls",
         [](BallContactFacts& f) {
             f.selfIsOmnipoten = f.otherIsOmnipoten = true;
             f.selfKind = f.otherKind = kOmnipotenKind;
         },
         {.omnipotenLeaves = true,
          .rule = Rule::Collide,
          .resetCrashAudio = true,
          .playCollisionSound = true}},
        {"the omnipotent ball meets a ball of kind 0",
         [](BallContactFacts& f) {
             f.selfIsOmnipoten = true;
             f.otherKind = 0;
         },
         {.omnipotenLeaves = true}},
        {"the omnipotent ball meets a ball whose name holds no kind",
         [](BallContactFacts& f) {
             f.selfIsOmnipoten = true;
             f.otherKind.reset();
         },
         {.omnipotenLeaves = true}},
        {"the waiting omnipotent ball is touched",
         [](BallContactFacts& f) {
             f.selfIsOmnipoten = true;
             f.selfIsStatic = true;
         },
         {.rule = Rule::GameOver}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contact);
        BallContactFacts facts = InPlay();
        row.change(facts);
        const BallContactDecision got = DecideBallContact(facts);
        EXPECT_EQ(got.addOtherBody, row.expected.addOtherBody);
        EXPECT_EQ(got.addOwnBody, row.expected.addOwnBody);
        EXPECT_EQ(got.omnipotenLeaves, row.expected.omnipotenLeaves);
        EXPECT_EQ(got.rule, row.expected.rule);
        EXPECT_EQ(got.resetCrashAudio, row.expected.resetCrashAudio);
        EXPECT_EQ(got.playCollisionSound, row.expected.playCollisionSound);
    }
}
