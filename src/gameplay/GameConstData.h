// The spawner's tuning constants and the rewarded-ad slot ids. The numbers are fixed here; the slot
// ids belong to the advertising account, so the app installs them from its settings at start-up.
#pragma once

#include <array>
#include <string>

class GameConstData {
    // Storage of the slot ids (positions 1..4); the public names below read them.
    static inline std::array<std::string, 4> androidSlotIds{"945000001", "945000002", "945000003", "945000004"};
    static inline std::array<std::string, 4> iosSlotIds{"945100001", "945100002", "945100003", "945100004"};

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
    static inline const std::string& rewardAdTestId = androidSlotIds[3];
    // Android slots: 1 change ball, 2 omnipotent ball, 3 fruit knife, 4 unused.
    static inline const std::string& rewardAdId_1 = androidSlotIds[0];
    static inline const std::string& rewardAdId_2 = androidSlotIds[1];
    static inline const std::string& rewardAdId_3 = androidSlotIds[2];
    static inline const std::string& rewardAdId_4 = androidSlotIds[3];
    // iOS slots, same positions.
    static inline const std::string& rewardAdIdIos_1 = iosSlotIds[0];
    static inline const std::string& rewardAdIdIos_2 = iosSlotIds[1];
    static inline const std::string& rewardAdIdIos_3 = iosSlotIds[2];
    static inline const std::string& rewardAdIdIos_4 = iosSlotIds[3];

    /// Installs the slot ids from the settings (positions 1..4 in order). The app calls it once at
    /// start-up, before any ad is asked for; until then the built-in placeholder ids apply.
    static void SetAdSlotIds(const std::array<std::string, 4>& android, const std::array<std::string, 4>& ios) {
        androidSlotIds = android;
        iosSlotIds = ios;
    }
};
