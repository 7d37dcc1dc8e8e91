// The game's fixed names: object tags, template and panel names, template resource paths, save
// data keys, the separator in ball names, and how the pointer is mapped to the world. All static;
// nothing here is ever instantiated.
#pragma once

#include <map>
#include <string>

#include "gameplay/GameEnums.h"

/// Object tags. Every ball tag contains "Ball"; a tag that contains it is how a ball is recognised.
class ObjTagManager {
public:
    /// A normal ball in the spawn holder; every ball gets it back when parked.
    static inline const std::string baseBallTag = "Ball";
    /// Common part of the two cell tags: a tag containing it marks a freshly divided ball.
    static inline const std::string cellBallBaseTag = "CellBall";
    static inline const std::string cellBallTagL = "CellBallL";
    static inline const std::string cellBallTagR = "CellBallR";
    static inline const std::string changeBallTag = "ChangeBall";
    /// The omnipotent ball.
    static inline const std::string specialBallTag = "SpecialBall";
    static inline const std::string blockBall = "BlockBall";
    static inline const std::string onlyRemoveBall = "OnlyRemoveBall";
    /// UI elements whose selection blocks dragging.
    static inline const std::string clickUI = "ClickUI";
    static inline const std::string gameOverWall = "GameOverWall";
};

/// Template and panel names.
class GameObjNameManager {
public:
    /// Kind n's template is this prefix followed by n.
    static inline const std::string ballPrefabName = "Ball_";
    static inline const std::string ballSceneName = "Ball";
    static inline const std::string logoPanel = "LogoPanel";
    static inline const std::string gameOverPanel = "GameOverPanel";
    /// The HUD.
    static inline const std::string wordScenePanel = "WordScenePanel";
    static inline const std::string updateVersionPanel = "UpdateVersionPanel";
    static inline const std::string networkPanel = "NetworkPanel";
    /// Shown while the version check cannot reach its server and tries again: "无法连接更新服务器"
    /// ("cannot reach the update server"), "每隔几秒会自动重试" ("retrying every few seconds").
    static inline const std::string updateServerPanel = "UpdateServerPanel";
};

/// Resource paths of the object templates the game loads by name (MyTool::LoadGameObj).
class GameObjPrefabPath {
public:
    static inline const std::map<std::string, std::string> objPrefabPath = {
        {"Ball_1", "Prefabs/Balls/Ball_1"},
        {"Ball_2", "Prefabs/Balls/Ball_2"},
        {"Ball_3", "Prefabs/Balls/Ball_3"},
        {"Ball_4", "Prefabs/Balls/Ball_4"},
        {"Ball_5", "Prefabs/Balls/Ball_5"},
        {"Ball_6", "Prefabs/Balls/Ball_6"},
        {"Ball_7", "Prefabs/Balls/Ball_7"},
        {"divideEff", "Prefabs/Effect/divideEff"},
        {"GetScoreAnim", "Prefabs/Effect/GetScoreAnim"},
        {"TipKuangAnim", "Prefabs/Effect/TipKuangAnim"},
        {"WordScene_0", "Prefabs/WordScenePrefab/WordScene_0"},
    };
};

/// Keys of the persistent key-value store.
class SaveDataKeysManager {
public:
    static inline const std::string bestScore = "BestScore";
};

class OtherConst {
public:
    /// Separates a ball name's prefix from its kind ("Ball_3").
    static constexpr char splitChar = '_';
    static inline const std::string symbolR = "R";
    static inline const std::string symbolL = "L";
};

class AccountData {
public:
    /// How the pointer is mapped to world coordinates; nothing changes it.
    static inline MyCameraType cameraType = MyCameraType::Perspective;
};
