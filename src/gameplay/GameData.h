// The record of the running game, kept by its session: score and best score, the flags that stop or
// allow play, the ball registry and the pool of parked balls, the spawn odds and the armed
// power-up, with the operations that reset it, score, end the game and pool balls.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GameSession.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameEnums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct VesionMsg;

/// The fields of the game record, each with its value at the start of a session.
struct GameDataState {
    /// Index of the board scene; its name is "WordScene_" followed by it.
    int curSceneIndex = 0;
    /// The waiting ball may follow the pointer and be released.
    bool canIsMoveBall = true;
    /// The spawner may count down to the next ball.
    bool canIsCreatBall = true;
    /// The armed power-up, not yet used.
    OperateType curOperateType = OperateType::None;
    int curGetScore = 0;
    int bestScore = 0;
    /// The board is stopped: no spawning, dragging, contact rules or scoring. True until play starts.
    bool gameIsOver = true;
    /// Every ball whose Ball component has been enabled and that has not since been handed out of
    /// the pool again; parked balls stay listed. The scene owns the objects.
    std::vector<Ref<GameObject>> allBalls;
    /// Parked balls per scene object name ("Ball_3"), oldest first.
    std::map<std::string, std::vector<Ref<GameObject>>> allHideBalls;
    /// A collision sound may be played now.
    bool canIsPlayEffAudio = true;
    /// The ball most recently placed in the spawn holder (kept after it is released).
    Ref<GameObject> curBall;
    /// Seconds counted towards the next spawn.
    float ballCreatTimer = GameConstData::creatBallCdTime;
    /// Number of kinds recorded in the spawn window.
    int creatBallTimesTmp = 0;
    /// The spawn window: kinds dealt since it was last cleared, in order.
    std::vector<int> curCreatBallIndex;
    /// The version record last fetched; none until then.
    std::shared_ptr<VesionMsg> versionMsg;
    // Spawn weights of kinds 1..5, per mille; 0 until first set.
    int BallPercent_1 = 0;
    int BallPercent_2 = 0;
    int BallPercent_3 = 0;
    int BallPercent_4 = 0;
    int BallPercent_5 = 0;
    /// The power-up whose rewarded ad has just paid out.
    PlayAdPositionType curPlayAdPositionType = PlayAdPositionType::None;
    /// The power-up a rewarded ad is being shown for.
    PlayAdPositionType playAdPositionTypeTemp = PlayAdPositionType::None;

    /// The unreadable stored best score already reported by LoadBestScore.
    std::optional<std::string> reportedUnreadableBest;
};

class GameData {
public:
    /// The current session's record (inline: the balls' frame steps read it every frame).
    static GameDataState& State() { return GameSession::Of<GameDataState>(); }

    // The record's fields, by the names the game uses (see GameDataState).
    static int& curSceneIndex() { return State().curSceneIndex; }
    static bool& canIsMoveBall() { return State().canIsMoveBall; }
    static bool& canIsCreatBall() { return State().canIsCreatBall; }
    static OperateType& curOperateType() { return State().curOperateType; }
    static int& curGetScore() { return State().curGetScore; }
    static int& bestScore() { return State().bestScore; }
    static bool& gameIsOver() { return State().gameIsOver; }
    static std::vector<Ref<GameObject>>& allBalls() { return State().allBalls; }
    static std::map<std::string, std::vector<Ref<GameObject>>>& allHideBalls() { return State().allHideBalls; }
    static bool& canIsPlayEffAudio() { return State().canIsPlayEffAudio; }
    static Ref<GameObject>& curBall() { return State().curBall; }
    static float& ballCreatTimer() { return State().ballCreatTimer; }
    static int& creatBallTimesTmp() { return State().creatBallTimesTmp; }
    static std::vector<int>& curCreatBallIndex() { return State().curCreatBallIndex; }
    static std::shared_ptr<VesionMsg>& versionMsg() { return State().versionMsg; }
    static int& BallPercent_1() { return State().BallPercent_1; }
    static int& BallPercent_2() { return State().BallPercent_2; }
    static int& BallPercent_3() { return State().BallPercent_3; }
    static int& BallPercent_4() { return State().BallPercent_4; }
    static int& BallPercent_5() { return State().BallPercent_5; }
    static PlayAdPositionType& curPlayAdPositionType() { return State().curPlayAdPositionType; }
    static PlayAdPositionType& playAdPositionTypeTemp() { return State().playAdPositionTypeTemp; }

    /// Starts a new game on the same board (the game-over panel's restart). Leaves bestScore,
    /// canIsCreatBall, curBall, canIsPlayEffAudio, playAdPositionTypeTemp and versionMsg alone.
    static void ResetGameData();
    /// Sets the five spawn weights to their starting values.
    static void ResetBallCreatPercent();
    /// Stops the board; callers open the game-over panel themselves.
    static void GameOver();
    /// Adds to the score, tells the HUD, and records a new best score when it is beaten.
    static void UpdateGetScore(int score);
    /// Sets and announces the best score; does not compare (the caller decides). The store keeps
    /// it unless it already holds a greater best (from another copy of the game on the same save
    /// data), so the stored best never goes down.
    static void UpdateBestScore(int score);
    /// Reads bestScore from the store ("BestScore"; 0 when absent, or when the stored value is no
    /// int, which one error line reports). Start-up calls it before anything can score, so that a
    /// new best is measured against the stored one.
    static void LoadBestScore();
    /// Destroys every registered ball, then every parked one.
    static void DestoryAllBalls();
    static void DestoryAllHideBalls();
    /// Files a parked ball under its name (the Ball component's disable step); a ball that is being
    /// destroyed, or whose parent is, is not filed.
    static void AddHideBalls(GameObject* ball);
    /// Takes the oldest parked ball of that name out of the pool and the registry; none if there is
    /// none. The ball is still inactive under "HideBallHolder": the caller activates and re-parents it.
    static GameObject* GetHideBall(const std::string& ballName);
    /// True when at least two registered balls exist and are active themselves (the waiting ball
    /// counts; parked balls do not).
    static bool CanIsChangeOrDestoryBall();
};
