// A test panel component for the ad flow: its show button shows the rewarded ad of AdId, its load
// button preloads it. Scenes for trying ads by hand carry it; the game's scenes do not.
#pragma once

#include <string>

#include "ads/SdkConstDefine.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class UnionAdTest : public Component {
public:
    Ref<Button> showBtn;
    Ref<Button> loadBtn;
    std::string AdId = SdkConstDefine::UNION_REWARD_Test();
    bool isAward = false;

    void ReadFields(const FieldReader& f) override;
    /// Binds the two buttons.
    void Start() override;
    void Update() override {}

    void ShowAd();
    void LoadAd();
    void CallBack();
    void GetAward();

private:
    // The buttons' objects as the scene names them; their Buttons are looked up on the first frame,
    // when every component of the scene exists.
    Ref<GameObject> showBtnObject;
    Ref<GameObject> loadBtnObject;
};
