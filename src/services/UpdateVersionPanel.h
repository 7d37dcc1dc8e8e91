// The update panel's component: it shows the published version and its notes each time it opens,
// and its button opens the store page of the channel this release is distributed through. Nothing
// closes it once an update has been offered, so the game is not entered.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/OrignUrl.h"
#include "services/VesionMsg.h"

class UpdateVersionPanel : public Component {
public:
    Ref<Text> VersionText;
    Ref<Text> IntroduceText;
    Ref<Button> updateBtn;
    /// The channel this release is distributed through (the template's field; the account
    /// settings' store channel, when it names one, overrides it).
    ::OrignUrl OrignUrl = ::OrignUrl::TapTap;

    void ReadFields(const FieldReader& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// Shows the version and the notes of the last version file read, or, without a network, a
    /// message and no button.
    void ShowInfo();
    /// The update button: opens the store page of the panel's channel. The panel stays open.
    void ConfirmAction();
    /// Closes the panel (nothing in the game calls it).
    void CloseAction();

private:
    VesionMsg mVesionMsg;
};
