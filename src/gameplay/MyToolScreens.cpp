// MyTool's screen helpers: the tip box and the minutes-and-seconds text.
#include "gameplay/MyTool.h"
#include "gameplay/TipKuang.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunEvents.h"

void MyTool::ShowTipKuang(const std::string& tipInfo) {
    GameObject* parent = GameObject::Find("Dialog/DialogRoot_2/UIPanelParent");
    const Prefab* prefab = LoadGameObj("TipKuangAnim");
    // Both are checked before cloning, so a failure here leaves nothing to clean up.
    if (!parent || !prefab) {
        Debug::LogError("ShowTipKuang: no top UI layer or no TipKuangAnim template; tip not shown: " +
                        tipInfo);
        return;
    }
    GameObject* tip = Instantiate(prefab);
    tip->transform().SetParent(parent, false);
    // The clone takes the template root's scale and name and sits at the layer's origin, whatever
    // values cloning and reparenting left on it.
    tip->transform().SetLocalScale(prefab->root().scale);
    tip->transform().SetLocalPosition({0, 0, 0});
    tip->SetName(prefab->root().name);
    TipKuang* tipKuang = tip->GetComponent<TipKuang>();
    if (!tipKuang) {
        Debug::LogError("ShowTipKuang: TipKuangAnim has no TipKuang; tip not shown: " + tipInfo);
        // The clone is already under the layer, and without a TipKuang nothing here would remove
        // it later.
        Destroy(tip);
        return;
    }
    tipKuang->MyInit(tipInfo);
    RunEvents::Record("tip", {{"text", tipInfo}});
}

// Minutes and seconds are each padded to two digits: 75 gives "01:15" and 600 gives "10:00". There
// is no hours part, so 3600 gives "60:00".
std::string MyTool::FormatConversionTime(int timeTmp) {
    const int minutes = timeTmp / 60;
    const int seconds = timeTmp % 60;
    const std::string minutesText = timeTmp < 600 ? "0" + std::to_string(minutes) : std::to_string(minutes);
    const std::string secondsText = seconds < 10 ? "0" + std::to_string(seconds) : std::to_string(seconds);
    return minutesText + ":" + secondsText;
}
