/*
 * Connects the HUD's buttons and labels to the game state in GameData and to the events of
 * NxDelegateMgr. Enabling refreshes the scores; the first start attaches the click handlers and
 * hub events, which stay attached until destruction. A click passes the refusal tests and then
 * either requests an ad or arms the power-up directly; the ad callbacks on the hub lead to the
 * same arming methods. Score events go to the labels, and a new running score also moves the
 * anchor from which the pop-up takes its place.
 */
#include "screens/WordScenePanel.h"

#include "framework/NxDelegateMgr.h"
#include "framework/NxPoolMgr.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "gameplay/RewardedAds.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Prefab.h"

namespace {
// A reference that resolves to no object is skipped, so the frames are optional to the callers.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

// The keys repeat the members' spelling, odd ones included, so renaming a key here means renaming
// it in the stored fields too.
void WordScenePanel::ReadFields(const FieldReader& f) {
    f.Read("curGetScoreTxt", curGetScoreTxt);
    f.Read("bestScoreTxt", bestScoreTxt);
    f.Read("changeBtn", changeBtn);
    f.Read("changeKuang", changeKuang);
    f.Read("omnipotenBalltBtn", omnipotenBalltBtn);
    f.Read("omnipotenKuang", omnipotenKuang);
    f.Read("fruitKnifeBtn", fruitKnifeBtn);
    f.Read("fruitKnifeKuang", fruitKnifeKuang);
    f.Read("getScoreAnimParent", getScoreAnimParent);
    f.Read("getScoreAnimPoint", getScoreAnimPoint);
}

void WordScenePanel::OnEnable() { MyInit(); }

void WordScenePanel::Start() {
    AddOnClickListenerEvents();
    OnRegisterEvents();
    // Only platform 2, the one that uses the iOS slot ids, preloads its ads.
    if (MyTool::GetCurrentMyPlatform() == 2) StartCoroutine(LoadAd());
}

void WordScenePanel::OnDestroy() { OnRemoveEvents(); }

// Runs on every enabling, so reopening the panel shows the current scores and also resets the ball
// creation percentages.
void WordScenePanel::MyInit() {
    UpdateCurGetScoreTxt(GameData::curGetScore());
    UpdateBestScoreTxt(GameData::bestScore());
    InitBallCreatPercent();
}

void WordScenePanel::AddOnClickListenerEvents() {
    // Change ball and fruit knife need a second ball in play; the omnipotent ball does not.
    static const PowerUpButton change{"无球可替换", &GameConstData::rewardAdId_1,
                                      &GameConstData::rewardAdIdIos_1, PlayAdPositionType::ChangeBall,
                                      &WordScenePanel::ChangeBallAdCallBack};
    static const PowerUpButton omnipoten{nullptr, &GameConstData::rewardAdId_2,
                                         &GameConstData::rewardAdIdIos_2, PlayAdPositionType::OmnipotenBall,
                                         &WordScenePanel::OmnipotenBallAdCallBack};
    static const PowerUpButton fruitKnife{"无球可消", &GameConstData::rewardAdId_3,
                                          &GameConstData::rewardAdIdIos_3, PlayAdPositionType::FruitKnife,
                                          &WordScenePanel::FruitKnifeAdCallBack};
    // The three descriptions are static, so these lambdas use them without capturing them and they
    // outlive this method. As locals they would be gone by the time of a click.
    if (Button* b = changeBtn.Get()) b->AddListener([this] { OnPowerUpBtnClick(change); });
    if (Button* b = omnipotenBalltBtn.Get()) b->AddListener([this] { OnPowerUpBtnClick(omnipoten); });
    if (Button* b = fruitKnifeBtn.Get()) b->AddListener([this] { OnPowerUpBtnClick(fruitKnife); });
}

// Each Add here has its matching Remove in OnRemoveEvents. A handler added to one list belongs in
// the other as well, or the hub would keep a pointer to a destroyed panel.
void WordScenePanel::OnRegisterEvents() {
    NxDelegateMgr& hub = NxDelegateMgr::Instance();
    hub.settingBallMoveState.Add(this, &WordScenePanel::SettingBallMoveState);
    hub.updateGetScore.Add(this, &WordScenePanel::UpdateCurGetScoreTxt);
    hub.updateBestScore.Add(this, &WordScenePanel::UpdateBestScoreTxt);
    hub.settingChangeKuang.Add(this, &WordScenePanel::SettingChangeKuangState);
    hub.settingOmnipotenKuang.Add(this, &WordScenePanel::SettingOmnipotenKuangState);
    hub.settingFruitKnifeKuang.Add(this, &WordScenePanel::SettingFruitKnifeKuangState);
    hub.changeBallAdCallBack.Add(this, &WordScenePanel::ChangeBallAdCallBack);
    hub.omnipotenBallAdCallBack.Add(this, &WordScenePanel::OmnipotenBallAdCallBack);
    hub.fruitKnifeAdCallBack.Add(this, &WordScenePanel::FruitKnifeAdCallBack);
}

void WordScenePanel::OnRemoveEvents() {
    NxDelegateMgr& hub = NxDelegateMgr::Instance();
    hub.settingBallMoveState.Remove(this, &WordScenePanel::SettingBallMoveState);
    hub.updateGetScore.Remove(this, &WordScenePanel::UpdateCurGetScoreTxt);
    hub.updateBestScore.Remove(this, &WordScenePanel::UpdateBestScoreTxt);
    hub.settingChangeKuang.Remove(this, &WordScenePanel::SettingChangeKuangState);
    hub.settingOmnipotenKuang.Remove(this, &WordScenePanel::SettingOmnipotenKuangState);
    hub.settingFruitKnifeKuang.Remove(this, &WordScenePanel::SettingFruitKnifeKuangState);
    hub.changeBallAdCallBack.Remove(this, &WordScenePanel::ChangeBallAdCallBack);
    hub.omnipotenBallAdCallBack.Remove(this, &WordScenePanel::OmnipotenBallAdCallBack);
    hub.fruitKnifeAdCallBack.Remove(this, &WordScenePanel::FruitKnifeAdCallBack);
}

// The waits suspend only this routine, so the game keeps running: the requests go out at about 0,
// 1 and 2 seconds.
Routine WordScenePanel::LoadAd() {
    RewardedAds::Load(GameConstData::rewardAdIdIos_1());
    co_await WaitForSeconds(1.0f);
    RewardedAds::Load(GameConstData::rewardAdIdIos_2());
    co_await WaitForSeconds(1.0f);
    RewardedAds::Load(GameConstData::rewardAdIdIos_3());
}

// ---- the power-up buttons ----

void WordScenePanel::OnPowerUpBtnClick(const PowerUpButton& button) {
    MyTool::PlaySoundEffect("button");
    // A power-up that is still armed blocks all three buttons, including its own, until the
    // operate type is None again.
    if (GameData::curOperateType() != OperateType::None) {
        MyTool::ShowTipKuang("广告播放失败");
        return;
    }
    // A null tip skips the ball test altogether, which is how the omnipotent ball gets past it
    // with a single ball in play.
    if (button.noBallTip && !GameData::CanIsChangeOrDestoryBall()) {
        MyTool::ShowTipKuang(button.noBallTip);
        return;
    }
    // On platforms 1 and 2 nothing is armed here: the click only requests the ad, and the state
    // changes when an ad callback arrives through the hub. Other platforms call the arming method
    // at once.
    switch (MyTool::GetCurrentMyPlatform()) {
        case 1:
            MyTool::ShowReward(button.androidAdId(), button.position);
            break;
        case 2:
            MyTool::ShowReward(button.iosAdId(), button.position);
            break;
        default:
            (this->*button.arm)();
            break;
    }
}

// ---- arming ----

void WordScenePanel::ChangeBallAdCallBack() {
    GameData::curOperateType() = OperateType::Operate_ChangeBall;
    // Ball movement is switched off while this power-up is armed; it returns through
    // SettingBallMoveState, after its delay.
    GameData::canIsMoveBall() = false;
    SetActive(changeKuang, true);
}

void WordScenePanel::OmnipotenBallAdCallBack() {
    GameData::curOperateType() = OperateType::Operate_OmnipotenBall;
    SetActive(omnipotenKuang, true);
    // Invoked last, so listeners already find Operate_OmnipotenBall as the operate type. Unlike
    // the other two power-ups, this one leaves canIsMoveBall as it was.
    NxDelegateMgr::Instance().curBallChangeOmnipotenBall.Invoke();
}

void WordScenePanel::FruitKnifeAdCallBack() {
    GameData::curOperateType() = OperateType::Operate_FruitKnife;
    GameData::canIsMoveBall() = false;
    SetActive(fruitKnifeKuang, true);
}

void WordScenePanel::SettingBallMoveState(bool ballMoveState) {
    StartCoroutine(SettingMouseMoveState(ballMoveState));
}

// The flag changes only after the wait, and the value is the one passed at the call. Calls in
// quick succession do not cancel each other: each writes its own value when its wait ends.
Routine WordScenePanel::SettingMouseMoveState(bool ballMoveState) {
    co_await WaitForSeconds(kGiveBackSeconds);
    GameData::canIsMoveBall() = ballMoveState;
}

// ---- scores ----

void WordScenePanel::UpdateCurGetScoreTxt(int curGetScore) {
    const std::string text = std::to_string(curGetScore);
    if (Text* label = curGetScoreTxt.Get()) label->text = text;
    // The anchor must move before the pop-up is made, because PlayGetScoreAnim reads its x. A
    // score of 0 still updates the label and the anchor but shows no pop-up.
    UpdateGetScoreAnimPointPos(static_cast<int>(text.size()));
    if (curGetScore != 0) PlayGetScoreAnim();
}

void WordScenePanel::UpdateBestScoreTxt(int bestScore) {
    if (Text* label = bestScoreTxt.Get()) label->text = "最佳:" + std::to_string(bestScore);
}

void WordScenePanel::UpdateGetScoreAnimPointPos(int getScoreLength) {
    GameObject* anchor = getScoreAnimPoint.Get();
    if (!anchor) return;
    Vector3 position = anchor->transform().localPosition();
    // Computed from the fixed start and not from the current x, so repeated updates do not add up.
    // A score of 128 has three characters: 40 + 2 * 22.5 = 85; a score of 7 gives 40.
    position.x = getScoreAnimPointInitPosX + static_cast<float>(getScoreLength - 1) * kAnchorStepPerDigit;
    anchor->transform().SetLocalPosition(position);
}

void WordScenePanel::PlayGetScoreAnim() {
    const Prefab* prefab = MyTool::LoadGameObj("GetScoreAnim");
    if (!prefab) return;
    // The pop-up comes from a pool and may have been used before, so its name, parent, scale and
    // position are all set again below.
    GameObject* popUp = NxPoolMgr::Instance()->GetGameObject(prefab, Vector3::zero(), nullptr);
    if (!popUp) return;
    popUp->SetName(prefab->root().name);
    // The parent is set before the scale and position because both are local, measured relative to
    // it.
    popUp->transform().SetParent(getScoreAnimParent.Get(), false);
    popUp->transform().SetLocalScale(prefab->root().scale);
    // Without an anchor the pop-up is still shown, at x 0.
    const float x = getScoreAnimPoint ? getScoreAnimPoint->transform().localPosition().x : 0.0f;
    popUp->transform().SetLocalPosition({x, -4, 0});
}

// ---- frames ----

void WordScenePanel::SettingChangeKuangState(bool kuangState) { SetActive(changeKuang, kuangState); }

void WordScenePanel::SettingOmnipotenKuangState(bool kuangState) { SetActive(omnipotenKuang, kuangState); }

void WordScenePanel::SettingFruitKnifeKuangState(bool kuangState) { SetActive(fruitKnifeKuang, kuangState); }

void WordScenePanel::InitBallCreatPercent() { GameData::ResetBallCreatPercent(); }
