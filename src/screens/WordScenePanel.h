// The HUD, on screen for the whole game: the running score with its pop-up and the best score,
// and the three power-up buttons. A button refuses with a tip when it cannot be used, asks for the
// power-up's rewarded ad on Android and iOS, and grants the power-up at once elsewhere. Arming a
// power-up sets the game state and shows its frame; the board uses it up and hides the frame.
#pragma once

#include <string>

#include "gameplay/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class WordScenePanel : public Component {
public:
    Ref<Text> curGetScoreTxt;
    Ref<Text> bestScoreTxt;
    Ref<Button> changeBtn;
    /// Shown while change ball is armed.
    Ref<GameObject> changeKuang;
    Ref<Button> omnipotenBalltBtn;
    Ref<GameObject> omnipotenKuang;
    Ref<Button> fruitKnifeBtn;
    Ref<GameObject> fruitKnifeKuang;
    /// The parent of the score pop-ups.
    Ref<GameObject> getScoreAnimParent;
    /// Used only for its position: its local x follows the right end of the score text.
    Ref<GameObject> getScoreAnimPoint;

    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// Seconds from the board's settingBallMoveState to the waiting ball being given back.
    static constexpr float kGiveBackSeconds = 0.5f;

private:
    void MyInit();
    void AddOnClickListenerEvents();
    void OnRegisterEvents();
    void OnRemoveEvents();
    /// The iOS preload: the three iOS slots, one second apart.
    Routine LoadAd();

    /// What tells the three power-up buttons apart.
    struct PowerUpButton {
        /// The tip when fewer than two balls are active; none: the button has no such test.
        const char* noBallTip;
        /// The slot ids, read when the button is pressed (they belong to the game session).
        const std::string& (*androidAdId)();
        const std::string& (*iosAdId)();
        PlayAdPositionType position;
        /// Arms the power-up where there are no ads.
        void (WordScenePanel::*arm)();
    };
    /// A power-up button's click: the sound, the refusals, then the ad or the power-up itself.
    void OnPowerUpBtnClick(const PowerUpButton& button);

    // Arming handlers (hub events, or the buttons directly where there are no ads).
    void ChangeBallAdCallBack();
    void OmnipotenBallAdCallBack();
    void FruitKnifeAdCallBack();

    void SettingBallMoveState(bool ballMoveState);
    Routine SettingMouseMoveState(bool ballMoveState);

    void UpdateCurGetScoreTxt(int curGetScore);
    void UpdateBestScoreTxt(int bestScore);
    void UpdateGetScoreAnimPointPos(int getScoreLength);
    void PlayGetScoreAnim();

    void SettingChangeKuangState(bool kuangState);
    void SettingOmnipotenKuangState(bool kuangState);
    void SettingFruitKnifeKuangState(bool kuangState);

    void InitBallCreatPercent();

    /// The anchor's local x for a one-character score.
    float getScoreAnimPointInitPosX = 40;
    /// How far the anchor moves for each further character: the score is drawn centred, so its
    /// right end moves half a digit (a digit of the score's font is 45 units wide).
    static constexpr float kAnchorStepPerDigit = 45.0f / 2;
};
