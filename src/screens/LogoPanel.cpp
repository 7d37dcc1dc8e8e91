#include "screens/LogoPanel.h"

#include "gameplay/GameCatalogues.h"
#include "gameplay/MyTool.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void LogoPanel::ReadFields(const FieldReader& f) {
    f.Read("logoIcon", logoIcon);
    f.Read("gameTip", gameTip);
}

void LogoPanel::OnEnable() {
    if (!logoIcon) {
        // A panel without its logo still hands over to the version check on time.
        Invoke([this] { OnLogoFaded(); }, kHoldSeconds + kFadeSeconds);
        return;
    }
    Tween::Fade(logoIcon.Get(), 0, kFadeSeconds).SetDelay(kHoldSeconds).OnComplete([this] { OnLogoFaded(); });
}

void LogoPanel::OnLogoFaded() {
    SwitchOnVersionCheck();
    MyTool::CloseUIPanel(GameObjNameManager::logoPanel);
}

void LogoPanel::SwitchOnVersionCheck() {
    if (GameObject* versionControl = GameObject::Find("VersionControl")) {
        // A direct child, found also while it is inactive.
        for (GameObject* child : versionControl->transform().children())
            if (child->name() == "VersionControlObj") {
                child->SetActive(true);
                break;
            }
    }
}
