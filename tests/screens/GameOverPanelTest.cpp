// The game-over panel on the shipped board: the final and best scores it shows on each opening,
// and its restart button, clicked through the pointer, starting a new game on the same board.
#include <set>

#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ShippedGame.h"

namespace {
// The closing slash lets a child's name be appended directly to make a full path for
// GameObject::Find.
const std::string kPanel = "Dialog/DialogRoot_2/UIPanelParent/GameOverPanel/Card/";

class GameOver : public ShippedGame {
protected:
    /// Ends the game the way a contact does, with this score and best score.
    void EndGame(int score, int best) {
        // curGetScore() and bestScore() return references, so both values are written directly,
        // whatever was scored before, and are in place before the panel opens.
        GameData::curGetScore() = score;
        GameData::bestScore() = best;
        GameData::GameOver();
        MyTool::OpenUIPanel(GameObjNameManager::gameOverPanel);
        // The condition never holds, so RunUntil simply spends 1.1 seconds of game time, about 66
        // frames, and its false result is ignored.
        RunUntil([] { return false; }, 1.1);  // the card's pop-in
    }
    static std::string TextOf(const std::string& name) {
        // A missing label gives "(none)", which matches no expected text, so the comparison fails
        // with a readable value.
        GameObject* label = GameObject::Find(kPanel + name);
        return label ? label->GetComponent<Text>()->text : "(none)";
    }
    // Ids rather than pointers, so a set taken before a restart can still be compared once its
    // balls are gone. Empty references in the list are skipped.
    static std::set<int> BallIds() {
        std::set<int> ids;
        for (const Ref<GameObject>& ball : GameData::allBalls())
            if (ball) ids.insert(ball->GetInstanceID());
        return ids;
    }
};
}  // namespace

TEST_F(GameOver, ThePanelShowsTheScoreAndTheBestScore) {
    LaunchIntoPlay();
    EndGame(37, 120);
    EXPECT_EQ(TextOf("curGetScoreTxt"), "得分:37");
    EXPECT_EQ(TextOf("bestScoreTxt"), "最佳:120");
}

TEST_F(GameOver, RestartClosesThePanelAndStartsANewGameOnTheSameBoard) {
    LaunchIntoPlay();
    Ref<GameObject> board = GameObject::Find("WordScene_0(Clone)");
    GameData::UpdateGetScore(3);
    // Both scores are passed back as they stand, so the panel shows what UpdateGetScore(3) led to.
    EndGame(GameData::curGetScore(), GameData::bestScore());
    EXPECT_EQ(TextOf("curGetScoreTxt"), "得分:3");
    EXPECT_EQ(TextOf("bestScoreTxt"), "最佳:3") << "a game that beat the best shows it twice";
    const std::set<int> oldBalls = BallIds();
    // With no old balls, the checks below for leftovers would pass without testing anything.
    ASSERT_FALSE(oldBalls.empty());
    // Drops the events recorded so far, so that Taken below sees only what the click causes.
    RunEvents::Take();

    Click(kPanel + "restartBtn");
    EXPECT_FALSE(PanelOpen("GameOverPanel"));
    EXPECT_FALSE(GameData::gameIsOver());
    EXPECT_EQ(GameObject::Find("Dialog/DialogRoot_0/UIPanelParent/WordScenePanel/getScoreAnimParent/curGetScoreTxt")
                  ->GetComponent<Text>()
                  ->text,
              "0");
    EXPECT_EQ(Taken("sound", "name"), std::vector<std::string>{"button"});
    ASSERT_TRUE(RunUntil([] { return GameData::curBall() != nullptr; }, 0.2)) << "a new ball is dealt at once";
    for (int id : BallIds()) EXPECT_FALSE(oldBalls.contains(id)) << "a ball of the old game is left";
    // Looks through every object of the engine, not just allBalls(), so a ball dropped from the
    // list but still alive is counted too.
    int oldLeft = 0;
    for (GameObject* o : engine.AllObjects()) oldLeft += oldBalls.contains(o->GetInstanceID());
    EXPECT_EQ(oldLeft, 0);
    EXPECT_TRUE(board) << "the same board";
    EXPECT_EQ(GameData::bestScore(), 3);
}

TEST_F(GameOver, ASecondGameOverShowsTheNewScoresAndOneClickRestartsOnce) {
    LaunchIntoPlay();
    EndGame(5, 5);
    Click(kPanel + "restartBtn");
    // The second score is below the best, so the two labels must differ: 2 and 5.
    EndGame(2, 5);
    EXPECT_EQ(TextOf("curGetScoreTxt"), "得分:2");
    EXPECT_EQ(TextOf("bestScoreTxt"), "最佳:5");
    // A listener added again at each opening would make this 2, and one click would then restart
    // twice.
    EXPECT_EQ(GameObject::Find(kPanel + "restartBtn")->GetComponent<Button>()->listenerCount(), 1);
    RunEvents::Take();
    Click(kPanel + "restartBtn");
    EXPECT_EQ(Taken("sound", "name"), std::vector<std::string>{"button"});
    EXPECT_FALSE(GameData::gameIsOver());
}
