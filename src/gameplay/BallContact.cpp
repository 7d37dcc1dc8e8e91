#include "gameplay/BallContact.h"

namespace {
BallContactRule OmnipotenRule(const BallContactFacts& facts) {
    if (!facts.otherKind || *facts.otherKind < 1) return BallContactRule::Nothing;
    if (*facts.otherKind == kSmallestKind) return BallContactRule::OmnipotenUsedUp;
    // Two omnipotent balls: there is no kind to divide into; an ordinary collision.
    if (*facts.otherKind == kOmnipotenKind) return BallContactRule::Collide;
    return facts.coolingDown ? BallContactRule::Nothing : BallContactRule::OmnipotenDivides;
}

BallContactRule OrdinaryRule(const BallContactFacts& facts) {
    // The omnipotent ball's own rule acts on this contact.
    if (facts.otherIsOmnipoten) return BallContactRule::Nothing;
    if (!facts.selfKind || *facts.selfKind < 1 || !facts.otherKind) return BallContactRule::Nothing;
    if (*facts.selfKind != kSmallestKind && *facts.selfKind == *facts.otherKind)
        return facts.coolingDown ? BallContactRule::Nothing : BallContactRule::Divide;
    return BallContactRule::Collide;
}
}  // namespace

BallContactDecision DecideBallContact(const BallContactFacts& facts) {
    BallContactDecision decision;
    if (facts.gameIsOver || !facts.selfIsBall || !facts.otherIsBall) return decision;
    decision.addOtherBody = !facts.otherHasBody;
    decision.addOwnBody = !facts.selfHasBody;
    // The only static balls are the waiting ones (a body added now is dynamic).
    if (facts.otherIsStatic || facts.selfIsStatic) {
        decision.rule = BallContactRule::GameOver;
        return decision;
    }
    // The omnipotent ball leaves at its first contact with a ball, whatever the outcome.
    decision.omnipotenLeaves = facts.selfIsOmnipoten;
    decision.rule = facts.selfIsOmnipoten ? OmnipotenRule(facts) : OrdinaryRule(facts);
    const bool sounds =
        decision.rule == BallContactRule::Collide || decision.rule == BallContactRule::OmnipotenUsedUp;
    decision.resetCrashAudio = sounds && facts.soundGateOpen;
    decision.playCollisionSound = decision.resetCrashAudio && facts.selfIsCurrentBall;
    return decision;
}
