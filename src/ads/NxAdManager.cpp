/*
 * Turns the one shared reward event into the event of the power-up the player asked for.
 * AdCallBackEvent reads the recorded request and sets a flag, and Update later clears that flag
 * and raises the matching hub event. Awake and OnDestroy pair the hub registration, which holds
 * this component's address and so must not outlast it.
 */
#include "ads/NxAdManager.h"

#include "ads/AdManager.h"
#include "framework/NxDelegateMgr.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameData.h"
#include "platform/core/Debug.h"

void NxAdManager::Awake() {
    OnRegisterEvents();
    LoadAd();
}

void NxAdManager::OnDestroy() {
    OnRemoveEvents();
}

void NxAdManager::OnRegisterEvents() {
    NxDelegateMgr::Instance().adCallBackEvent.Add(this, &NxAdManager::AdCallBackEvent);
}

void NxAdManager::OnRemoveEvents() {
    NxDelegateMgr::Instance().adCallBackEvent.Remove(this, &NxAdManager::AdCallBackEvent);
}

void NxAdManager::LoadAd() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->LoadReward(GameConstData::rewardAdId_1());
    ads->LoadReward(GameConstData::rewardAdId_2());
    ads->LoadReward(GameConstData::rewardAdId_3());
}

void NxAdManager::AdCallBackEvent() {
    Debug::Log("广告回调123");
    GameData::curPlayAdPositionType() = GameData::playAdPositionTypeTemp();
    switch (GameData::curPlayAdPositionType()) {
        case PlayAdPositionType::ChangeBall:
            Debug::Log("换球回调");
            changeBallStartCallBack = true;
            break;
        case PlayAdPositionType::OmnipotenBall:
            omnipotenBallStartCallBack = true;
            break;
        case PlayAdPositionType::FruitKnife:
            fruitKnifeStartCallBack = true;
            break;
        default:
            return;  // no request recorded: nothing to grant
    }
    // Reached only when a case above has set its flag, because default returns first.
    GameData::curPlayAdPositionType() = PlayAdPositionType::None;
}

// The flags are plain bools: two rewards of one kind before this step raise one event, while
// rewards of different kinds each raise theirs, in the order written here.
void NxAdManager::Update() {
    // Each flag is cleared before its event is raised, so a handler may record a new reward.
    if (changeBallStartCallBack) {
        changeBallStartCallBack = false;
        NxDelegateMgr::Instance().changeBallAdCallBack.Invoke();
    }
    if (omnipotenBallStartCallBack) {
        omnipotenBallStartCallBack = false;
        NxDelegateMgr::Instance().omnipotenBallAdCallBack.Invoke();
    }
    if (fruitKnifeStartCallBack) {
        fruitKnifeStartCallBack = false;
        NxDelegateMgr::Instance().fruitKnifeAdCallBack.Invoke();
    }
}
