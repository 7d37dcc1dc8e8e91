#include "services/NetworkPanel.h"

#include "framework/NetworkTool.h"
#include "framework/NxUIMgr.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/MyTool.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"

void NetworkPanel::ReadFields(const FieldReader& f) { f.Read("KuangBg", KuangBg); }

void NetworkPanel::OnEnable() {
    if (GameObject* frame = KuangBg.Get()) {
        frame->SetActive(true);
        frame->transform().SetLocalScale(Vector3::one());
    }
    if (kuangBgAnim.IsActive()) {
        kuangBgAnim.Play();
    } else {
        Ref<GameObject> frame = KuangBg;
        kuangBgAnim = Tween::Scale(KuangBg.Get(), 0.8f, 0.7f).SetLoops(-1, LoopType::Yoyo).OnPause([frame] {
            if (GameObject* f = frame.Get()) f->SetActive(false);
        });
    }
    InvokeRepeating([this] { RecheckNetwork(); }, kRecheckSeconds, kRecheckSeconds, "RecheckNetwork");
}

void NetworkPanel::OnDisable() {
    // Deactivation has already cancelled the recheck; pausing the pulse hides the frame.
    kuangBgAnim.Pause();
}

void NetworkPanel::RecheckNetwork() {
    // A quiet look first: the test below logs a line each time, and the panel must not fill the
    // log with "no network" once a second.
    if (Device::Reachability() == NetworkReachability::NotReachable) return;
    if (!NetworkTool::Instance().IsNetworkReachability()) return;
    Debug::Log("NetworkPanel: the network is back; the game goes on");
    const bool logoShownBefore = NxUIMgr::OpenStates().contains(GameObjNameManager::logoPanel);
    MyTool::CloseUIPanel(GameObjNameManager::networkPanel);
    if (!logoShownBefore) MyTool::OpenUIPanel(GameObjNameManager::logoPanel);
}
