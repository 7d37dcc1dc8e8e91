/*
 * Shows the update notice and opens the store page for the configured channel. Awake settles the
 * channel, each enabling refreshes the texts from the version message in GameData, and the
 * button's click picks the address out of the copy taken then.
 */
#include "services/UpdateVersionPanel.h"

#include "framework/NetworkTool.h"
#include "gameplay/AccountSettings.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Printable.h"
#include "platform/device/Device.h"

void UpdateVersionPanel::ReadFields(const FieldReader& f) {
    f.Read("VersionText", VersionText);
    f.Read("IntroduceText", IntroduceText);
    f.Read("updateBtn", updateBtn);
    f.Read("OrignUrl", OrignUrl);
}

void UpdateVersionPanel::Awake() {
    // The member OrignUrl hides the enum of the same name, hence the leading "::". A setting that
    // names no known channel leaves the member's value as it was.
    if (std::optional<::OrignUrl> channel = ParseOrignUrl(AccountSettings::Current().storeChannel))
        OrignUrl = *channel;
}

void UpdateVersionPanel::OnEnable() {
    ShowInfo();
}

void UpdateVersionPanel::Start() {
    if (Button* button = updateBtn.Get()) button->AddListener([this] { ConfirmAction(); });
}

void UpdateVersionPanel::ShowInfo() {
    Button* button = updateBtn.Get();
    // Shown again first, because an earlier opening without a network may have hidden it.
    if (button) button->gameObject().SetActive(true);
    Text* version = VersionText.Get();
    Text* notes = IntroduceText.Get();
    if (NetworkTool::Instance().IsNetworkReachability()) {
        // With no version message stored, an empty one is used, so the panel never reads through a
        // null pointer.
        mVesionMsg = GameData::versionMsg() ? *GameData::versionMsg() : VesionMsg{};
        if (version) version->text = "更新版本号: " + mVesionMsg.VersionNumber();
        if (notes) notes->text = mVesionMsg.Introduce;
    } else {
        if (version) version->text = "更新版本号: --";
        if (notes) notes->text = "网络连接异常!";
        if (button) button->gameObject().SetActive(false);
    }
}

void UpdateVersionPanel::ConfirmAction() {
    // Both lines show the general page, as they always have; the address opened is the channel's.
    Debug::Log("跳转连接下载 : " + Printable(mVesionMsg.Orgin));
    std::string address;
    switch (OrignUrl) {
        case ::OrignUrl::TapTap:
            address = mVesionMsg.Orgin_TapTap;
            break;
        case ::OrignUrl::HaoYouKuaiBao:
            address = mVesionMsg.Orgin_HaoYouKuaiBao;
            break;
        case ::OrignUrl::YingYongBao:
            address = mVesionMsg.Orgin_YingYongBao;
            break;
        case ::OrignUrl::AppStore:
            address = mVesionMsg.Orgin_AppStore;
            break;
        // Reached when the member holds a number outside the four channels; the address then comes
        // from the settings and not from the version message.
        default:
            address = AccountSettings::Current().fallbackStoreUrl;
            break;
    }
    Debug::Log("跳转连接:" + Printable(mVesionMsg.Orgin));
    // Only http and https addresses are opened; the device refuses anything else with an error line.
    Device::OpenURL(address);
}

void UpdateVersionPanel::CloseAction() {
    MyTool::CloseUIPanel(GameObjNameManager::updateVersionPanel);
}
