/*
 * Reads the ad slot getters twice around one change of the account settings. Before it, the four
 * Android ids have to be nine digits each and the test id has to equal the fourth. After it, the
 * sampled getters must return the values just assigned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "framework/GameSession.h"
#include "gameplay/AccountSettings.h"
#include "gameplay/GameConstData.h"

TEST(GameConstDataSlots, TheAccountSettingsReplaceThePlaceholdersAndTheTestSlotFollowsSlotFour) {
    GameSession session;
    const std::array<std::string, 4> android{GameConstData::rewardAdId_1(), GameConstData::rewardAdId_2(),
                                             GameConstData::rewardAdId_3(), GameConstData::rewardAdId_4()};
    const std::array<std::string, 4> ios{GameConstData::rewardAdIdIos_1(), GameConstData::rewardAdIdIos_2(),
                                         GameConstData::rewardAdIdIos_3(), GameConstData::rewardAdIdIos_4()};
    for (const std::string& id : android) {
        EXPECT_EQ(id.size(), 9u) << id;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); })) << id;
    }
    EXPECT_EQ(GameConstData::rewardAdTestId(), GameConstData::rewardAdId_4());

    // Both platforms get eight distinct values, so a getter that reads the wrong slot or the other
    // platform's list returns a visibly different id.
    AccountSettings::Current().rewardAdId = {"111111111", "222222222", "333333333", "444444444"};
    AccountSettings::Current().rewardAdIdIos = {"555555555", "666666666", "777777777", "888888888"};
    EXPECT_EQ(GameConstData::rewardAdId_1(), "111111111");
    EXPECT_EQ(GameConstData::rewardAdId_3(), "333333333");
    EXPECT_EQ(GameConstData::rewardAdIdIos_2(), "666666666");
    EXPECT_EQ(GameConstData::rewardAdIdIos_4(), "888888888");
    // The test id moves from the old fourth value to 444444444, which shows that it follows the
    // slot and is no separate constant.
    EXPECT_EQ(GameConstData::rewardAdTestId(), "444444444");
}
