// The spawner's tuning constants and the rewarded-ad slot ids. The numbers are fixed here; the slot
// ids belong to the advertising account and are read from the game session's account settings.
#pragma once

#include <string>

#include "gameplay/AccountSettings.h"

class GameConstData {
public:
    static constexpr float creatBallInitPosX = 0.0f;
    /// Also the fixed y of the waiting ball while it is dragged.
    static constexpr float creatBallInitPosY = 5.5f;
    static constexpr float creatBallInitPosZ = 0.0f;
    /// Seconds from an empty spawn holder to the next spawn.
    static constexpr float creatBallCdTime = 2.0f;
    /// Highest kind the change-ball power-up can produce.
    static constexpr int cellBallMaxIndex = 6;

    // Starting spawn weights of kinds 1..5, per mille.
    static constexpr int BallInit_1 = 100;
    static constexpr int BallInit_2 = 150;
    static constexpr int BallInit_3 = 200;
    static constexpr int BallInit_4 = 250;
    static constexpr int BallInit_5 = 300;

    // Bounds of the weights: ceilings for kinds 1..3, floors for kinds 4 and 5.
    static constexpr int BallMax_1 = 370;
    static constexpr int BallMax_2 = 300;
    static constexpr int BallMax_3 = 250;
    static constexpr int BallMax_4 = 50;
    static constexpr int BallMax_5 = 30;

    // Change of each weight per drift step.
    static constexpr int BallPercentOffset_1 = 27;
    static constexpr int BallPercentOffset_2 = 15;
    static constexpr int BallPercentOffset_3 = 5;
    static constexpr int BallPercentOffset_4 = -20;
    static constexpr int BallPercentOffset_5 = -27;

    /// Seconds of play between two drift steps.
    static constexpr float percentOffsetCdTime = 15.0f;

    /// The same slot as rewardAdId_4.
    static const std::string& rewardAdTestId() { return rewardAdId_4(); }
    // Android slots: 1 change ball, 2 omnipotent ball, 3 fruit knife, 4 unused.
    static const std::string& rewardAdId_1() { return AccountSettings::Current().rewardAdId[0]; }
    static const std::string& rewardAdId_2() { return AccountSettings::Current().rewardAdId[1]; }
    static const std::string& rewardAdId_3() { return AccountSettings::Current().rewardAdId[2]; }
    static const std::string& rewardAdId_4() { return AccountSettings::Current().rewardAdId[3]; }
    // iOS slots, same positions.
    static const std::string& rewardAdIdIos_1() { return AccountSettings::Current().rewardAdIdIos[0]; }
    static const std::string& rewardAdIdIos_2() { return AccountSettings::Current().rewardAdIdIos[1]; }
    static const std::string& rewardAdIdIos_3() { return AccountSettings::Current().rewardAdIdIos[2]; }
    static const std::string& rewardAdIdIos_4() { return AccountSettings::Current().rewardAdIdIos[3]; }
};
