/*
 * Tests the decision taken when one ball touches another, as a table with no engine behind it. A
 * row starts from the same facts of two balls in play, changes some of them, and states the
 * decision expected. The rows also fix which fact wins: a finished game or a non-ball silences the
 * contact, a waiting ball ends the game before kinds are looked at, and the omnipotent ball has
 * rules of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/BallContact.h"

namespace {
using Rule = BallContactRule;
using Change = std::function<void(BallContactFacts&)>;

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

// The arguments are captured by value, because the function runs later, when the row is tested. It
// overwrites coolingDown too, with false unless asked otherwise.
Change Kinds(std::optional<int> self, std::optional<int> other, bool coolingDown = false) {
    return [=](BallContactFacts& f) {
        f.selfKind = self;
        f.otherKind = other;
        f.coolingDown = coolingDown;
    };
}

/// This ball is the omnipotent ball, in play, and the other of that kind.
Change OmnipotenMeets(std::optional<int> other, bool coolingDown = false) {
    return [=](BallContactFacts& f) {
        // Kinds builds a change and the second pair of brackets applies it at once; the omnipotent
        // flag is a fact separate from the kind number.
        Kinds(kOmnipotenKind, other, coolingDown)(f);
        f.selfIsOmnipoten = true;
    };
}

constexpr BallContactDecision kSilent{};
// Designated initializers may leave out members that keep their defaults, and those given must
// follow the order of declaration. An expectation thus states just what differs from kSilent.
constexpr BallContactDecision kCrash{
    .rule = Rule::Collide, .resetCrashAudio = true, .playCollisionSound = true};
constexpr BallContactDecision kLeaves{.omnipotenLeaves = true};

struct Row {
    std::string contact;
    Change change;
    BallContactDecision expected;
};
}  // namespace

TEST(BallContactRules, DecidesEachContactFromTheFactsOfBothBalls) {
    // Two balls of kind 3 divide, but two of the smallest kind collide as different kinds do.
    // Crash audio reset and collision sound are decided apart: with the sound gate shut both stay
    // off, while a ball that is not the last dealt still causes the reset but no sound.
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
             // The missing body is added even though the contact ends the game.
             f.otherHasBody = false;
             f.selfIsStatic = true;
         },
         {.addOtherBody = true, .rule = Rule::GameOver}},
        {"two of one kind", Kinds(3, 3), {.rule = Rule::Divide}},
        {"two of one kind in the cool-down", Kinds(3, 3, true), kSilent},
        {"two of the smallest kind", Kinds(kSmallestKind, kSmallestKind), kCrash},
        {"sounds shut", [](BallContactFacts& f) { f.soundGateOpen = false; }, {.rule = Rule::Collide}},
        {"not the last dealt ball",
         [](BallContactFacts& f) { f.selfIsCurrentBall = false; },
         {.rule = Rule::Collide, .resetCrashAudio = true}},
        {"this name holds no kind", Kinds(std::nullopt, 4), kSilent},
        {"this is of kind 0", Kinds(0, 4), kSilent},
        {"the other's name holds no kind", Kinds(3, std::nullopt), kSilent},
        {"the other is the omnipotent ball",
         [](BallContactFacts& f) {
             // From the ordinary ball's side this contact does nothing. The swapped facts, with
             // the omnipotent ball as this one, carry the effect, so deciding both sides acts
             // once.
             Kinds(3, kOmnipotenKind)(f);
             f.otherIsOmnipoten = true;
         },
         kSilent},
        {"the omnipotent ball meets kind 4",
         OmnipotenMeets(4),
         {.omnipotenLeaves = true, .rule = Rule::OmnipotenDivides}},
        {"the omnipotent ball meets kind 4 in its cool-down", OmnipotenMeets(4, true), kLeaves},
        {"the omnipotent ball meets the smallest kind",
         OmnipotenMeets(kSmallestKind),
         {.omnipotenLeaves = true,
          .rule = Rule::OmnipotenUsedUp,
          .resetCrashAudio = true,
          .playCollisionSound = true}},
        {"two omnipotent balls",
         [](BallContactFacts& f) {
             // Both kinds are equal here, yet the rule is Collide and not Divide; this ball still
             // leaves.
             OmnipotenMeets(kOmnipotenKind)(f);
             f.otherIsOmnipoten = true;
         },
         {.omnipotenLeaves = true,
          .rule = Rule::Collide,
          .resetCrashAudio = true,
          .playCollisionSound = true}},
        {"the omnipotent ball meets a ball of kind 0", OmnipotenMeets(0), kLeaves},
        {"the omnipotent ball meets a ball whose name holds no kind", OmnipotenMeets(std::nullopt), kLeaves},
        {"the waiting omnipotent ball is touched",
         [](BallContactFacts& f) {
             // Waiting outranks being omnipotent: without selfIsStatic the same facts give
             // omnipotenLeaves and OmnipotenDivides.
             OmnipotenMeets(4)(f);
             f.selfIsStatic = true;
         },
         {.rule = Rule::GameOver}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contact);
        BallContactFacts facts = InPlay();
        row.change(facts);
        const BallContactDecision got = DecideBallContact(facts);
        // Separate checks let a failure name the field that differs, and the remaining fields are
        // still compared.
        EXPECT_EQ(got.addOtherBody, row.expected.addOtherBody);
        EXPECT_EQ(got.addOwnBody, row.expected.addOwnBody);
        EXPECT_EQ(got.omnipotenLeaves, row.expected.omnipotenLeaves);
        EXPECT_EQ(got.rule, row.expected.rule);
        EXPECT_EQ(got.resetCrashAudio, row.expected.resetCrashAudio);
        EXPECT_EQ(got.playCollisionSound, row.expected.playCollisionSound);
    }
}
