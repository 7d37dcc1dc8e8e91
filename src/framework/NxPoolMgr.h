// The pool manager: one pool of inactive copies per template name, hung under a holder object
// "PoolGo". Short-lived objects (effects, score pop-ups, sound voices) are taken from here and
// returned instead of being made and destroyed each time. Lives on its own object across scene loads.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "framework/NxMonoSingleton.h"
#include "framework/NxObjectPool.h"
#include "platform/core/Math.h"

class Prefab;

class NxPoolMgr : public NxMonoSingleton<NxPoolMgr> {
public:
    static const char* TypeName() { return "NxPoolMgr"; }

    NxPoolMgr();

    /// A copy of the template: the oldest pooled one of its name, or a new copy named exactly like
    /// the template. Attached to parent (if alive, else to "PoolGo") keeping its local values, placed
    /// at the local position pos and activated. Nothing else is reset. None for no template.
    GameObject* GetGameObject(const Prefab* prefab, Vector3 pos, GameObject* parent);
    /// Deactivates obj and pools it under its name, attached to "PoolGo". None is ignored.
    void ReuseGameObject(GameObject* obj);
    /// Destroys every pooled object, forgets every pool and destroys the holder (with whatever is
    /// still attached to it). The scene loader calls it before each scene load.
    void Clear();
    /// Destroys the objects pooled under pName; the pool stays registered. Empty or unknown: nothing.
    void ClearPool(const std::string& pName);
    /// Pooled objects per name, for state dumps.
    std::map<std::string, int> Counts() const;
    /// Calls visit with each pool's name and each handle it holds, oldest first (for checks).
    void ForEachPooled(const std::function<void(const std::string&, const Ref<GameObject>&)>& visit) const;

private:
    NxObjectPool<GameObject>* GetGameObjectPool(const std::string& key);
    /// The holder, made at the root of the current scene when there is none.
    GameObject* PoolGo();

    std::unordered_map<std::string, NxObjectPool<GameObject>> gameObjDict;
    Ref<GameObject> poolGo;
};
