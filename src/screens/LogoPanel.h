// The logo panel's component: holds the logo fully visible for half a second, fades it out over
// two and a half, then switches the version check on and closes the panel.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LogoPanel : public Component {
public:
    /// The logo that fades.
    Ref<Image> logoIcon;
    /// A line shown on the panel; no code touches it.
    Ref<Text> gameTip;

    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;

    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kFadeSeconds = 2.5f;

    /// Activates "VersionControl/VersionControlObj" (its direct child, found also while inactive).
    static void SwitchOnVersionCheck();

private:
    /// When the fade ends: activates "VersionControl/VersionControlObj", then closes the panel.
    void OnLogoFaded();
};
