// The event hub: fourteen named event slots through which the gameplay, the HUD, the sound
// service and the ad flow talk without holding references to each other.
#pragma once

#include <string>

#include "framework/MulticastDelegate.h"
#include "framework/NxSingleton.h"
#include "platform/core/Math.h"

// Gathers the game's events in one session-wide object: a sender invokes a slot of the instance
// and the listeners registered on it receive the arguments, so neither side needs a pointer to the
// other. The slots live as long as the instance, and releasing it drops them with their listeners.
// Aliases with equal arguments name the same type, so the compiler does not notice when one slot
// is used in place of another.
class NxDelegateMgr : public NxSingleton<NxDelegateMgr> {
public:
    using SettingBallMoveState = MulticastDelegate<bool>;
    using UpdateGetScore = MulticastDelegate<int>;
    using UpdateBestScore = MulticastDelegate<int>;
    using ResetCrashAudioTimer = MulticastDelegate<>;
    using SettingChangeKuangState = MulticastDelegate<bool>;
    using SettingOmnipotenKuangState = MulticastDelegate<bool>;
    using SettingFruitKnifeKuangState = MulticastDelegate<bool>;
    using BallDevide = MulticastDelegate<std::string, Vector3>;
    using CurBallChangeOmnipotenBall = MulticastDelegate<>;
    using SettingBgMusicVolume = MulticastDelegate<float>;
    using AdCallBackEvent = MulticastDelegate<>;
    using ChangeBallAdCallBack = MulticastDelegate<>;
    using OmnipotenBallAdCallBack = MulticastDelegate<>;
    using FruitKnifeAdCallBack = MulticastDelegate<>;

    SettingBallMoveState settingBallMoveState;
    UpdateGetScore updateGetScore;
    UpdateBestScore updateBestScore;
    ResetCrashAudioTimer resetCrashAudioTimer;
    SettingChangeKuangState settingChangeKuang;
    SettingOmnipotenKuangState settingOmnipotenKuang;
    SettingFruitKnifeKuangState settingFruitKnifeKuang;
    BallDevide ballDevide;
    CurBallChangeOmnipotenBall curBallChangeOmnipotenBall;
    SettingBgMusicVolume settingBgMusicVolume;
    // The four ad slots carry no arguments: a listener knows which event came only by the slot it
    // registered on.
    AdCallBackEvent adCallBackEvent;
    ChangeBallAdCallBack changeBallAdCallBack;
    OmnipotenBallAdCallBack omnipotenBallAdCallBack;
    FruitKnifeAdCallBack fruitKnifeAdCallBack;

private:
    // NxSingleton makes the instance with new, which the private constructor would otherwise
    // forbid.
    friend class NxSingleton<NxDelegateMgr>;
    NxDelegateMgr() = default;
};
