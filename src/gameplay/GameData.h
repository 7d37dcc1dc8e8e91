// The one process-wide record of the running game: score and best score, the flags that stop or
// allow play, the ball registry and the pool of parked balls, the spawn odds and the armed
// power-up, with the operations that reset it, score, end the game and pool balls.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/GameConstData.h"
#include "gameplay/GameEnums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct VesionMsg;

class GameData {
public:
    /// Index of the board scene; its name is "WordScene_" followed by it.
    static inline int curSceneIndex = 0;
    /// The waiting ball may follow the pointer and be released.
    static inline bool canIsMoveBall = true;
    /// The spawner may count down to the next ball.
    static inline bool canIsCreatBall = true;
    /// The armed power-up, not yet used.
    static inline OperateType curOperateType = OperateType::None;
    static inline int curGetScore = 0;
    static inline int bestScore = 0;
    /// The board is stopped: no spawning, dragging, contact rules or scoring. True until play starts.
    static inline bool gameIsOver = true;
    /// Every ball whose Ball component has been enabled and that has not since been handed out of
    /// the pool again; parked balls stay listed. The scene owns the objects.
    static inline std::vector<Ref<GameObject>> allBalls;
    /// Parked balls per scene object name ("Ball_3"), oldest first.
    static inline std::map<std::string, std::vector<Ref<GameObject>>> allHideBalls;
    /// A collision sound may be played now.
    static inline bool canIsPlayEffAudio = true;
    /// The ball most recently placed in the spawn holder (kept after it is released).
    static inline Ref<GameObject> curBall;
    /// Seconds counted towards the next spawn.
    static inline float ballCreatTimer = GameConstData::creatBallCdTime;
    /// Number of kinds recorded in the spawn window.
    static inline int creatBallTimesTmp = 0;
    /// The spawn window: kinds dealt since it was last cleared, in order.
    static inline std::vector<int> curCreatBallIndex;
    /// The version record last fetched; none until then.
    static inline std::shared_ptr<VesionMsg> versionMsg;
    // Spawn weights of kinds 1..5, per mille; 0 until first set.
    static inline int BallPercent_1 = 0;
    static inline int BallPercent_2 = 0;
    static inline int BallPercent_3 = 0;
    static inline int BallPercent_4 = 0;
    static inline int BallPercent_5 = 0;
    /// The power-up whose rewarded ad has just paid out.
    static inline PlayAdPositionType curPlayAdPositionType = PlayAdPositionType::None;
    /// The power-up a rewarded ad is being shown for.
    static inline PlayAdPositionType playAdPositionTypeTemp = PlayAdPositionType::None;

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

    /// Test seam: puts every field back to its value at process start (the game never calls it;
    /// tests share one process and start each case from a fresh game state).
    static void ResetForTests();
};
