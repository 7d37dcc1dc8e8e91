#include "framework/NxPoolMgr.h"

#include "platform/assets/Prefab.h"

NxPoolMgr::NxPoolMgr() { gameObjDict.reserve(100); }

GameObject* NxPoolMgr::GetGameObject(const Prefab* prefab, Vector3 pos, GameObject* parent) {
    if (!prefab) return nullptr;
    const std::string& name = prefab->root().name;
    GameObject* obj = nullptr;
    if (NxObjectPool<GameObject>* pool = GetGameObjectPool(name)) obj = pool->GetObj();
    // One object per call: a pooled copy destroyed meanwhile is dropped and a new copy made.
    if (!obj) {
        obj = Instantiate(prefab);
        if (!obj) return nullptr;
        obj->SetName(name);
    }
    GameObject* holder = parent && parent->IsAlive() ? parent : PoolGo();
    obj->transform().SetParent(holder, false);
    obj->transform().SetLocalPosition(pos);
    obj->SetActive(true);
    return obj;
}

void NxPoolMgr::ReuseGameObject(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    NxObjectPool<GameObject>* pool = GetGameObjectPool(obj->name());
    if (!pool) pool = &gameObjDict[obj->name()];
    obj->SetActive(false);
    obj->transform().SetParent(PoolGo(), false);
    pool->PutObj(obj);
}

void NxPoolMgr::Clear() {
    for (auto& [name, pool] : gameObjDict) pool.Clear();
    gameObjDict.clear();
    // Destroying waits for the end of the frame; the handle is dropped now so that a request later
    // in this frame makes a new holder instead of joining the doomed one.
    Destroy(poolGo.Get());
    poolGo = nullptr;
}

void NxPoolMgr::ClearPool(const std::string& pName) {
    if (pName.empty()) return;
    if (NxObjectPool<GameObject>* pool = GetGameObjectPool(pName)) pool->Clear();
}

NxObjectPool<GameObject>* NxPoolMgr::GetGameObjectPool(const std::string& key) {
    auto it = gameObjDict.find(key);
    return it == gameObjDict.end() ? nullptr : &it->second;
}

GameObject* NxPoolMgr::PoolGo() {
    if (!poolGo) poolGo = Ref<GameObject>(GameObject::Create("PoolGo"));
    return poolGo.Get();
}

std::map<std::string, int> NxPoolMgr::Counts() const {
    std::map<std::string, int> counts;
    for (const auto& [name, pool] : gameObjDict) counts[name] = static_cast<int>(pool.Count());
    return counts;
}

void NxPoolMgr::ForEachPooled(
    const std::function<void(const std::string&, const Ref<GameObject>&)>& visit) const {
    for (const auto& entry : gameObjDict)
        entry.second.ForEach([&](const Ref<GameObject>& obj) { visit(entry.first, obj); });
}
