/*
 * Connects two scene buttons to the ad manager for the slot in AdId. ReadFields has to run before
 * Start, which finds the Buttons through the objects it read; a missing button just leaves its
 * action unbound.
 */
#include "ads/UnionAdTest.h"

#include "ads/AdManager.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/Debug.h"

void UnionAdTest::ReadFields(const FieldReader& f) {
    f.Read("showBtn", showBtnObject);
    f.Read("loadBtn", loadBtnObject);
    f.Read("AdId", AdId);
    f.Read("isAward", isAward);
}

void UnionAdTest::Start() {
    if (!showBtn && showBtnObject) showBtn = showBtnObject->GetComponent<Button>();
    if (!loadBtn && loadBtnObject) loadBtn = loadBtnObject->GetComponent<Button>();
    // The press handler reads AdId when it runs, so a later change of AdId takes effect.
    if (Button* show = showBtn.Get()) show->AddListener([this] { ShowAd(); });
    if (Button* load = loadBtn.Get()) load->AddListener([this] { LoadAd(); });
}

void UnionAdTest::ShowAd() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowReward(AdId);
}

void UnionAdTest::LoadAd() {
    if (AdManager* ads = AdManager::Instance()) ads->LoadReward(AdId);
}

void UnionAdTest::CallBack() {
    isAward = true;
}

void UnionAdTest::GetAward() {
    Debug::Log("获取 奖励");
}
