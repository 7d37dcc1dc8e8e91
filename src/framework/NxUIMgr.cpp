/*
 * Creates, shows and hides UI panels by name. OpenUI takes a panel from UIDict or has CreateUI
 * build it from its template path, then closes the listed panels and moves its own to the front.
 * UIDict keeps panels that were made, open or closed, while UIOpenDict holds those opened and not
 * closed since. Both use the panel's name as key, so a panel object must keep the name it was
 * given.
 */
#include "framework/NxUIMgr.h"

#include "framework/NxUIPanelPath.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"

// A parent is pushed even when it was not found, so that the index in allUIPanelParent stays equal
// to the layer number.
NxUIMgr::NxUIMgr() {
    DialogRoot_0 = GameObject::Find("Dialog/DialogRoot_0/UIPanelParent");
    allUIPanelParent.push_back(DialogRoot_0);
    DialogRoot_1 = GameObject::Find("Dialog/DialogRoot_1/UIPanelParent");
    allUIPanelParent.push_back(DialogRoot_1);
    DialogRoot_2 = GameObject::Find("Dialog/DialogRoot_2/UIPanelParent");
    allUIPanelParent.push_back(DialogRoot_2);
}

GameObject* NxUIMgr::CreateUI(const std::string& name) {
    auto path = NxUIPanelPath::panelPath.find(name);
    if (path == NxUIPanelPath::panelPath.end()) return nullptr;
    const Prefab* prefab = Resources::Load(path->second);
    if (!prefab) return nullptr;
    GameObject* panel = Instantiate(prefab);
    if (!panel->activeSelf()) panel->SetActive(true);
    // CloseUI and HandlerClose look the panel up by its object's name, which therefore has to
    // equal the key.
    panel->SetName(name);
    return panel;
}

GameObject* NxUIMgr::OpenUI(const std::string& uiName, int parentLayer,
                            const std::vector<Ref<GameObject>>& closePanel) {
    // Checked for panels already made too, although their layer no longer changes.
    if (parentLayer < 0 || parentLayer >= static_cast<int>(allUIPanelParent.size())) {
        Debug::LogError("NxUIMgr: panel " + uiName + " asked for layer " + std::to_string(parentLayer) +
                        ", which does not exist (0 to 2)");
        return nullptr;
    }
    GameObject* panel = nullptr;
    if (auto made = UIDict.find(uiName); made != UIDict.end()) {
        // Once made, a panel stays under the layer parent of its first open.
        panel = made->second.Get();
        if (panel) {
            panel->SetActive(true);
            UIOpenDict[uiName] = panel;
        }
    } else {
        GameObject* parent = allUIPanelParent[static_cast<size_t>(parentLayer)].Get();
        if (!parent) {
            Debug::LogError("NxUIMgr: panel " + uiName + " cannot open: layer " +
                            std::to_string(parentLayer) + " has no parent (Dialog/DialogRoot_" +
                            std::to_string(parentLayer) +
                            "/UIPanelParent was missing when the manager was made, or is gone)");
            return nullptr;
        }
        panel = CreateUI(uiName);
        if (panel) {
            panel->transform().SetParent(parent, false);
            panel->SetActive(true);
            UIDict[uiName] = panel;
            UIOpenDict[uiName] = panel;
        }
    }
    // Reached even when no panel could be made, so the listed panels close in that case as well.
    for (const Ref<GameObject>& entry : closePanel) {
        GameObject* other = entry.Get();
        // The name test keeps a panel listed in its own closePanel open.
        if (other && UIDict.contains(other->name()) && other->name() != uiName) CloseUI(other->name());
    }
    // Later siblings draw over earlier ones, so the panel comes to the front of its layer only.
    if (panel) panel->transform().SetAsLastSibling();
    return panel;
}

void NxUIMgr::CloseUI(const std::string& uiName) {
    auto made = UIDict.find(uiName);
    if (made == UIDict.end()) return;
    if (GameObject* panel = made->second.Get())
        HandlerClose(panel);
    else
        UIOpenDict.erase(uiName);  // destroyed with its scene: nothing left to hide
}

void NxUIMgr::CloseUI(GameObject* uiObj) {
    if (uiObj && UIDict.contains(uiObj->name())) HandlerClose(uiObj);
}

// The UIDict entry stays, which lets the next OpenUI show the same object again with its state
// kept.
void NxUIMgr::HandlerClose(GameObject* uiObj) {
    uiObj->SetActive(false);
    UIOpenDict.erase(uiObj->name());
}

void NxUIMgr::Clear() {
    UIOpenDict.clear();
    for (auto& [name, panel] : UIDict) Destroy(panel.Get());
    UIDict.clear();
}

std::map<std::string, bool> NxUIMgr::OpenStates() {
    std::map<std::string, bool> states;
    const NxUIMgr* manager = Existing();
    if (!manager) return states;
    for (const auto& [name, panel] : manager->UIDict) {
        const GameObject* object = panel.Get();
        // A panel destroyed since it was made is still listed, as not open.
        states[name] = object && object->activeSelf();
    }
    return states;
}
