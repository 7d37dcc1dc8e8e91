// The reward dispatcher, placed once in the board scene. It preloads the three rewarded slots
// when it is created, records which power-up a reward (the hub's adCallBackEvent) belongs to, and
// raises that power-up's hub event on its next every-frame step, after the SDK's call-back is over.
#pragma once

#include "platform/core/Component.h"

class NxAdManager : public Component {
public:
    bool changeBallStartCallBack = false;
    bool omnipotenBallStartCallBack = false;
    bool fruitKnifeStartCallBack = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnRegisterEvents();
    void OnRemoveEvents();
    /// Preloads the three Android rewarded slots, in order, in this frame.
    void LoadAd();
    /// The hub handler: records the power-up of the most recent ad request.
    void AdCallBackEvent();
};
