// The UI panel manager: opens panels by name on one of the three UI layers, making each panel
// from its template the first time and only re-activating it afterwards; closing deactivates.
// Panels are kept for the rest of the process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/NxSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class NxUIMgr : public NxSingleton<NxUIMgr> {
public:
    /// Finds the three layer parents under "Dialog" (active objects only), once.
    NxUIMgr();

    /// A new copy of the panel's template at the root of the scene, active and named exactly
    /// `name`; none for a name without a template. Neither attached to a layer nor recorded.
    GameObject* CreateUI(const std::string& name);
    /// Shows the panel (made on first use under layer `parentLayer`, 0 to 2), closes the other
    /// panels listed in closePanel and brings it to the front of its layer. None if it cannot be
    /// made, the layer is out of range or its parent is missing.
    GameObject* OpenUI(const std::string& uiName, int parentLayer,
                       const std::vector<Ref<GameObject>>& closePanel = {});
    /// Deactivates the panel of that name, if it has been made.
    void CloseUI(const std::string& uiName);
    /// Deactivates uiObj if a panel of its name has been made.
    void CloseUI(GameObject* uiObj);
    /// Destroys every panel made so far and forgets them.
    void Clear();

    /// Every panel made so far: name -> open (alive and active). Empty while no manager exists;
    /// asking does not make one (the runner's dumps call it every frame).
    static std::map<std::string, bool> OpenStates();

private:
    void HandlerClose(GameObject* uiObj);

    std::map<std::string, Ref<GameObject>> UIDict;
    std::map<std::string, Ref<GameObject>> UIOpenDict;
    std::vector<Ref<GameObject>> allUIPanelParent;
    Ref<GameObject> DialogRoot_0;
    Ref<GameObject> DialogRoot_1;
    Ref<GameObject> DialogRoot_2;
};
