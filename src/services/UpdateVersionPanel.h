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
    /// The channel this release is distributed through (the template's field; the store_channel
    /// setting may override it).
    ::OrignUrl OrignUrl = ::OrignUrl::TapTap;

    /// Installs the release's store settings: the page opened when the channel is none of the four,
    /// and the channel that replaces the template's (none: keep it). The app calls it at start-up.
    static void SetStoreSettings(const std::string& fallbackStoreUrl, std::optional<::OrignUrl> channel);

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
    static inline std::string fallbackStoreUrl = "https://store.mitosis-game.invalid/mitosis";
    static inline std::optional<::OrignUrl> channelOverride;

    VesionMsg mVesionMsg;
};
