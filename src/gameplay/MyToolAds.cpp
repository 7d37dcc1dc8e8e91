// MyTool's ad operations: show a power-up's rewarded ad, and the two platform values.
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "gameplay/RewardedAds.h"
#include "platform/device/Device.h"

void MyTool::ShowReward(const std::string& adID, PlayAdPositionType playAdPositionType) {
    GameData::playAdPositionTypeTemp() = playAdPositionType;
    RewardedAds::Show(adID);
}

int MyTool::GetCurrentMyPlatform() {
    return Device::Platform();
}

int MyTool::GetCurrentPlatform() {
    switch (Device::Running()) {
        case RunningPlatform::Android:
            return 1;
        case RunningPlatform::IOS:
            return 2;
        default:
            return 0;
    }
}
