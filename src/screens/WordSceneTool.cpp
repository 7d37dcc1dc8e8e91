/*
 * Looks up the board template by its configured name and clones it on each enabling. A name that
 * finds no template leaves the scene without a board and logs an error.
 */
#include "screens/WordSceneTool.h"

#include "gameplay/MyTool.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"

void WordSceneTool::ReadFields(const FieldReader& f) { f.Read("wordScenePrefabName", wordScenePrefabName); }

void WordSceneTool::OnEnable() {
    const Prefab* board = MyTool::LoadGameObj(wordScenePrefabName);
    if (!board) {
        Debug::LogError("WordSceneTool: no board template named " + wordScenePrefabName);
        return;
    }
    // The clone keeps the engine's clone name.
    GameObject* clone = Instantiate(board, Vector3::zero(), nullptr);
    clone->transform().SetLocalScale(Vector3::one());
}
